/*
 * Shows a gesture hint the first time it is asked for and records that in the user defaults. The
 * three public methods pick the hint and its flag, and showOnce() decides, presents and stores.
 * The result tells the caller whether a hint was shown.
 */
#include "logging/SetLoggingGestureHints.h"

#include "core/shell/GestureHints.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"

using namespace platform;

bool SetLoggingGestureHints::showOnce(GestureHintKind kind, const char* flag)
{
    if (Device::current().isPad())
        return false;
    UserDefaults& defaults = UserDefaults::standard();
    const QString dictionaryKey = QLatin1String(kTippsDictionary);
    // The whole dictionary is read, extended and written back, so the flags of other hints
    // survive.
    QVariantMap flags = defaults.dictionaryForKey(dictionaryKey);
    const QString key = QLatin1String(flag);
    if (flags.value(key).toBool())
        return false;
    GestureHint::present({kind}, key);
    flags.insert(key, true);
    defaults.setObject(dictionaryKey, flags);
    defaults.synchronize();
    return true;
}

bool SetLoggingGestureHints::tippSwipeLeft(bool inWorkoutsTab)
{
    // The tab is tested first: outside the Workouts tab showOnce() does not run and the hint is
    // not used up.
    return inWorkoutsTab && showOnce(GestureHintKind::SwipeLeft, kGestureSwipeLeft);
}

bool SetLoggingGestureHints::tippSwipeRight(bool inWorkoutsTab)
{
    return inWorkoutsTab && showOnce(GestureHintKind::SwipeRight, kGestureSwipeRight);
}

bool SetLoggingGestureHints::tippSwipeRotate() { return showOnce(GestureHintKind::RotateToLandscape, kGestureRotateLandscape); }
