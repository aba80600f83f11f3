/*
 * Draws the backing of a view in steps that the caller orders: background, clip, its own content,
 * then border. Background and clip share the outline from shape(), so content is cut along the
 * same corners that the background fills.
 */
#include "platform/ui/controls/LayerStyle.h"

#include <QPainter>

namespace platform {

QPainterPath LayerStyle::shape(const QRectF& bounds) const
{
    QPainterPath path;
    if (cornerRadius > 0)
        path.addRoundedRect(bounds, cornerRadius, cornerRadius);
    else
        path.addRect(bounds);
    return path;
}

void LayerStyle::paintBackground(QPainter& painter, const QRectF& bounds) const
{
    if (!backgroundColor.isValid() || backgroundColor.alpha() == 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor);
    painter.drawPath(shape(bounds));
    painter.restore();
}

void LayerStyle::clip(QPainter& painter, const QRectF& bounds) const
{
    // Intersecting keeps a clip that the caller has already set.
    if (clipsToBounds)
        painter.setClipPath(shape(bounds), Qt::IntersectClip);
}

void LayerStyle::paintBorder(QPainter& painter, const QRectF& bounds) const
{
    if (borderWidth <= 0 || !borderColor.isValid())
        return;
    painter.save();
    // Label still has its content clip on at this point; restore() brings it back afterwards.
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColor, borderWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen straddles its path, so the path moves in by half the width. Width 2 and radius 8 give
    // a path with radius 7, whose outer edge follows the bounds at radius 8.
    const qreal inset = borderWidth / 2;
    const QRectF inner = bounds.adjusted(inset, inset, -inset, -inset);
    const qreal radius = std::max<qreal>(0, cornerRadius - inset);
    if (radius > 0)
        painter.drawRoundedRect(inner, radius, radius);
    else
        painter.drawRect(inner);
    painter.restore();
}

} // namespace platform
