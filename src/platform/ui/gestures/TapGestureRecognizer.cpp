/*
 * Counts taps over several touches. Each release is checked for distance, time and place; a good
 * one raises m_taps, a bad one or a long pause before the next press starts the count over.
 */
#include "platform/ui/gestures/TapGestureRecognizer.h"

#include "platform/foundation/Clock.h"

namespace platform {

void TapGestureRecognizer::touchBegan(QPoint at)
{
    const qint64 now = Clock::current().nowMSecs();
    if (m_taps > 0 && now - m_lastReleaseMSecs > maximumGapMSecs)
        m_taps = 0;
    m_start = at;
    m_pressMSecs = now;
    m_failed = false;
    setLocation(at);
}

void TapGestureRecognizer::touchMoved(QPoint at)
{
    // The failure sticks for this touch, even if the finger returns to its start.
    if ((at - m_start).manhattanLength() > allowableMovement)
        m_failed = true;
}

void TapGestureRecognizer::touchEnded(QPoint at)
{
    const qint64 now = Clock::current().nowMSecs();
    const bool inside = view() && view()->rect().contains(at);
    if (m_failed || !inside || (at - m_start).manhattanLength() > allowableMovement || now - m_pressMSecs > maximumPressMSecs) {
        m_taps = 0;
        setState(GestureState::Failed);
        return;
    }
    m_lastReleaseMSecs = now;
    // With two taps required, the first release just counts and leaves the state at Possible.
    if (++m_taps < m_required)
        return;
    m_taps = 0;
    setState(GestureState::Ended);
}

} // namespace platform
