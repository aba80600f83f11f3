/*
 * Drives a step callback from 0 to 1 with a repeating timer of the main scheduler. start() shares
 * its state between the timer and the returned handle, so the animation goes on even if the handle
 * is dropped. The natural end and finish() both pass through State::end(), whose running flag lets
 * the final step and done run only once.
 */
#include "platform/ui/app/Animation.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Scheduler.h"

#include <QEasingCurve>

namespace platform {
namespace {

std::optional<bool>& forced()
{
    static std::optional<bool> value;
    return value;
}

constexpr int kFrameMSecs = 16;

} // namespace

struct Animation::State
{
    qint64 startMSecs = 0;
    int durationMSecs = 0;
    std::function<void(double)> step;
    std::function<void()> done;
    Scheduler::TimerId timer = 0;
    bool running = true;

    void end()
    {
        if (!running)
            return;
        // Cleared first, so that a finish() called from inside step or done returns at once.
        running = false;
        Scheduler::main().cancel(timer);
        if (step)
            step(1.0);
        std::function<void()> finished = std::move(done);
        step = {};
        if (finished)
            finished();
    }
};

Animation Animation::start(QObject* context, int durationMSecs, std::function<void(double)> step,
                           std::function<void()> done)
{
    if (!enabled() || durationMSecs <= 0) {
        if (step)
            step(1.0);
        if (done)
            done();
        return {};
    }
    Animation animation;
    auto state = std::make_shared<State>();
    state->startMSecs = Clock::current().nowMSecs();
    state->durationMSecs = durationMSecs;
    state->step = std::move(step);
    state->done = std::move(done);
    if (state->step)
        state->step(0.0);
    // The scheduled call keeps the animation alive until it ends or its context goes away.
    state->timer = Scheduler::main().every(kFrameMSecs, context, [s = state] {
        if (!s->running)
            return;
        // For a 200 ms animation, 50 ms in gives t = 0.25, which the curve eases to 0.125; from
        // 200 ms on it ends.
        const double t = double(Clock::current().nowMSecs() - s->startMSecs) / s->durationMSecs;
        if (t >= 1.0) {
            s->end();
            return;
        }
        static const QEasingCurve curve(QEasingCurve::InOutQuad);
        if (s->step)
            s->step(curve.valueForProgress(std::max(0.0, t)));
    });
    animation.m_state = state;
    return animation;
}

void Animation::finish()
{
    if (std::shared_ptr<State> s = m_state) {
        // Let go first, so done may start a new animation in this same object without it being
        // cleared afterwards.
        m_state.reset();
        s->end();
    }
}

bool Animation::isRunning() const { return m_state && m_state->running; }

bool Animation::enabled()
{
    if (forced())
        return *forced();
    return !Clock::current().isManual();
}

void Animation::setEnabled(std::optional<bool> enabled) { forced() = enabled; }

} // namespace platform
