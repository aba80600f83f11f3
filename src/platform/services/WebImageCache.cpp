/*
 * Keeps pictures in two layers: decoded in a size-limited memory cache, and as the received bytes
 * in one file per address. image() looks in memory, then on disk, and copies a disk hit into
 * memory; downloadImage() fills both layers before calling back. The mutex guards the memory cache
 * and the maximum age, not the files. Age is checked only for files, so a picture in memory is
 * returned however old it is.
 */
#include "platform/services/WebImageCache.h"

#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/FileLocations.h"
#include "platform/services/HttpClient.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {
namespace {

QString directory()
{
    const QString dir = QDir(FileLocations::cachesDirectory()).filePath(QStringLiteral("WebImages"));
    QDir().mkpath(dir);
    return dir;
}

} // namespace

WebImageCache& WebImageCache::shared()
{
    // Never deleted, so download callbacks can hold a plain pointer to it until exit.
    static WebImageCache* cache = new WebImageCache;
    return *cache;
}

WebImageCache::WebImageCache()
    : m_memory(64 * 1024 * 1024) // bytes of decoded pictures
{
}

QString WebImageCache::key(const QUrl& url)
{
    // The hash gives 40 hexadecimal characters, so an address of any length or content becomes a
    // valid file name without separators.
    return QString::fromLatin1(QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex());
}

QString WebImageCache::diskPath(const QUrl& url) const { return QDir(directory()).filePath(key(url)); }

void WebImageCache::setMaxCacheAgeSeconds(qint64 seconds)
{
    QMutexLocker lock(&m_mutex);
    m_maxAgeSeconds = std::max<qint64>(0, seconds);
}

qint64 WebImageCache::maxCacheAgeSeconds() const
{
    QMutexLocker lock(&m_mutex);
    return m_maxAgeSeconds;
}

bool WebImageCache::isImageOnDisk(const QUrl& url)
{
    const QString path = diskPath(url);
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    // The time of storing is the file's modification time, written from the platform clock.
    const qint64 age = info.lastModified().msecsTo(Clock::current().now()) / 1000;
    // Whole seconds, cut toward zero: at the default of 604800 an entry lasts through exactly
    // seven days and goes one second later. A file time ahead of the clock gives a negative age
    // and counts as fresh.
    if (age > maxCacheAgeSeconds()) {
        QFile::remove(path);
        return false;
    }
    return true;
}

std::optional<QImage> WebImageCache::imageFromMemory(const QUrl& url)
{
    QMutexLocker lock(&m_mutex);
    // Copied while locked, because the cache owns the object and may delete it on a later insert;
    // the copy shares the pixels.
    if (const QImage* image = m_memory.object(key(url)))
        return *image;
    return std::nullopt;
}

std::optional<QImage> WebImageCache::image(const QUrl& url)
{
    // The helpers take the non-recursive mutex themselves, so no lock may be held until they have
    // returned.
    if (auto cached = imageFromMemory(url))
        return cached;
    if (!isImageOnDisk(url))
        return std::nullopt;
    QImage image(diskPath(url));
    if (image.isNull())
        return std::nullopt;
    QMutexLocker lock(&m_mutex);
    // The cost is the decoded size, capped so that it fits an int. QCache takes ownership and
    // drops an object costing more than its limit: a 4000 by 5000 picture at 4 bytes a pixel costs
    // 80000000, above 67108864, and stays on disk only.
    m_memory.insert(key(url), new QImage(image), int(std::min<qsizetype>(image.sizeInBytes(), 1 << 30)));
    return image;
}

void WebImageCache::clearMemory()
{
    QMutexLocker lock(&m_mutex);
    m_memory.clear();
}

void WebImageCache::clearDisk()
{
    // Memory is left alone, so image() can still return pictures whose files are gone.
    QDir dir(directory());
    for (const QString& file : dir.entryList(QDir::Files))
        dir.remove(file);
}

void WebImageCache::downloadImage(const QUrl& url, Progress progress, Completion completion)
{
    HttpClient::send(
        HttpRequest::get(url), nullptr,
        [this, url, completion](const HttpResponse& response) {
            if (!response.succeeded()) {
                completion(std::nullopt,
                           response.error.value_or(ServiceError {QStringLiteral("The picture could not be downloaded."),
                                                                 QStringLiteral("HTTP status %1").arg(response.status)}),
                           true);
                return;
            }
            QImage image;
            // Decoding comes before storing, so a web page sent with a success status never enters
            // the cache.
            if (!image.loadFromData(response.body)) {
                completion(std::nullopt, ServiceError {QStringLiteral("The download is not a picture."), url.toString()}, true);
                return;
            }
            // If writing fails, only the disk layer is skipped; the picture still goes to memory
            // and to the completion. The file is stamped afterwards because isImageOnDisk()
            // measures age against the platform clock.
            if (AtomicFileWriter::writeFile(diskPath(url), response.body)) {
                QFile stamp(diskPath(url));
                if (stamp.open(QIODevice::ReadWrite))
                    stamp.setFileTime(Clock::current().now(), QFileDevice::FileModificationTime);
            }
            {
                QMutexLocker lock(&m_mutex);
                m_memory.insert(key(url), new QImage(image), int(std::min<qsizetype>(image.sizeInBytes(), 1 << 30)));
            }
            // Called after the lock's block has ended, so the completion can use the cache without
            // a deadlock.
            completion(image, std::nullopt, true);
        },
        progress ? HttpClient::Progress([progress](qint64 r, qint64 t) { progress(r, t); }) : HttpClient::Progress());
}

} // namespace platform
