#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace platform {

// The look of a view's backing as the screens set it: a background colour, a border over the
// content and rounded corners that may clip the content.
struct LayerStyle
{
    QColor backgroundColor; // invalid: none
    qreal borderWidth = 0;
    QColor borderColor = Qt::black;
    qreal cornerRadius = 0;
    bool clipsToBounds = false;

    QPainterPath shape(const QRectF& bounds) const;
    void paintBackground(QPainter& painter, const QRectF& bounds) const;
    // Clips the painter to the rounded shape when the style clips.
    void clip(QPainter& painter, const QRectF& bounds) const;
    // The border lies inside the bounds and above the content.
    void paintBorder(QPainter& painter, const QRectF& bounds) const;
};

} // namespace platform
