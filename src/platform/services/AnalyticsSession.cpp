#include "platform/services/AnalyticsSession.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"
#include "platform/services/ServiceSettings.h"

#include <QDir>
#include <QFile>

namespace platform {

QString AnalyticsSession::runMarkerPath()
{
    const QString dir = QDir(FileLocations::libraryDirectory()).filePath(QStringLiteral("Analytics"));
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("running"));
}

void AnalyticsSession::start()
{
    Analytics::startSession(ServiceSettings::analyticsKey());
    Analytics::setCrashReportingEnabled(true);
    QFile previous(runMarkerPath());
    if (previous.open(QIODevice::ReadOnly)) {
        const QString started = QString::fromLatin1(previous.readAll()).trimmed();
        previous.close();
        Analytics::logEvent(QStringLiteral("Crash: previous run ended unexpectedly"), {{"started", started}});
    }
    // The marker records a crash of this process, which leaves what it wrote in the system's
    // cache; so it is written without waiting for the disk, before the first screen.
    const QByteArray started = Clock::current().now().toString(Qt::ISODate).toLatin1();
    QFile marker(runMarkerPath());
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate) || marker.write(started) != started.size()
        || !marker.flush()) {
        ConsoleLog::log(QStringLiteral("The analytics run marker could not be written: %1").arg(marker.errorString()));
        marker.close();
        marker.remove(); // no half marker: it would report a crash that did not happen
    }
}

void AnalyticsSession::finish() { QFile::remove(runMarkerPath()); }

} // namespace platform
