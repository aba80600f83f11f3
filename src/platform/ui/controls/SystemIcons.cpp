/*
 * Draws the glyphs from lines, arcs and simple shapes whose points are fractions of a square, so
 * one description serves any size and colour. paint() fits that square into the caller's box, sets
 * up a round-ended pen and draws the chosen glyph. pixmap() runs the same drawing on a transparent
 * picture scaled for the screen.
 */
#include "platform/ui/controls/SystemIcons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace platform {

void SystemIcons::paint(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The largest square that fits, centred: a 40 × 20 box at the origin gives s = 20 with its
    // left edge at 10, so glyphs are not stretched.
    const qreal s = std::min(box.width(), box.height());
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    // The stroke grows with the glyph but stays at 1.5 or more: a side of 28 gives 2, while sides
    // below 21 keep the minimum.
    QPen pen(color, std::max<qreal>(1.5, s / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Maps fractions of the square to painter coordinates; with a side of 20, at(0.5, 0.15) lies
    // 10 right of and 3 below its top left corner.
    auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * s, r.top() + y * s); };
    switch (glyph) {
    case Glyph::Add:
        painter.drawLine(at(0.5, 0.15), at(0.5, 0.85));
        painter.drawLine(at(0.15, 0.5), at(0.85, 0.5));
        break;
    case Glyph::Action: {
        // This path hides the parameter of the same name, which is no longer needed once r and s
        // are set.
        QPainterPath box;
        box.moveTo(at(0.35, 0.38));
        box.lineTo(at(0.2, 0.38));
        box.lineTo(at(0.2, 0.92));
        box.lineTo(at(0.8, 0.92));
        box.lineTo(at(0.8, 0.38));
        box.lineTo(at(0.65, 0.38));
        painter.drawPath(box);
        painter.drawLine(at(0.5, 0.08), at(0.5, 0.62));
        painter.drawLine(at(0.5, 0.08), at(0.36, 0.22));
        painter.drawLine(at(0.5, 0.08), at(0.64, 0.22));
        break;
    }
    case Glyph::Compose: {
        QPainterPath box;
        box.moveTo(at(0.55, 0.15));
        box.lineTo(at(0.12, 0.15));
        box.lineTo(at(0.12, 0.88));
        box.lineTo(at(0.85, 0.88));
        box.lineTo(at(0.85, 0.45));
        painter.drawPath(box);
        painter.drawLine(at(0.42, 0.58), at(0.88, 0.12));
        break;
    }
    case Glyph::Trash:
        painter.drawLine(at(0.12, 0.22), at(0.88, 0.22));
        painter.drawLine(at(0.38, 0.22), at(0.42, 0.1));
        painter.drawLine(at(0.42, 0.1), at(0.58, 0.1));
        painter.drawLine(at(0.58, 0.1), at(0.62, 0.22));
        painter.drawPolyline(QPolygonF({at(0.2, 0.22), at(0.26, 0.92), at(0.74, 0.92), at(0.8, 0.22)}));
        painter.drawLine(at(0.42, 0.36), at(0.42, 0.8));
        painter.drawLine(at(0.58, 0.36), at(0.58, 0.8));
        break;
    case Glyph::Refresh: {
        const QRectF arc(at(0.18, 0.18), at(0.82, 0.82));
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The
        // arc runs from 100° through 290° to 30°, which leaves a gap of 70° at the upper right.
        painter.drawArc(arc, 100 * 16, 290 * 16);
        painter.drawLine(at(0.52, 0.18), at(0.38, 0.06));
        painter.drawLine(at(0.52, 0.18), at(0.38, 0.3));
        break;
    }
    case Glyph::Play: {
        // The pen stays on, so the outline adds half its width around the filled shape.
        painter.setBrush(color);
        painter.drawPolygon(QPolygonF({at(0.25, 0.15), at(0.85, 0.5), at(0.25, 0.85)}));
        break;
    }
    case Glyph::Pause:
        painter.setBrush(color);
        painter.drawRect(QRectF(at(0.25, 0.15), at(0.4, 0.85)));
        painter.drawRect(QRectF(at(0.6, 0.15), at(0.75, 0.85)));
        break;
    case Glyph::BackChevron:
        // A heavier stroke than the other glyphs have. The painter keeps its own copy of the pen,
        // so the changed one must be set again.
        pen.setWidthF(std::max<qreal>(2.0, s / 9));
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF({at(0.62, 0.1), at(0.28, 0.5), at(0.62, 0.9)}));
        break;
    case Glyph::More:
        painter.setBrush(color);
        for (qreal x : {0.2, 0.5, 0.8})
            painter.drawEllipse(at(x, 0.5), s * 0.07, s * 0.07);
        break;
    case Glyph::Placeholder:
        painter.drawRoundedRect(QRectF(at(0.18, 0.18), at(0.82, 0.82)), s * 0.12, s * 0.12);
        break;
    case Glyph::Delete: {
        QPainterPath key;
        key.moveTo(at(0.05, 0.5));
        key.lineTo(at(0.3, 0.22));
        key.lineTo(at(0.95, 0.22));
        key.lineTo(at(0.95, 0.78));
        key.lineTo(at(0.3, 0.78));
        // Joins the lower edge back to the left tip, which gives the key its pointed end.
        key.closeSubpath();
        painter.drawPath(key);
        painter.drawLine(at(0.48, 0.38), at(0.72, 0.62));
        painter.drawLine(at(0.72, 0.38), at(0.48, 0.62));
        break;
    }
    case Glyph::HideKeyboard:
        painter.drawRoundedRect(QRectF(at(0.1, 0.15), at(0.9, 0.6)), s * 0.06, s * 0.06);
        painter.drawPolyline(QPolygonF({at(0.35, 0.72), at(0.5, 0.88), at(0.65, 0.72)}));
        break;
    case Glyph::Shift:
        painter.drawPolygon(QPolygonF({at(0.5, 0.12), at(0.88, 0.52), at(0.66, 0.52), at(0.66, 0.88), at(0.34, 0.88),
                                       at(0.34, 0.52), at(0.12, 0.52)}));
        break;
    }
    // Gives the caller back its pen, brush and render hints.
    painter.restore();
}

QPixmap SystemIcons::pixmap(Glyph glyph, QSize points, const QColor& color)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // Sized in device pixels, 22 points at a ratio of 2 making 44. The ratio set on the pixmap
    // next lets the painter go on in points.
    QPixmap out(points * dpr);
    out.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined until it is filled.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    paint(painter, glyph, QRectF(QPointF(0, 0), QSizeF(points)), color);
    return out;
}

} // namespace platform
