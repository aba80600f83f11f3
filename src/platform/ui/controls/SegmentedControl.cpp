/*
 * Lays a row of SegmentButtons side by side and keeps which one is selected. Clicks and arrow keys
 * go through tapSegment(), which emits valueChanged; setSelectedSegmentIndex() changes the
 * selection silently. Adding, removing or resizing segments ends in relayout(), which sets the
 * buttons' places and the rounded mask. The buttons draw the selection, tint and focus themselves,
 * so a change to any of these must repaint them as well as the control.
 */
#include "platform/ui/controls/SegmentedControl.h"

#include "platform/ui/app/Window.h"
#include "platform/ui/controls/SegmentButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform {
namespace {

constexpr int kPadding = 12; // each side of a title, for the fitting width

} // namespace

SegmentedControl::SegmentedControl(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    // The same pixel size as SegmentButton paints with, so sizeHint() measures the titles as they
    // are drawn.
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    resize(sizeHint());
}

SegmentedControl::SegmentedControl(const QStringList& titles, QWidget* parent)
    : SegmentedControl(parent)
{
    for (const QString& title : titles)
        insertSegmentWithTitle(title, numberOfSegments());
    // Comes after the loop because the fitting width depends on all the titles.
    sizeToFit();
}

void SegmentedControl::insertSegmentWithTitle(const QString& title, int index, bool)
{
    index = std::clamp(index, 0, numberOfSegments());
    auto* button = new SegmentButton(this, this);
    button->setText(title);
    button->setEnabled(isEnabled());
    button->show();
    // A width of 0 marks a segment that shares the free space.
    m_segments.insert(index, Segment {button, 0});
    // Keeps the same segment selected: with 1 selected, inserting at 1 makes it 2.
    if (m_selected >= index)
        ++m_selected;
    relayout();
}

void SegmentedControl::removeSegmentAtIndex(int index, bool)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    // Taken out of the list before it is deleted, so the list never holds a dead button.
    delete m_segments.takeAt(index).button;
    // Removing the selected segment clears the selection without a signal; removing an earlier one
    // moves the index down, from 2 to 1.
    if (m_selected == index)
        m_selected = NoSegment;
    else if (m_selected > index)
        --m_selected;
    relayout();
}

void SegmentedControl::removeAllSegments()
{
    for (const Segment& s : m_segments)
        delete s.button;
    m_segments.clear();
    m_selected = NoSegment;
    relayout();
}

QString SegmentedControl::titleForSegmentAtIndex(int index) const
{
    return index >= 0 && index < numberOfSegments() ? m_segments[index].button->text() : QString();
}

void SegmentedControl::setTitleForSegmentAtIndex(const QString& title, int index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    m_segments[index].button->setText(title);
    // The title affects only the size hint; the segments' places do not depend on it, so no
    // relayout is needed.
    updateGeometry();
    update();
}

QStringList SegmentedControl::titles() const
{
    QStringList out;
    for (const Segment& s : m_segments)
        out << s.button->text();
    return out;
}

void SegmentedControl::setWidthForSegmentAtIndex(int width, int index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    // Zero or less puts the segment back among those that share.
    m_segments[index].width = std::max(0, width);
    relayout();
}

int SegmentedControl::widthForSegmentAtIndex(int index) const
{
    return index >= 0 && index < numberOfSegments() ? m_segments[index].width : 0;
}

QRect SegmentedControl::segmentRect(int index) const
{
    return index >= 0 && index < numberOfSegments() ? m_segments[index].button->geometry() : QRect();
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    if (index < NoSegment || index >= numberOfSegments())
        index = NoSegment;
    m_selected = index;
    for (const Segment& s : m_segments)
        s.button->update();
    update();
}

QColor SegmentedControl::tintColor() const
{
    if (m_tint.isValid())
        return m_tint;
    // Looked up at each call, so without a tint of its own the control takes the main window's
    // current one.
    return Window::main() ? Window::main()->tintColor() : QColor(0, 122, 255);
}

