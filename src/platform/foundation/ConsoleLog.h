#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The console: plain lines without levels, on standard error. The last lines are kept so that
// tests can read what was reported.
class ConsoleLog
{
public:
    static void log(const QString& line);
    static QStringList recentLines();
    static void clearForTesting();
    static void setEchoToStandardError(bool echo);
};

} // namespace platform
