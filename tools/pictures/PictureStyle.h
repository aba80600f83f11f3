#pragma once

#include <QColor>
#include <QPen>

namespace pictures {

// The one look of every picture: dark grey figures, the accent colour for what the user lifts or
// must notice, light grey furniture.
namespace style {
inline QColor accent() { return QColor::fromRgbF(0.937f, 0.353f, 0.157f); }
inline QColor accentLight() { return QColor(248, 190, 160); }
inline QColor secondary() { return QColor(247, 176, 64); }
inline QColor figure() { return QColor(64, 64, 64); }
inline QColor figureFar() { return QColor(160, 160, 160); }
inline QColor furniture() { return QColor(204, 204, 204); }
inline QColor line() { return QColor(150, 150, 150); }
inline QColor outline() { return QColor(120, 120, 120); }
inline QColor skin() { return QColor(236, 236, 236); }
inline QColor paper() { return QColor(247, 247, 247); }
inline QColor darkGray() { return QColor(85, 85, 85); }

inline QPen roundPen(const QColor& color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}
} // namespace style

} // namespace pictures
