#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace platform {

// Pictures by the resource names the code uses ("000-dumbbell", "closex"), from the bundle.
class Image
{
public:
    static bool exists(const QString& name);
    // Fitted into a box of points (aspect kept), at the screen's pixel ratio; null when missing.
    // Decoded once per file version, box and ratio on the GUI thread (Qt's pixmap cache).
    static QPixmap pixmap(const QString& name, QSize points);
    // The picture's own size in points (SVG: its view box); empty when missing.
    static QSize naturalSize(const QString& name);
    // A picture used as a template: its shape filled with one colour (cached like `pixmap`).
    static QPixmap tinted(const QPixmap& pixmap, const QColor& color);
    // Reads and decodes these pictures' files now, on the calling thread (one that reads ahead for
    // the first screen), so that the GUI thread's first `pixmap` of each only fits it into its box.
    // Each decoded file is kept until that first use.
    static void decodeAhead(const QStringList& names);
    // The picture as PNG bytes; empty when it cannot be encoded.
    static QByteArray pngRepresentation(const QImage& image);
};

} // namespace platform
