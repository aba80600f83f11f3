#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// Reads a picture file from outside the program within limits checked before its pixels are
// decoded: the file's size, then the picture's size from its header. What is not a picture, or
// is larger, gives a null image and a message for the user.
class PictureFileReader
{
public:
    static constexpr qint64 kMaxFileBytes = 50LL * 1024 * 1024;
    static constexpr int kMaxSide = 12000;              // pixels
    static constexpr qint64 kMaxPixels = 60'000'000;    // pixels

    // The whole picture, turned upright as its file says; a null image and the reason otherwise.
    static QImage read(const QString& path, QString* error = nullptr);
    // A small copy that fits the size (for lists); null when the file is not a picture within the limits.
    static QImage thumbnail(const QString& path, QSize fitting);
    // The file suffixes of the pictures that can be read, lower case.
    static QStringList suffixes();
};

} // namespace platform
