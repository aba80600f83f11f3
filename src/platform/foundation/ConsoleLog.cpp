/*
 * Writes lines to standard error and keeps the latest ones in a bounded queue. One mutex guards
 * the queue and the echo switch, so lines may come from several threads. log() takes its text as
 * it is; escaping outside text with escaped() is a separate step for the caller.
 */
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

QString ConsoleLog::escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\')
            out += QStringLiteral("\\\\");
        else if (u == '\n')
            out += QStringLiteral("\\n");
        else if (u == '\r')
            out += QStringLiteral("\\r");
        else if (u == '\t')
            out += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7f)
            out += QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'));
        else if ((u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029 || c.category() == QChar::Other_Format)
            out += QStringLiteral("\\u{%1}").arg(uint(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

void ConsoleLog::log(const QString& line)
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    s.lines.push_back(line);
    if (s.lines.size() > kKeptLines)
        s.lines.pop_front();
    // Printed while the lock is held, so the order on standard error matches the order of the kept
    // lines.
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
