/*
 * Drives a step callback from a repeating main-scheduler timer. Progress comes from the clock time
 * since start(), not from a count of frames, so late frames skip ahead instead of stretching the
 * animation.
 */
#include "core/graph/GraphAnimation.h"

#include "platform/foundation/Clock.h"

#include <algorithm>

using platform::Clock;
using platform::Scheduler;

GraphAnimation::GraphAnimation(QObject* context)
    : m_context(context)
{
}

GraphAnimation::~GraphAnimation() { stop(); }

void GraphAnimation::start(qint64 durationMSecs, Curve curve, Step step, std::function<void()> finished)
{
    // Must come first: overwriting m_timer would leave the old timer running with no way to cancel
    // it.
    stop();
    m_start = Clock::current().nowMSecs();
    m_duration = std::max<qint64>(0, durationMSecs);
    m_curve = curve;
    m_step = std::move(step);
    m_finished = std::move(finished);
    if (m_duration == 0) {
        // Runs both callbacks before start() returns, without a timer.
        frame();
        return;
    }
    m_timer = Scheduler::main().every(kFrameMSecs, m_context, [this] { frame(); });
}

void GraphAnimation::stop()
{
    if (m_timer)
        Scheduler::main().cancel(m_timer);
    m_timer = 0;
}

qreal GraphAnimation::eased(qreal t) const
{
    switch (m_curve) {
    case Curve::Linear:
        return t;
    case Curve::EaseOut:
        return 1 - (1 - t) * (1 - t);
    case Curve::EaseInOut:
        // The halves meet at 0.5: t = 0.25 gives 0.125, t = 0.75 gives 0.875.
        return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

void GraphAnimation::frame()
{
    const qreal t = m_duration > 0 ? std::clamp(qreal(Clock::current().nowMSecs() - m_start) / m_duration, 0.0, 1.0) : 1.0;
    if (t < 1.0) {
        const Step step = m_step; // the step may start this animation anew
        if (step)
            step(eased(t));
        return;
    }
    // Both callbacks are moved out and the timer is stopped before either runs, so a callback may
    // call start() without its new state being cleared here.
    const Step step = std::move(m_step);
    const std::function<void()> finished = std::move(m_finished);
    stop();
    if (step)
        step(1.0);
    if (finished)
        finished();
}
