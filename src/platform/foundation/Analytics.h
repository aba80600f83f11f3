#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace platform {

// Analytics and crash reporting, kept local: events are appended to Library/Analytics/events.log as
// one JSON object a line. Nothing leaves the machine.
class Analytics
{
public:
    static void startSession(const QString& key);
    static void setCrashReportingEnabled(bool enabled);
    static void logEvent(const QString& name, const QVariantMap& parameters = {});

    static QStringList recordedEvents(); // names, in order, since the start or the last clear
    static void clearForTesting();
    static QString logFilePath();
};

} // namespace platform
