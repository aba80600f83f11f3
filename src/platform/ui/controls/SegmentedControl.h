#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

namespace platform {

class SegmentButton;

// A row of segments with titles, at most one selected. The user's choice (a tap, the arrow keys,
// the accessible press of a segment) selects it and emits valueChanged; setSelectedSegmentIndex()
// is the program's and emits nothing. Segments with a width of their own keep it; the others
// share the rest of the control's width.
class SegmentedControl : public QWidget
{
    Q_OBJECT
public:
    static constexpr int NoSegment = -1;
    static constexpr int defaultHeight = 29;
    static constexpr qreal cornerRadius = 4;

    explicit SegmentedControl(QWidget* parent = nullptr);
    explicit SegmentedControl(const QStringList& titles, QWidget* parent = nullptr);

    int numberOfSegments() const { return int(m_segments.size()); }
    // An index beyond the end appends.
    void insertSegmentWithTitle(const QString& title, int index, bool animated = false);
    void removeSegmentAtIndex(int index, bool animated = false);
    void removeAllSegments();
    QString titleForSegmentAtIndex(int index) const;
    void setTitleForSegmentAtIndex(const QString& title, int index);
    QStringList titles() const;
    // 0 gives the segment a share of the free width.
    void setWidthForSegmentAtIndex(int width, int index);
    int widthForSegmentAtIndex(int index) const;
    QRect segmentRect(int index) const;
    int indexOfSegment(const SegmentButton* button) const;

    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);

    QColor tintColor() const;
    void setTintColor(const QColor& color);

    // The user's tap on a segment; false for no such segment or while disabled.
    bool tapSegment(int index);
    bool tapSegment(const QString& title);

    QSize sizeHint() const override;
    void sizeToFit() { resize(sizeHint()); }

signals:
    void valueChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Segment
    {
        SegmentButton* button;
        int width = 0;
    };
    void relayout();

    QList<Segment> m_segments;
    int m_selected = NoSegment;
    QColor m_tint;
};

} // namespace platform
