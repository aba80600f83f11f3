/*
 * Draws one segment and passes clicks to the SegmentedControl. It stores neither its index nor
 * whether it is selected but asks the control each time, so inserting or removing neighbours
 * leaves nothing to update here.
 */
#include "platform/ui/controls/SegmentButton.h"

#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/controls/TextDirection.h"

#include <QPainter>

namespace platform {

SegmentButton::SegmentButton(SegmentedControl* control, QWidget* parent)
    : ControlButton(parent)
    , m_control(control)
{
    // Focus stays with the control, which handles the arrow keys for all segments.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &SegmentButton::choose);
}

int SegmentButton::index() const { return m_control->indexOfSegment(this); }

// A button not in the control's list has index -1, which must not match the control's value for no
// selection.
bool SegmentButton::isSelectedSegment() const { return index() >= 0 && index() == m_control->selectedSegmentIndex(); }

void SegmentButton::choose() { m_control->tapSegment(index()); }

void SegmentButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TextDirection::followEachText(painter);
    const QColor tint = m_control->tintColor();
    const bool selected = isSelectedSegment();
    if (selected)
        painter.fillRect(rect(), tint);
    else if (isDown()) {
        QColor pressed = tint;
        pressed.setAlphaF(0.15);
        painter.fillRect(rect(), pressed);
    }
    QFont f = font();
    f.setPixelSize(13);
    painter.setFont(f);
    QColor ink = selected ? QColor(Qt::white) : tint;
    if (!isEnabled())
        ink.setAlphaF(0.4);
    painter.setPen(ink);
    const QRect box = rect().adjusted(4, 0, -4, 0);
    painter.drawText(box, Qt::AlignCenter, QFontMetrics(f).elidedText(text(), Qt::ElideRight, box.width()));

    // This segment's part of the control's outline, and the line before it.
    QColor line = m_control->tintColor();
    if (!isEnabled())
        line.setAlphaF(0.4);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(line, 1));
    painter.setBrush(Qt::NoBrush);
    const qreal r = SegmentedControl::cornerRadius;
    // The whole control's outline is moved into this button's coordinates and the widget's edge
    // cuts it: at x = 100 it starts at -99.5. The half pixels centre the 1 pixel pen.
    const QRectF outline = QRectF(m_control->rect()).adjusted(0.5, 0.5, -0.5, -0.5).translated(-pos());
    painter.drawRoundedRect(outline, r, r);
    if (index() > 0)
        painter.drawLine(QPointF(0.5, 0), QPointF(0.5, height()));
    // The control has the focus, so each segment draws its piece of the dotted frame.
    if (m_control->hasFocus()) {
        painter.setPen(QPen(line, 1, Qt::DotLine));
        painter.drawRoundedRect(outline.adjusted(2, 2, -2, -2), r, r);
    }
}

} // namespace platform
