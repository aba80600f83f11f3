#pragma once

#include "platform/ui/app/Animation.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace platform {

class BarButtonItem;

// A bubble with a short message whose arrow points at a bar button item or at a view. It lies
// over the screen it is shown in (the target's screen, or a container view given with the target)
// below the target when there is room, else above it, and the rest of the screen stays usable. A
// tap on the bubble closes it (dismissedByUser); dismissAnimated() closes it for the program.
// Either way it goes away (deleted) once closed. Shown and closed with a fade unless told not to.
class PopTipView : public QWidget
{
    Q_OBJECT
public:
    PopTipView(const QString& message, QWidget* parent);

    QString message() const { return m_message; }
    void setBubbleColor(const QColor& color);
    void setTextColor(const QColor& color);

    // False (and a console line) when the target is not on screen.
    bool presentPointingAtBarButtonItem(BarButtonItem* item, bool animated);
    // The container is the view the bubble lies in; none: the target's screen.
    bool presentPointingAtView(QWidget* target, QWidget* containerView, bool animated);
    void dismissAnimated(bool animated);

    bool isShown() const { return m_shown; }
    bool pointsUp() const { return m_up; }
    // The arrow's point, in the coordinates of the view the bubble lies in.
    QPoint tipPoint() const;
    // The user's tap on the bubble: it closes; false when it is not shown.
    bool tap();

signals:
    void dismissedByUser(platform::PopTipView* tip);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool present(const QRect& target, QWidget* container, bool animated);
    QRectF bubbleRect() const;

    QString m_message;
    QColor m_bubble = QColor(46, 46, 50, 242);
    QColor m_text = Qt::white;
    bool m_shown = false;
    bool m_up = true;
    qreal m_tipX = 0; // within the widget
    qreal m_opacity = 1;
    Animation m_animation;
};

} // namespace platform
