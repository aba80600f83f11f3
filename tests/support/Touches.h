#pragma once

#include "platform/foundation/Clock.h"
#include "platform/ui/gestures/SwipeGestureRecognizer.h"

#include <QPoint>

class QWidget;

namespace tolvane::test {

// Touches as a finger makes them, given as mouse events to whatever is drawn at a point of a
// widget; a press's moves and release go where the press went, as with a real pointer grab.
void touchPress(QWidget* widget, QPoint at);
void touchMove(QPoint at); // in the widget of the press
void touchRelease(QPoint at);
// A swipe of some distance from the middle of a widget, in a few moves.
void touchSwipe(QWidget* widget, platform::SwipeDirection direction, int distance = 120);
// A press held for a time on the platform clock, then let go.
void touchLongPress(platform::ManualClock& clock, QWidget* widget, QPoint at, qint64 msecs = 600);

} // namespace tolvane::test
