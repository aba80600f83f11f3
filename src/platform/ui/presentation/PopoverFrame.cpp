/*
 * Works out where a popover and its arrow go on the screen, and paints them. place() only
 * calculates: the frame it returns is in screen coordinates, while the content rectangle and the
 * arrow's tip are relative to that frame. setPlacement() stores the result and makes the widget
 * larger than the frame by the shadow on each side, so the content widget and the painter are both
 * shifted by that amount. The direction is the way the arrow points: Up means that the popover
 * lies below its anchor.
 */
#include "platform/ui/presentation/PopoverFrame.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

PopoverFrame::Placement PopoverFrame::place(const QRect& anchor, QSize contentSize, PopoverArrowDirections permitted,
                                            QSize screen)
{
    // Content too large for the screen is shrunk, with 20 more kept free at the top. If margin
    // were 10, content of 320 by 900 on a 1024 by 768 screen would become 320 by 728.
    const QSize size(std::min(contentSize.width(), screen.width() - 2 * margin),
                     std::min(contentSize.height(), screen.height() - 2 * margin - 20));
    // The inner max() keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow.
    auto clampX = [&](int x, int w) { return std::clamp(x, margin, std::max(margin, screen.width() - margin - w)); };
    auto clampY = [&](int y, int h) { return std::clamp(y, margin + 20, std::max(margin + 20, screen.height() - margin - h)); };
    Placement p;
    const QPoint centre = anchor.center();
    // With no direction permitted, the popover is centred on the anchor and has no arrow, so
    // nothing is added to the frame for one.
    if (!permitted) {
        p.frame = QRect(clampX(centre.x() - size.width() / 2, size.width()),
                        clampY(centre.y() - size.height() / 2, size.height()), size.width(), size.height());
        p.content = QRect(QPoint(0, 0), size);
        return p;
    }
    struct Candidate
    {
        PopoverArrowDirection direction;
        int room;
    };
    // Space between the anchor and the screen's margin once the arrow is taken off. With a margin
    // of 10 and an arrow of 13, an anchor ending at 63 on a screen 768 high leaves 682 below;
    // content 480 high then has 202 to spare.
    const int below = screen.height() - margin - anchor.bottom() - arrowSize;
    const int above = anchor.top() - margin - 20 - arrowSize;
    const int right = screen.width() - margin - anchor.right() - arrowSize;
    const int left = anchor.left() - margin - arrowSize;
    // The order is the preference: the first permitted side with enough room wins, even if a later
    // one has more. If none fits, the one that lacks least is taken, so -10 beats -50.
    const Candidate candidates[] = {{PopoverArrowDirection::Up, below - size.height()},
                                    {PopoverArrowDirection::Down, above - size.height()},
                                    {PopoverArrowDirection::Left, right - size.width()},
                                    {PopoverArrowDirection::Right, left - size.width()}};
    const Candidate* chosen = nullptr;
    for (const Candidate& c : candidates) {
        if (!permitted.testFlag(c.direction))
            continue;
        if (c.room >= 0) {
            chosen = &c;
            break;
        }
        if (!chosen || c.room > chosen->room)
            chosen = &c;
    }
    // Relies on permitted holding at least one of the four directions; the empty case has returned
    // above.
    p.arrow = int(chosen->direction);
    switch (chosen->direction) {
    case PopoverArrowDirection::Up: {
        const int x = clampX(centre.x() - size.width() / 2, size.width());
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. When room is short
        // the frame is pulled up and may overlap the anchor.
        const int y = std::min(anchor.bottom() + 1, screen.height() - margin - size.height() - arrowSize);
        p.frame = QRect(x, y, size.width(), size.height() + arrowSize);
        p.content = QRect(0, arrowSize, size.width(), size.height());
        // The tip follows the anchor's centre but stays 20 from either end, clear of the rounded
        // corners. With x at 694, a width of 320 and a centre at 1000, 306 becomes 300. The clamp
        // needs a width of at least 40.
        p.tip = QPoint(std::clamp(centre.x() - x, 20, size.width() - 20), 0);
        break;
    }
    case PopoverArrowDirection::Down: {
        const int x = clampX(centre.x() - size.width() / 2, size.width());
        // The frame ends where the anchor begins, unless that would push it above the top margin.
        const int y = std::max(margin + 20, anchor.top() - size.height() - arrowSize);
        p.frame = QRect(x, y, size.width(), size.height() + arrowSize);
        p.content = QRect(0, 0, size.width(), size.height());
        p.tip = QPoint(std::clamp(centre.x() - x, 20, size.width() - 20), p.frame.height());
        break;
    }
    case PopoverArrowDirection::Left: {
        const int y = clampY(centre.y() - size.height() / 2, size.height());
        const int x = std::min(anchor.right() + 1, screen.width() - margin - size.width() - arrowSize);
        p.frame = QRect(x, y, size.width() + arrowSize, size.height());
        // The arrow takes the left strip of the frame, so the content starts after it.
        p.content = QRect(arrowSize, 0, size.width(), size.height());
        p.tip = QPoint(0, std::clamp(centre.y() - y, 20, size.height() - 20));
        break;
    }
    case PopoverArrowDirection::Right: {
        const int y = clampY(centre.y() - size.height() / 2, size.height());
        const int x = std::max(margin, anchor.left() - size.width() - arrowSize);
        p.frame = QRect(x, y, size.width() + arrowSize, size.height());
        p.content = QRect(0, 0, size.width(), size.height());
        p.tip = QPoint(p.frame.width(), std::clamp(centre.y() - y, 20, size.height() - 20));
        break;
    }
    }
    return p;
}

