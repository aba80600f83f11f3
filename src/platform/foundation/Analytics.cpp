/*
 * Writes a log of sessions and events to disk and keeps the event names in memory. startSession
 * and logEvent each build a record and pass it to append while they hold the mutex of the one
 * shared state, so lines from different threads do not mix.
 */
#include "platform/foundation/Analytics.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/FileLocations.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

namespace platform {
namespace {

struct AnalyticsState
{
    QMutex mutex;
    QStringList events;
    bool crashReporting = false;
};

// Allocated once and never deleted, so events can still be logged while other static objects are
// being destroyed.
AnalyticsState& state()
{
    static AnalyticsState* s = new AnalyticsState;
    return *s;
}

// The caller holds the mutex. A file that cannot be opened loses the record without a report.
void append(const QJsonObject& record)
{
    QFile file(Analytics::logFilePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace

// Creates the folder as well, since opening a file for appending does not.
QString Analytics::logFilePath()
{
    const QString dir = QDir(FileLocations::libraryDirectory()).filePath("Analytics");
    QDir().mkpath(dir);
    return QDir(dir).filePath("events.log");
}

void Analytics::startSession(const QString& key)
{
    AnalyticsState& s = state();
    QMutexLocker lock(&s.mutex);
    // The key only tells which account the events would belong to; it is not written out.
    append({{"time", Clock::current().now().toString(Qt::ISODateWithMs)},
            {"session", "start"},
            {"keyConfigured", !key.isEmpty()}});
}

void Analytics::setCrashReportingEnabled(bool enabled)
{
    AnalyticsState& s = state();
    QMutexLocker lock(&s.mutex);
    s.crashReporting = enabled;
}

// The name is remembered even if the file cannot be written.
void Analytics::logEvent(const QString& name, const QVariantMap& parameters)
{
    AnalyticsState& s = state();
    QMutexLocker lock(&s.mutex);
    s.events << name;
    QJsonObject record {{"time", Clock::current().now().toString(Qt::ISODateWithMs)}, {"event", name}};
    if (!parameters.isEmpty())
        record.insert("parameters", QJsonObject::fromVariantMap(parameters));
    append(record);
}

QStringList Analytics::recordedEvents()
{
    AnalyticsState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.events;
}

// Empties just the names in memory; the file keeps its lines.
void Analytics::clearForTesting()
{
    AnalyticsState& s = state();
    QMutexLocker lock(&s.mutex);
    s.events.clear();
}

} // namespace platform
