#pragma once

#include <QDateTime>
#include <QList>

namespace platform {

// What a stopwatch has counted: the moment it was first started and the spans it stood paused.
// The counted time is clock time since the start less the pauses, so it is right after any time
// away. Plain data, so that several labels can show one stopwatch.
class StopwatchCount
{
public:
    struct PausedSpan
    {
        QDateTime from;
        QDateTime to; // invalid while it is paused
        bool operator==(const PausedSpan&) const = default;
    };

    QDateTime startDate() const { return m_start; }
    QList<PausedSpan> pausedSpans() const { return m_paused; }

    // Started and not reset (also while paused).
    bool isActive() const { return m_start.isValid(); }
    bool isCounting() const;

    // The first start, or a resume after a pause; nothing while it counts.
    void start(const QDateTime& now);
    // Nothing unless it counts.
    void pause(const QDateTime& now);
    // Back to nothing counted, not active.
    void reset();

    // Milliseconds counted at `now` (never below 0, also when the clock was set back).
    qint64 countedMSecs(const QDateTime& now) const;

    bool operator==(const StopwatchCount&) const = default;

private:
    QDateTime m_start;
    QList<PausedSpan> m_paused;
};

} // namespace platform
