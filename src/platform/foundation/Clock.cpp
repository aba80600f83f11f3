/*
 * Answers what time it is through one replaceable pointer: current() hands out the installed
 * clock, or a shared system clock while the pointer is null. Installing a clock also notifies the
 * main scheduler. The manual clock in turn drives that scheduler, stopping at due times on the way
 * to its target.
 */
#include "platform/foundation/Clock.h"

#include "platform/foundation/Scheduler.h"

#include <atomic>

namespace platform {
namespace {

SystemClock& systemClock()
{
    static SystemClock* clock = new SystemClock;
    return *clock;
}

std::atomic<Clock*>& installed()
{
    static std::atomic<Clock*> clock {nullptr};
    return clock;
}

} // namespace

Clock& Clock::current()
{
    Clock* c = installed().load();
    return c ? *c : systemClock();
}

void Clock::install(Clock* clock)
{
    installed().store(clock);
    Scheduler::main().clockChanged();
}

QDateTime SystemClock::now() const { return QDateTime::currentDateTimeUtc(); }
qint64 SystemClock::nowMSecs() const { return QDateTime::currentMSecsSinceEpoch(); }

ManualClock::ManualClock(const QDateTime& start)
    : m_now(start.toMSecsSinceEpoch())
{
}

QDateTime ManualClock::now() const { return QDateTime::fromMSecsSinceEpoch(m_now, QTimeZone::utc()); }
qint64 ManualClock::nowMSecs() const { return m_now; }

void ManualClock::advance(qint64 msecs)
{
    const qint64 target = m_now + std::max<qint64>(0, msecs);
    Scheduler& scheduler = Scheduler::main();
    while (true) {
        // Asked afresh each round, so that a call scheduled by runDue() before the target still
        // gets its turn.
        const std::optional<qint64> next = scheduler.nextDueMSecs();
        if (!next || *next > target)
            break;
        // An overdue call must not turn time back: at 1000 with a call due at 900, now stays 1000.
        m_now = std::max(m_now, *next);
        scheduler.runDue();
    }
    m_now = target;
    scheduler.runDue();
}

void ManualClock::setNow(const QDateTime& moment)
{
    const qint64 target = moment.toMSecsSinceEpoch();
    if (target >= m_now) {
        advance(target - m_now);
        return;
    }
    // Going back only resets the time; no call is run.
    m_now = target;
}

} // namespace platform
