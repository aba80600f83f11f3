/*
 * Opens picture files in two stages: prepare() checks the file and its header against the limits,
 * and only then does read() or thumbnail() decode pixels. Both return a null image on failure, but
 * only read() can pass on a reason.
 */
#include "platform/ui/controls/PictureFileReader.h"

#include <QFileInfo>
#include <QImageReader>

namespace platform {

namespace {

QString notAPicture(const QString& path)
{
    // Messages show the file name without its folder.
    return QStringLiteral("\"%1\" is not a picture that can be opened.").arg(QFileInfo(path).fileName());
}

QString tooLarge(const QString& path)
{
    return QStringLiteral("\"%1\" is too large to open.").arg(QFileInfo(path).fileName());
}

// The reader with the file checked up to its header; none with the reason set.
bool prepare(QImageReader& reader, const QString& path, QString* error)
{
    const QFileInfo info(path);
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Missing files and folders end here too.
    if (!info.isFile() || !info.isReadable())
        return fail(notAPicture(path));
    if (info.size() > PictureFileReader::kMaxFileBytes)
        return fail(tooLarge(path));
    reader.setFileName(path);
    // The content decides the format, so a wrong suffix does not matter. The allocation limit set
    // below works out at 229 MB (60,000,000 pixels of 4 bytes); it is a static Qt setting, shared
    // by all image readers in the process.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // Qt's own guard against a header that lies, in megabytes.
    reader.setAllocationLimit(int(PictureFileReader::kMaxPixels * 4 / (1024 * 1024)) + 1);
    if (!reader.canRead())
        return fail(notAPicture(path));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return fail(notAPicture(path));
    // Both tests are needed: 9000 by 7000 passes on its sides but has 63,000,000 pixels and is
    // refused.
    if (size.width() > PictureFileReader::kMaxSide || size.height() > PictureFileReader::kMaxSide
        || qint64(size.width()) * size.height() > PictureFileReader::kMaxPixels)
        return fail(tooLarge(path));
    return true;
}

} // namespace

QImage PictureFileReader::read(const QString& path, QString* error)
{
    QImageReader reader;
    if (!prepare(reader, path, error))
        return {};
    QImage image = reader.read();
    // A good header can still be followed by damaged pixel data.
    if (image.isNull() && error)
        *error = notAPicture(path);
    return image;
}

QImage PictureFileReader::thumbnail(const QString& path, QSize fitting)
{
    QImageReader reader;
    if (!prepare(reader, path, nullptr))
        return {};
    // The size is set before decoding, so the full picture is never returned. A 12000 by 10
    // picture fitted into 100 by 100 would get height 0; expandedTo() makes it 1.
    reader.setScaledSize(reader.size().scaled(fitting, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

QStringList PictureFileReader::suffixes()
{
    QStringList out;
    // The list follows the image plugins Qt finds at run time.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        out << QString::fromLatin1(format).toLower();
    return out;
}

} // namespace platform