PopoverFrame::PopoverFrame(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Popover"));
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("PopoverContent"));
}

void PopoverFrame::setPlacement(const Placement& placement)
{
    m_placement = placement;
    // With a shadow of 8, a frame at (100, 100) puts the widget at (92, 92), 16 wider and higher
    // than the frame.
    setGeometry(placement.frame.adjusted(-shadow, -shadow, shadow, shadow));
    m_content->setGeometry(placement.content.translated(shadow, shadow));
    // Rounded content corners.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(placement.content.size())), 10, 10);
    // A child is painted over its parent, so without the mask the content's square corners would
    // cover the rounded ones drawn in paintEvent(). Both use a radius of 10.
    m_content->setMask(QRegion(clip.toFillPolygon().toPolygon()));
    update();
}

void PopoverFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(shadow, shadow);
    QPainterPath path;
    // Half a unit inwards, so that the outline, 1 wide, falls on whole pixels.
    path.addRoundedRect(QRectF(m_placement.content).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    if (m_placement.arrow) {
        const QPointF tip = m_placement.tip;
        QPolygonF arrow;
        // The arrow's base lies a + 1 from the tip, slightly inside the content box. The two
        // shapes overlap, and united() leaves no line between them.
        const qreal a = arrowSize;
        switch (PopoverArrowDirection(m_placement.arrow)) {
        case PopoverArrowDirection::Up: arrow << tip << tip + QPointF(a, a + 1) << tip + QPointF(-a, a + 1); break;
        case PopoverArrowDirection::Down: arrow << tip << tip + QPointF(a, -a - 1) << tip + QPointF(-a, -a - 1); break;
        case PopoverArrowDirection::Left: arrow << tip << tip + QPointF(a + 1, a) << tip + QPointF(a + 1, -a); break;
        case PopoverArrowDirection::Right: arrow << tip << tip + QPointF(-a - 1, a) << tip + QPointF(-a - 1, -a); break;
        }
        QPainterPath arrowPath;
        arrowPath.addPolygon(arrow);
        path = path.united(arrowPath);
    }
    // A soft shadow, then the frame.
    painter.setBrush(Qt::NoBrush);
    // Strokes go from wide and faint to narrow and darker, adding up towards the edge: with a
    // shadow of 8, the alpha runs from 6 at width 8 to 24 at width 2.
    for (int i = shadow; i > 0; i -= 2) {
        painter.setPen(QPen(QColor(0, 0, 0, 6 + 3 * (shadow - i)), i));
        painter.drawPath(path.translated(0, 1));
    }
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    // Filled last, so that white covers the inner half of the shadow strokes.
    painter.setBrush(Qt::white);
    painter.drawPath(path);
}

} // namespace platform
