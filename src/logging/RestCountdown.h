#pragma once

#include <QDateTime>
#include <QString>

// The rest under way, apart from any screen: it outlives the set-logging screen that started it.
// Its data is RunState's (the end date, the length in timerSeconds, whether it has started); its
// tenth-of-a-second tick runs on the platform scheduler (held while the program is in the
// background, like every screen's ring). At the first tick it schedules the end-of-rest
// notification; every tick posts "HideTimerImage" and publishes the whole seconds left under
// "MyNumberKey" when they change; the first tick at which the clock's whole seconds reach the end
// less one second ends it: the end-of-rest sound when its notification is still pending (so in
// the foreground, not after time away, when the notification has sounded), then "ShowTimerImage".
// A stop cancels the notification and posts "ShowTimerImage" too, so every screen shows its
// timer icon again. Main thread only; without a RunState (no delegate) no rest runs.
class RestCountdown
{
public:
    static const QString kHideTimerImageNotification; // "HideTimerImage"
    static const QString kShowTimerImageNotification; // "ShowTimerImage"
    static const QString kTimerExtensionSuite;        // "group.tolvaneproTimerExtension"
    static const QString kNumberKey;                  // "MyNumberKey"
    static constexpr qint64 kIdleNumber = 22;         // what "MyNumberKey" holds at every start and stop
    static constexpr qint64 kTickMSecs = 100;

    // Started and not yet over (waiting for its first tick, or running).
    static bool isActive();
    // Its first tick has come.
    static bool isRunning();
    // The window a ring of this rest shows: from a second before its start to a second before its end.
    static QDateTime initialDate();
    static QDateTime finalDate();

    // A rest of `seconds` from now; it replaces one that is waiting or running (whose tick never
    // fires again).
    static void start(qint64 seconds);
    // Ends the rest at once, without a sound.
    static void stop();

    // "MyNumberKey" in the extension's suite, written and synchronised only when it changes.
    static void publishNumber(qint64 number);

private:
    static void tick();
    static void finish();
};
