/*
 * Judges a drag by distance, straightness and time from the press. Each move and the release go
 * through test(), which settles a touch at most once; m_done then blocks further tests until the
 * next press.
 */
#include "platform/ui/gestures/SwipeGestureRecognizer.h"

#include "platform/foundation/Clock.h"

namespace platform {

SwipeGestureRecognizer::SwipeGestureRecognizer(QWidget* view, SwipeDirections directions)
    : GestureRecognizer(view)
    , m_directions(directions)
{
}

void SwipeGestureRecognizer::touchBegan(QPoint at)
{
    m_start = at;
    m_pressMSecs = Clock::current().nowMSecs();
    m_done = false;
    setLocation(at);
}

void SwipeGestureRecognizer::touchMoved(QPoint at) { test(at); }

void SwipeGestureRecognizer::touchEnded(QPoint at)
{
    test(at);
    if (!m_done)
        setState(GestureState::Failed);
}

void SwipeGestureRecognizer::test(QPoint at)
{
    if (m_done)
        return;
    if (Clock::current().nowMSecs() - m_pressMSecs > maximumMSecs) {
        m_done = true;
        setState(GestureState::Failed);
        return;
    }
    const QPoint d = at - m_start;
    const bool across = std::abs(d.x()) >= std::abs(d.y());
    const int along = across ? std::abs(d.x()) : std::abs(d.y());
    const int aside = across ? std::abs(d.y()) : std::abs(d.x());
    // The sideways part may be at most half of the main one: 60 across and 25 down pass, 60 and 35
    // do not. Returning without a verdict lets a later move still qualify.
    if (along < minimumDistance || aside * 2 > along)
        return;
    const SwipeDirection direction = across ? (d.x() > 0 ? SwipeDirection::Right : SwipeDirection::Left)
                                            : (d.y() > 0 ? SwipeDirection::Down : SwipeDirection::Up);
    m_done = true;
    // A swipe in a direction not asked for uses up the touch, so turning back cannot be
    // recognized.
    if (!m_directions.testFlag(direction)) {
        setState(GestureState::Failed);
        return;
    }
    // Stored before setState(), since receivers of action() may read recognizedDirection().
    m_recognized = direction;
    setState(GestureState::Ended);
}

} // namespace platform
