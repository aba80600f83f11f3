#include "platform/ui/controls/Image.h"

#include "platform/foundation/Bundle.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QThread>

#include <sys/stat.h>

namespace platform {
namespace {

qreal pixelRatio()
{
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

// A picture file as it is now: its path, file, size and times of change to the nanosecond, so a
// file written again under the same name is decoded again.
QString fileStamp(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return path;
    return QStringLiteral("%1|%2|%3|%4.%5|%6.%7")
        .arg(path)
        .arg(quint64(info.st_ino))
        .arg(qint64(info.st_size))
        .arg(qint64(info.st_mtim.tv_sec))
        .arg(qint64(info.st_mtim.tv_nsec))
        .arg(qint64(info.st_ctim.tv_sec))
        .arg(qint64(info.st_ctim.tv_nsec));
}

// Decoded pictures are kept in Qt's pixmap cache (bounded, least recently used first out), which
// only the GUI thread may use; elsewhere each call decodes.
bool canUsePixmapCache()
{
    return qApp && QThread::currentThread() == qApp->thread();
}

QString pixmapKey(const QString& stamp, QSize points, qreal dpr)
{
    return QStringLiteral("tolvane.image|%1|%2x%3|%4").arg(stamp).arg(points.width()).arg(points.height()).arg(dpr);
}

// Files decoded ahead, by their stamp, and the natural sizes read so far (of every file version).
struct Decoded
{
    QMutex mutex;
    QHash<QString, QImage> ahead;
    QHash<QString, QSize> sizes;
};

Decoded& decodedFiles()
{
    static Decoded* d = new Decoded;
    return *d;
}

QImage takeDecodedAhead(const QString& stamp)
{
    Decoded& d = decodedFiles();
    QMutexLocker lock(&d.mutex);
    return d.ahead.isEmpty() ? QImage() : d.ahead.take(stamp);
}

QSize pointsOf(const QString& path, QSize pixels)
{
    return path.contains("@2x.") ? pixels / 2 : pixels;
}

QPixmap decoded(const QString& path, const QString& stamp, QSize points, QSize natural, qreal dpr)
{
    const QSize target = natural.scaled(points, Qt::KeepAspectRatio) * dpr;
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        QPainter painter(&image);
        renderer.render(&painter);
    } else {
        QImage source = takeDecodedAhead(stamp);
        if (source.isNull())
            source = QImage(path);
        if (source.isNull())
            return {};
        image = source.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    image.setDevicePixelRatio(dpr);
    return QPixmap::fromImage(image);
}

QSize readNaturalSize(const QString& path)
{
    if (path.endsWith(".svg", Qt::CaseInsensitive))
        return QSvgRenderer(path).defaultSize();
    return pointsOf(path, QImageReader(path).size());
}

// Read from the file's header (an SVG's whole text) once per version of the file.
QSize naturalSizeAt(const QString& path, const QString& stamp)
{
    Decoded& d = decodedFiles();
    {
        QMutexLocker lock(&d.mutex);
        const auto found = d.sizes.constFind(stamp);
        if (found != d.sizes.constEnd())
            return *found;
    }
    const QSize size = readNaturalSize(path);
    QMutexLocker lock(&d.mutex);
    d.sizes.insert(stamp, size);
    return size;
}

} // namespace

bool Image::exists(const QString& name) { return !name.isEmpty() && !Bundle::main().pathForImage(name).isEmpty(); }

QSize Image::naturalSize(const QString& name)
{
    const QString path = name.isEmpty() ? QString() : Bundle::main().pathForImage(name);
    return path.isEmpty() ? QSize() : naturalSizeAt(path, fileStamp(path));
}

void Image::decodeAhead(const QStringList& names)
{
    Decoded& d = decodedFiles();
    for (const QString& name : names) {
        const QString path = name.isEmpty() ? QString() : Bundle::main().pathForImage(name);
        if (path.isEmpty() || path.endsWith(".svg", Qt::CaseInsensitive))
            continue;
        const QString stamp = fileStamp(path);
        QImage image(path);
        if (image.isNull())
            continue; // the GUI thread tries again, and says what it finds
        QMutexLocker lock(&d.mutex);
        d.sizes.insert(stamp, pointsOf(path, image.size()));
        d.ahead.insert(stamp, std::move(image));
    }
}

QPixmap Image::pixmap(const QString& name, QSize points)
{
    const QString path = name.isEmpty() ? QString() : Bundle::main().pathForImage(name);
    if (path.isEmpty() || points.isEmpty())
        return {};
    const qreal dpr = pixelRatio();
    const bool cached = canUsePixmapCache();
    const QString stamp = fileStamp(path);
    const QString key = cached ? pixmapKey(stamp, points, dpr) : QString();
    QPixmap pixmap;
    if (cached && QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QSize natural = naturalSizeAt(path, stamp);
    if (natural.isEmpty())
        return {};
    pixmap = decoded(path, stamp, points, natural, dpr);
    if (cached && !pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap Image::tinted(const QPixmap& pixmap, const QColor& color)
{
    if (pixmap.isNull())
        return pixmap;
    // A pixmap's cache key names its pixels (it changes when they do), so a tint of the same
    // picture in the same colour is drawn once.
    const bool cached = canUsePixmapCache();
    const QString key = cached ? QStringLiteral("tolvane.tinted|%1|%2|%3")
                                     .arg(pixmap.cacheKey())
                                     .arg(quint64(color.rgba64()))
                                     .arg(pixmap.devicePixelRatio())
                               : QString();
    QPixmap out;
    if (cached && QPixmapCache::find(key, &out))
        return out;
    out = QPixmap(pixmap.size());
    out.setDevicePixelRatio(pixmap.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.drawPixmap(0, 0, pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(QPoint(0, 0), pixmap.size()), color);
    painter.end();
    if (cached)
        QPixmapCache::insert(key, out);
    return out;
}

QByteArray Image::pngRepresentation(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return png;
}

} // namespace platform
