/*
 * Filters addresses and passes the accepted ones to the desktop. openUrl() asks canOpenUrl()
 * first, then records the address under the lock and, unless only recording is on, queues the
 * desktop call to the main thread.
 */
#include "platform/services/UrlOpener.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"

#include <QDesktopServices>
#include <QMutex>

namespace platform {
namespace {

struct OpenerState
{
    QMutex mutex;
    QList<QUrl> opened;
    bool recordOnly = false;
};

OpenerState& state()
{
    static OpenerState* s = new OpenerState;
    return *s;
}

} // namespace

bool UrlOpener::canOpenUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid())
        return false;
    // A mail link has no host; its recipient is the path, so a bare "mailto:" is refused.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool UrlOpener::openUrl(const QUrl& url)
{
    if (!canOpenUrl(url)) {
        ConsoleLog::log(QStringLiteral("Not opened: %1").arg(url.toString()));
        return false;
    }
    bool recordOnly;
    {
        QMutexLocker lock(&state().mutex);
        state().opened << url;
        recordOnly = state().recordOnly;
    }
    if (!recordOnly)
        Dispatch::toMain([url] { QDesktopServices::openUrl(url); });
    // True means accepted, not opened: the desktop call is queued and its result is not reported.
    return true;
}

QList<QUrl> UrlOpener::openedUrls()
{
    QMutexLocker lock(&state().mutex);
    return state().opened;
}

void UrlOpener::setRecordOnlyForTesting(bool recordOnly)
{
    QMutexLocker lock(&state().mutex);
    state().recordOnly = recordOnly;
}

void UrlOpener::resetForTesting()
{
    QMutexLocker lock(&state().mutex);
    state().opened.clear();
    // A reset leaves recording on, unlike a fresh start, so later tests open no programs.
    state().recordOnly = true;
}

} // namespace platform
