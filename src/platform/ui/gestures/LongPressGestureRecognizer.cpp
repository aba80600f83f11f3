/*
 * Recognizes a held press with one scheduler timer. touchBegan() starts it, and if the finger is
 * still down and the state still Possible when it fires, the gesture begins; moves and the release
 * then report Changed and Ended. A release or a long move before that cancels the timer and fails
 * the touch.
 */
#include "platform/ui/gestures/LongPressGestureRecognizer.h"

#include "platform/foundation/Scheduler.h"

namespace platform {

LongPressGestureRecognizer::LongPressGestureRecognizer(QWidget* view)
    : GestureRecognizer(view)
{
}

LongPressGestureRecognizer::~LongPressGestureRecognizer() { reset(); }

void LongPressGestureRecognizer::reset()
{
    if (m_timer)
        Scheduler::main().cancel(m_timer);
    m_timer = 0;
}

void LongPressGestureRecognizer::touchBegan(QPoint at)
{
    m_start = at;
    setLocation(at);
    m_timer = Scheduler::main().after(qint64(m_seconds * 1000), this, [this] {
        // Zero means no timer is pending, so a later reset() does not cancel one that has already
        // fired.
        m_timer = 0;
        if (isTouching() && state() == GestureState::Possible)
            setState(GestureState::Began);
    });
}

void LongPressGestureRecognizer::touchMoved(QPoint at)
{
    if (state() == GestureState::Began || state() == GestureState::Changed) {
        setLocation(at);
        setState(GestureState::Changed);
        return;
    }
    // The distance is the sum of both axes: 6 across and 5 down make 11 and fail, while exactly 10
    // still holds. Once begun, the press may move any distance.
    if (state() == GestureState::Possible && (at - m_start).manhattanLength() > allowableMovement) {
        reset();
        setState(GestureState::Failed);
    }
}

void LongPressGestureRecognizer::touchEnded(QPoint at)
{
    reset();
    if (state() == GestureState::Began || state() == GestureState::Changed) {
        setLocation(at);
        setState(GestureState::Ended);
    } else if (state() == GestureState::Possible) {
        setState(GestureState::Failed);
    }
}

} // namespace platform
