#include "platform/foundation/ConsoleLog.h"

#include <QMutex>

#include <cstdio>
#include <deque>

namespace platform {
namespace {

constexpr size_t kKeptLines = 500;

struct LogState
{
    QMutex mutex;
    std::deque<QString> lines;
    bool echo = true;
};

LogState& state()
{
    // Never destroyed: lines may still be logged while statics are torn down at exit.
    static LogState* s = new LogState;
    return *s;
}

} // namespace

void ConsoleLog::log(const QString& line)
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    s.lines.push_back(line);
    if (s.lines.size() > kKeptLines)
        s.lines.pop_front();
    if (s.echo) {
        const QByteArray utf8 = line.toUtf8();
        std::fprintf(stderr, "%s\n", utf8.constData());
    }
}

QStringList ConsoleLog::recentLines()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    return QStringList(s.lines.begin(), s.lines.end());
}

void ConsoleLog::clearForTesting()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    s.lines.clear();
}

void ConsoleLog::setEchoToStandardError(bool echo)
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    s.echo = echo;
}

} // namespace platform
