#pragma once

#include <QRectF>
#include <QSizeF>

namespace platform {

// How a picture fills the box of its view.
enum class ContentMode {
    ScaleToFill,     // stretched to the box
    ScaleAspectFit,  // as large as fits, aspect kept
    ScaleAspectFill, // covers the box, aspect kept (the overflow is cut off)
    Center,          // its own size, centred; shrunk to fit when larger than the box
};

// The rectangle a picture of a size takes in a box.
QRectF placeContent(QSizeF content, const QRectF& box, ContentMode mode);

} // namespace platform
