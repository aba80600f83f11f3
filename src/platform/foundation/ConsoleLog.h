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
    // Outside text made safe for one console line: control characters (line breaks, escape
    // sequences) written as \n, \t or \xNN / \u{NNNN}, backslashes doubled.
    static QString escaped(const QString& text);
};

} // namespace platform
