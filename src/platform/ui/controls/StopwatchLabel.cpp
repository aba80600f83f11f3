/*
 * Keeps a running count on screen as text. Changes of the count or the format end in refresh(),
 * which writes the text and, while the stopwatch counts, books one timer for the next whole
 * second. That timer calls refresh() again, and the chain ends once the count no longer runs.
 */
#include "platform/ui/controls/StopwatchLabel.h"

#include "platform/foundation/Clock.h"

namespace platform {

StopwatchLabel::StopwatchLabel(QWidget* parent)
    : Label(parent)
{
    refresh();
}

StopwatchLabel::~StopwatchLabel() { Scheduler::main().cancel(m_tick); }

void StopwatchLabel::setTimeFormat(const QString& format)
{
    m_format = format;
    refresh();
}

void StopwatchLabel::setCount(const StopwatchCount& count)
{
    m_count = count;
    refresh();
}

void StopwatchLabel::start()
{
    m_count.start(Clock::current().now());
    refresh();
}

void StopwatchLabel::pause()
{
    m_count.pause(Clock::current().now());
    refresh();
}

void StopwatchLabel::reset()
{
    m_count.reset();
    refresh();
}

QString StopwatchLabel::countedText() const { return format(m_count.countedMSecs(Clock::current().now()), m_format); }

QString StopwatchLabel::format(qint64 msecs, const QString& timeFormat)
{
    // Negative counts show as zero and part seconds are dropped: 3725900 ms gives 3725 s, shown as
    // 01:02:05 in "HH:mm:ss".
    const qint64 seconds = std::max<qint64>(0, msecs) / 1000;
    const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    QString text = timeFormat;
    text.replace(QLatin1String("HH"), two(seconds / 3600));
    text.replace(QLatin1String("mm"), two((seconds % 3600) / 60));
    text.replace(QLatin1String("ss"), two(seconds % 60));
    return text;
}

void StopwatchLabel::refresh()
{
    // The pending tick goes first, or a setter called mid-second would start a second chain beside
    // it. At 2300 ms counted the next wait is 700 ms.
    Scheduler::main().cancel(m_tick);
    m_tick = 0;
    const qint64 counted = m_count.countedMSecs(Clock::current().now());
    setText(format(counted, m_format));
    if (!m_count.isCounting())
        return;
    // Wakes at the next whole counted second; after time away the first call is right at once.
    m_tick = Scheduler::main().after(1000 - counted % 1000, this, [this] {
        m_tick = 0;
        refresh();
    });
}

} // namespace platform
