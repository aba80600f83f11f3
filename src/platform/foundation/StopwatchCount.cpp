/*
 * Keeps a stopwatch as a start time and a list of pauses, the last of which stays open while it is
 * paused, and works out the count from them.
 */
#include "platform/foundation/StopwatchCount.h"

#include <algorithm>

namespace platform {

bool StopwatchCount::isCounting() const { return isActive() && (m_paused.isEmpty() || m_paused.last().to.isValid()); }

void StopwatchCount::start(const QDateTime& now)
{
    if (!isActive()) {
        m_start = now;
        m_paused.clear();
    } else if (!isCounting()) {
        m_paused.last().to = now;
    }
}

void StopwatchCount::pause(const QDateTime& now)
{
    if (isCounting())
        m_paused.append({now, {}});
}

void StopwatchCount::reset()
{
    m_start = {};
    m_paused.clear();
}

qint64 StopwatchCount::countedMSecs(const QDateTime& now) const
{
    if (!isActive())
        return 0;
    qint64 paused = 0;
    // An open pause is measured up to now, which holds the count still: paused at 10 s and asked
    // at 25 s, it gives 25 - 15 = 10 s.
    for (const PausedSpan& span : m_paused)
        paused += std::max<qint64>(0, span.from.msecsTo(span.to.isValid() ? span.to : now));
    return std::max<qint64>(0, m_start.msecsTo(now) - paused);
}

} // namespace platform