void SegmentedControl::setTintColor(const QColor& color)
{
    m_tint = color;
    update();
    for (const Segment& s : m_segments)
        s.button->update();
}

bool SegmentedControl::tapSegment(int index)
{
    if (!isEnabled() || index < 0 || index >= numberOfSegments())
        return false;
    if (index == m_selected)
        return true; // already chosen: no change to tell
    // Stored before the signal, so that listeners read the new index.
    setSelectedSegmentIndex(index);
    emit valueChanged(index);
    return true;
}

// Among equal titles the first is tapped; an unknown title gives -1, which is refused.
bool SegmentedControl::tapSegment(const QString& title) { return tapSegment(int(titles().indexOf(title))); }

QSize SegmentedControl::sizeHint() const
{
    // Equal shares as wide as the widest title needs, unless a segment has its own width.
    int widest = 0;
    const QFontMetrics fm(font());
    for (const Segment& s : m_segments)
        widest = std::max(widest, fm.horizontalAdvance(s.button->text()) + 2 * kPadding);
    int total = 0;
    // Titles 40 and 60 wide make the share 60 + 24 = 84 and the hint 168. If the first has its own
    // width of 50, the hint is 134.
    for (const Segment& s : m_segments)
        total += s.width > 0 ? s.width : widest;
    return QSize(std::max(total, 20), defaultHeight);
}

void SegmentedControl::relayout()
{
    int fixed = 0;
    int shared = 0;
    for (const Segment& s : m_segments) {
        fixed += s.width;
        shared += s.width > 0 ? 0 : 1;
    }
    // Own widths are served first; if they fill the control, the sharing segments get 0.
    const int free = std::max(0, width() - fixed);
    int x = 0;
    int given = 0;
    for (int i = 0; i < numberOfSegments(); ++i) {
        const Segment& s = m_segments[i];
        int w = s.width;
        if (w == 0) {
            // The last shared segment takes what rounding left over.
            ++given;
            // Three sharing 320 get 106, 106 and 108. shared is at least 1 here, since this
            // segment was counted.
            w = given == shared ? free - (free / shared) * (shared - 1) : free / shared;
        }
        s.button->setGeometry(x, 0, w, height());
        x += w;
    }
    // Rounded corners: the segments' fills end at the outline.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    // The mask cuts the children too, and clicks outside the corners do not reach the control.
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
    updateGeometry();
    update();
    for (const Segment& s : m_segments)
        s.button->update();
}

int SegmentedControl::indexOfSegment(const SegmentButton* button) const
{
    for (int i = 0; i < numberOfSegments(); ++i)
        if (m_segments[i].button == button)
            return i;
    return -1;
}

void SegmentedControl::resizeEvent(QResizeEvent*) { relayout(); }

void SegmentedControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A button inserted while the control was disabled was disabled explicitly, and Qt does not
    // enable such a child again along with its parent.
    if (event->type() == QEvent::EnabledChange)
        for (const Segment& s : m_segments)
            s.button->setEnabled(isEnabled());
}

void SegmentedControl::keyPressEvent(QKeyEvent* event)
{
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (!step || numberOfSegments() == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With nothing selected, Right starts before the first segment and Left after the last, so
    // they choose the first and the last. At either end the clamp gives the same index again, and
    // tapSegment() emits nothing.
    const int from = m_selected == NoSegment ? (step > 0 ? -1 : numberOfSegments()) : m_selected;
    tapSegment(std::clamp(from + step, 0, numberOfSegments() - 1));
}

void SegmentedControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The focus frame is drawn by the buttons, so they need a repaint of their own.
    for (const Segment& s : m_segments)
        s.button->update();
}

void SegmentedControl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    for (const Segment& s : m_segments)
        s.button->update();
}

} // namespace platform
