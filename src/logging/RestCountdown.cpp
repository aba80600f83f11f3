/*
 * Runs a single rest whose state lives in the current RunState, where a valid end date is what
 * makes it active. Starting stores the length and end date and arms a repeating tick; the first
 * tick inside the window schedules the notification, and that tick and the later ones publish the
 * seconds left until the rest finishes or is stopped. The tick id is shared, so one tick at most
 * is armed.
 */
#include "logging/RestCountdown.h"

#include "core/RunState.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/SystemSound.h"

#include <cmath>

using namespace platform;

const QString RestCountdown::kHideTimerImageNotification = QStringLiteral("HideTimerImage");
const QString RestCountdown::kShowTimerImageNotification = QStringLiteral("ShowTimerImage");
const QString RestCountdown::kTimerExtensionSuite = QStringLiteral("group.tolvaneproTimerExtension");
const QString RestCountdown::kNumberKey = QStringLiteral("MyNumberKey");

namespace {

// The one tick of the rest under way (none while idle).
Scheduler::TimerId& restTick()
{
    static Scheduler::TimerId id = 0;
    return id;
}

void cancelTick()
{
    Scheduler::main().cancel(restTick());
    restTick() = 0;
}

QDateTime wholeSecondsNow()
{
    // Drops the fraction of a second, so the window checks in tick change their result only on
    // whole seconds.
    return QDateTime::fromSecsSinceEpoch(Clock::current().now().toSecsSinceEpoch(), QTimeZone::utc());
}

} // namespace

bool RestCountdown::isActive()
{
    const RunState* state = RunState::current();
    return state && state->restEndDate().isValid();
}

bool RestCountdown::isRunning() { return isActive() && RunState::current()->restStarted(); }

QDateTime RestCountdown::initialDate()
{
    const RunState* state = RunState::current();
    if (!isActive())
        return {};
    // The extra second lets the first tick through: a 60 second rest begun at 12:00:00.4 opens its
    // window at 11:59:59.4, before the truncated now of 12:00:00.
    return state->restEndDate().addSecs(-state->timerSeconds() - 1);
}

QDateTime RestCountdown::finalDate()
{
    return isActive() ? RunState::current()->restEndDate().addSecs(-1) : QDateTime();
}

void RestCountdown::start(qint64 seconds)
{
    RunState* state = RunState::current();
    if (!state)
        return;
    cancelTick();
    state->setTimerSeconds(seconds);
    state->setRestEndDate(Clock::current().now().addSecs(seconds));
    // Makes the next tick count as the first one, which schedules a notification for the new
    // length.
    state->setRestStarted(false);
    restTick() = Scheduler::main().every(kTickMSecs, nullptr, [] { tick(); });
}

void RestCountdown::stop()
{
    // Read before the end date is cleared, since isActive depends on it; a stop while idle then
    // posts nothing.
    const bool wasActive = isActive();
    cancelTick();
    if (RunState* state = RunState::current()) {
        state->setRestEndDate({});
        state->setRestStarted(false);
    }
    if (!LocalNotificationCenter::shared().scheduledLocalNotifications().isEmpty())
        LocalNotificationCenter::shared().cancelAllLocalNotifications();
    if (wasActive)
        NotificationCenter::defaultCenter().post(kShowTimerImageNotification);
}

void RestCountdown::tick()
{
    RunState* state = RunState::current();
    if (!state || !state->restEndDate().isValid()) {
        cancelTick(); // the run that started it is gone
        return;
    }
    const QDateTime now = wholeSecondsNow();
    // Checked before the start branch, so a rest that ran out between ticks ends without
    // scheduling anything. An end at 12:01:00.4 gives a final date of 12:00:59.4, first reached
    // when the truncated clock shows 12:01:00.
    if (finalDate() <= now) {
        finish();
        return;
    }
    if (!(initialDate() < now))
        return; // a window that begins later
    if (!state->restStarted()) {
        state->setRestStarted(true);
        LocalNotificationCenter& center = LocalNotificationCenter::shared();
        if (!center.scheduledLocalNotifications().isEmpty())
            center.cancelAllLocalNotifications();
        LocalNotification done;
        // Counts the full length from this tick, so the notification falls due after finish would
        // normally run and is still pending there.
        done.fireDate = Clock::current().now().addSecs(state->timerSeconds());
        done.soundName = QStringLiteral("beepbeep3.m4a");
        done.alertBody = uiText("Timer Done", "Timer Done");
        center.scheduleLocalNotification(done);
    }
    const double left = double(Clock::current().now().msecsTo(state->restEndDate())) / 1000.0;
    publishNumber(QString::asprintf("%.0f", left).toLongLong());
    NotificationCenter::defaultCenter().post(kHideTimerImageNotification);
}

void RestCountdown::finish()
{
    cancelTick();
    RunState* state = RunState::current();
    // Used without a null check because tick, the only caller, has already made one. The date is
    // cleared before the post below so that observers find the rest inactive.
    state->setRestEndDate({});
    state->setRestStarted(false);
    // Still pending: the program is in front, where the notification is neither shown nor heard.
    if (!LocalNotificationCenter::shared().scheduledLocalNotifications().isEmpty())
        SystemSound(QStringLiteral("beepbeep3"), QStringLiteral("m4a")).playAlert();
    NotificationCenter::defaultCenter().post(kShowTimerImageNotification);
}

void RestCountdown::publishNumber(qint64 number)
{
    UserDefaults& suite = UserDefaults::suite(kTimerExtensionSuite);
    if (suite.hasObjectForKey(kNumberKey) && suite.integerForKey(kNumberKey) == number)
        return;
    suite.setInteger(kNumberKey, number);
    suite.synchronize();
}
