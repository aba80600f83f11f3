#pragma once

#include "platform/ui/app/Animation.h"
#include "platform/ui/controls/ImageSource.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QWidget>

namespace platform {

// Pictures as covers in a row: the front cover faces the viewer in the middle, the others stand
// turned at its sides, cover spacing apart. A click on a side cover, a drag or an arrow key brings
// a cover to the front; a double click on the front cover (or Space) turns it over from the left
// in one second. Each cover lies on a gradient card with rounded corners. What the user does
// tells (coverAtIndexWasBroughtToFront once the new cover is in front, coverAtIndexWasDoubleTapped);
// setFrontIndex() is the program's and tells nothing. To accessibility a slider over the covers
// ("picture 2 of 10"): increase and decrease bring the neighbour, press is the double tap.
class CoverFlowView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFlipMSecs = 1000;

    explicit CoverFlowView(QWidget* parent = nullptr);

    void setCoverImageNames(const QStringList& names);
    QStringList coverImageNames() const { return m_names; }
    int numberOfCovers() const { return int(m_names.size()); }
    QSize coverSize() const { return m_coverSize; }
    void setCoverSize(QSize size);
    int coverSpacing() const { return m_spacing; }
    void setCoverSpacing(int spacing);
    void setCornerRadius(qreal radius);
    // The card under every cover, from its top colour to its bottom colour.
    void setCoverGradient(const QColor& top, const QColor& bottom);

    int frontIndex() const { return m_front; }
    void setFrontIndex(int index, bool animated = false);
    QString pageText() const; // "picture 2 of 10"
    bool isFlipping() const { return m_flip.isRunning(); }

    // The user's actions.
    bool bringCoverToFront(int index);
    bool swipe(bool forward);
    bool doubleTapFrontCover();

    // Where a cover is drawn now (its card, before any turn), in the view's coordinates.
    QRectF coverRect(int index) const;

signals:
    void coverAtIndexWasBroughtToFront(int index);
    void coverAtIndexWasDoubleTapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moveTo(int index, bool animated, bool tell);
    int coverAt(QPointF point) const;
    void paintCover(QPainter& painter, int index, double offset) const;

    QStringList m_names;
    QList<ImageSource> m_covers;
    QSize m_coverSize = QSize(200, 200);
    int m_spacing = 120;
    qreal m_radius = 4;
    QColor m_top = QColor::fromRgbF(0.8, 0.8, 0.8, 0.6);
    QColor m_bottom = QColor(Qt::lightGray);
    int m_front = 0;
    double m_position = 0; // the front index while a move runs
    double m_flipAngle = 0;
    QPointF m_pressPoint;
    Animation m_move;
    Animation m_flip;
};

} // namespace platform
