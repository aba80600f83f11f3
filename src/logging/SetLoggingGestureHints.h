#pragma once

#include "platform/ui/gestures/GestureHint.h"

// The set-logging screen's one-time gesture hints: swipe left, swipe right, rotate to landscape.
// Each shows once (its flag in "kTippsDictionary" is then YES) and never on a tablet.
class SetLoggingGestureHints
{
public:
    // The swipe hints are for the Workouts tab only; false when nothing was shown.
    static bool tippSwipeLeft(bool inWorkoutsTab);
    static bool tippSwipeRight(bool inWorkoutsTab);
    static bool tippSwipeRotate();

private:
    static bool showOnce(platform::GestureHintKind kind, const char* flag);
};
