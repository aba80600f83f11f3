#pragma once

#include "platform/foundation/Scheduler.h"

#include <QObject>

#include <functional>

// A value animated from 0 to 1 over a duration, in frames timed by the platform clock and
// scheduler, so tests step it with a ManualClock. Ends with a step at 1, then the finished call.
class GraphAnimation
{
public:
    enum class Curve { Linear, EaseOut, EaseInOut };
    using Step = std::function<void(qreal progress)>;

    static constexpr qint64 kFrameMSecs = 16;

    // Frames stop when the context object is destroyed.
    explicit GraphAnimation(QObject* context);
    ~GraphAnimation();
    GraphAnimation(const GraphAnimation&) = delete;
    GraphAnimation& operator=(const GraphAnimation&) = delete;

    // Replaces a running animation (whose finished call is dropped). A duration of 0 steps at once.
    void start(qint64 durationMSecs, Curve curve, Step step, std::function<void()> finished = {});
    void stop(); // where it is; no finished call
    bool isRunning() const { return m_timer != 0; }

private:
    void frame();
    qreal eased(qreal t) const;

    QObject* m_context;
    platform::Scheduler::TimerId m_timer = 0;
    qint64 m_start = 0;
    qint64 m_duration = 0;
    Curve m_curve = Curve::Linear;
    Step m_step;
    std::function<void()> m_finished;
};
