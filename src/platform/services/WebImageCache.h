#pragma once

#include "platform/services/ServiceError.h"

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QUrl>

#include <functional>
#include <optional>

namespace platform {

// Downloaded pictures kept on disk (Library/Caches/WebImages) and in memory. An entry older than
// the maximum age (on the platform clock) counts as missing and is removed when looked at.
class WebImageCache
{
public:
    using Progress = std::function<void(qint64 received, qint64 expected)>;
    // image, error, finished
    using Completion = std::function<void(const std::optional<QImage>&, const std::optional<ServiceError>&, bool)>;

    static WebImageCache& shared();

    void setMaxCacheAgeSeconds(qint64 seconds);
    qint64 maxCacheAgeSeconds() const;

    bool isImageOnDisk(const QUrl& url);
    std::optional<QImage> imageFromMemory(const QUrl& url);
    // From memory, else from disk (and then kept in memory too).
    std::optional<QImage> image(const QUrl& url);

    void clearMemory();
    void clearDisk();

    // Downloads from any thread; progress and the completion arrive on the main thread. A picture
    // that arrives is stored on disk and in memory before the completion.
    void downloadImage(const QUrl& url, Progress progress, Completion completion);

    QString diskPath(const QUrl& url) const;

private:
    WebImageCache();
    static QString key(const QUrl& url);

    mutable QMutex m_mutex;
    QCache<QString, QImage> m_memory;
    qint64 m_maxAgeSeconds = 7 * 24 * 3600;
};

} // namespace platform
