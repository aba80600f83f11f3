#include "SetLoggingScreenTest.h"

#include "core/RunState.h"
#include "core/widgets/PKHPickerContainerView.h"
#include "logging/CircularTimer.h"
#include "logging/RestCountdown.h"
#include "logging/RestTimerController.h"
#include "logging/WorkoutStopwatchController.h"

#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/SystemSound.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/presentation/PopoverController.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace platform;

// The rest timer of the set-logging screen in the launched program: the picker, the rest with its
// ring, its end in front and in the background, and a rest that outlives its screen.
class RestTimerTest : public SetLoggingScreenTest
{
protected:
    // A screen with the stopwatch started, so that the timer button is in the row.
    ExerciseAddLogViewController* openWithStopwatch(qsizetype row = kFirstEntry)
    {
        ExerciseAddLogViewController* screen = openEntry(row);
        if (screen && !screen->stopwatch()->isActive()) {
            EXPECT_TRUE(screen->workoutStartButton()->tap());
        }
        return screen;
    }
    static PickerView* picker(ExerciseAddLogViewController* screen)
    {
        PKHPickerContainerView* container = screen->restTimer()->pickerContainer();
        return container ? container->pickerView() : nullptr;
    }
    // A rest of the stored length, as the user starts it: the timer button, then the picker's Start.
    static void startRest(ExerciseAddLogViewController* screen, int row)
    {
        ASSERT_TRUE(screen->timerButton()->tap());
        ASSERT_NE(picker(screen), nullptr);
        ASSERT_TRUE(picker(screen)->pickRow(row, 0));
        ASSERT_TRUE(screen->restTimer()->pickerContainer()->doneButton()->tap());
    }
    // "MyNumberKey" as the extension reads it: from the suite's file.
    static QVariant publishedNumber()
    {
        QFile file(UserDefaults::suite(RestCountdown::kTimerExtensionSuite).filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value(RestCountdown::kNumberKey).toVariant();
    }
    static QString ringText(ExerciseAddLogViewController* screen)
    {
        CircularTimer* ring = screen->restTimer()->ring();
        return ring ? ring->shownText() : QStringLiteral("(no ring)");
    }
    // Plays are recorded on the main thread's queue.
    int beeps()
    {
        flush();
        return int(SystemSound::recordedPlays().size());
    }
};

// The picker opens at "TimerRow"; a length chosen and then cancelled is the next rest's, while
// the picker opens again at the row of the last Start.
TEST_F(RestTimerTest, ThePickerOpensAtTheLastStartsRowAndKeepsALengthChosenBeforeCancel)
{
    ASSERT_NE(launch(), nullptr);
    ExerciseAddLogViewController* screen = openWithStopwatch();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->timerButton()->isVisible()) << "the timer button is in the row with the stopwatch";

    ASSERT_TRUE(screen->timerButton()->tap());
    PKHPickerContainerView* container = screen->restTimer()->pickerContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->isVisible());
    EXPECT_EQ(container->geometry(), container->OnScreen());
    EXPECT_EQ(container->parentView(), window().rootViewController()->view()) << "over the tab bar on a phone";
    EXPECT_EQ(picker(screen)->numberOfRowsInComponent(0), 20);
    EXPECT_EQ(picker(screen)->selectedRowInComponent(0), 1) << "30 s at the first start";
    const QList<QPair<int, QString>> rows {{0, "15 Sec"}, {1, "30 Sec"}, {3, "60 Sec - 1 Min."},
                                           {18, "285 Sec"}, {19, "300 Sec - 5 Min."}};
    for (const auto& [row, text] : rows)
        EXPECT_EQ(picker(screen)->textForRow(row, 0), text) << row;
    EXPECT_EQ(container->doneButton()->title(), "START");
    screenshot("rest-phone-picker");

    // 90 s chosen, then Cancel: stored at once, but not the row.
    ASSERT_TRUE(picker(screen)->pickRow(5, 0));
    EXPECT_EQ(UserDefaults::standard().integerForKey("TimerSeconds"), 90);
    EXPECT_FALSE(UserDefaults::standard().hasUnsynchronizedChanges());
    ASSERT_TRUE(container->cancelButton()->tap());
    flush();
    EXPECT_EQ(screen->restTimer()->pickerContainer(), nullptr);
    EXPECT_FALSE(RestCountdown::isActive());
    EXPECT_EQ(UserDefaults::standard().integerForKey("TimerRow"), 1);

    // The picker reopens at the last Start's row; Start without a move gives the 90 s chosen before.
    ASSERT_TRUE(screen->timerButton()->tap());
    ASSERT_NE(picker(screen), nullptr);
    EXPECT_EQ(picker(screen)->selectedRowInComponent(0), 1);
    ASSERT_TRUE(screen->restTimer()->pickerContainer()->doneButton()->tap());
    flush();
    EXPECT_EQ(screen->restTimer()->pickerContainer(), nullptr);
    EXPECT_EQ(RunState::current()->timerSeconds(), 90);
    clock().advance(100);
    EXPECT_EQ(ringText(screen), "90");
    EXPECT_EQ(UserDefaults::standard().integerForKey("TimerRow"), 1);
    EXPECT_EQ(UserDefaults::standard().integerForKey("TimerSeconds"), 30) << "the Start's row is stored";

    // Stopped, then a Start on row 5: the picker reopens there.
    ASSERT_TRUE(screen->timerButton()->tap());
    EXPECT_FALSE(RestCountdown::isActive());
    startRest(screen, 5);
    ASSERT_TRUE(screen->timerButton()->tap());
    ASSERT_TRUE(screen->timerButton()->tap());
    ASSERT_NE(picker(screen), nullptr);
    EXPECT_EQ(picker(screen)->selectedRowInComponent(0), 5);
}

// In front: 15 s shows 15, ends 14 to 15 s after Start with one beep of its own; the notification,
// due a little later, is neither shown nor heard. "MyNumberKey" is 22 at the start and the stop and
// the seconds left in between, in the suite's file.
TEST_F(RestTimerTest, ARestInFrontShowsItsSecondsAndEndsWithOneBeepAndASilentNotification)
{
    ASSERT_NE(launch(), nullptr);
    ExerciseAddLogViewController* screen = openWithStopwatch();
    ASSERT_NE(screen, nullptr);
    const QDateTime start = clock().now();
    startRest(screen, 0);
    EXPECT_EQ(publishedNumber(), 22);
    EXPECT_FALSE(screen->restTimer()->isIconShown());
    ASSERT_NE(screen->restTimer()->ring(), nullptr);
    EXPECT_EQ(ringText(screen), "15");

    clock().advance(100); // the first tick
    EXPECT_TRUE(RestCountdown::isRunning());
    const QList<LocalNotification> pending = LocalNotificationCenter::shared().scheduledLocalNotifications();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].fireDate, start.addMSecs(15100));
    EXPECT_EQ(pending[0].alertBody, "Timer Done");
    EXPECT_EQ(pending[0].soundName, "beepbeep3.m4a");
    EXPECT_EQ(ringText(screen), "15");
    EXPECT_EQ(publishedNumber(), 15);
    screenshot("rest-phone-ring");

    clock().advance(5000);
    EXPECT_EQ(ringText(screen), "10");
    EXPECT_EQ(publishedNumber(), 10);
    EXPECT_EQ(screen->restTimer()->ring()->accessibleName(), "Stop the rest, 10 seconds left");

    qint64 ended = 0;
    while (RestCountdown::isActive() && start.msecsTo(clock().now()) < 20000)
        clock().advance(100);
    ended = start.msecsTo(clock().now());
    EXPECT_GE(ended, 14000);
    EXPECT_LE(ended, 15000);
    flush();
    EXPECT_EQ(screen->restTimer()->ring(), nullptr);
    EXPECT_TRUE(screen->restTimer()->isIconShown());
    EXPECT_EQ(screen->timerButton()->imageName(), "timer-orange");
    ASSERT_EQ(beeps(), 1);
    EXPECT_EQ(SystemSound::recordedPlays()[0].name, "beepbeep3.m4a");
    EXPECT_TRUE(SystemSound::recordedPlays()[0].alert);
    EXPECT_EQ(publishedNumber(), 1) << "the last number stays";

    clock().advance(2000);
    const auto deliveries = LocalNotificationCenter::shared().deliveries();
    ASSERT_EQ(deliveries.size(), 1);
    EXPECT_FALSE(deliveries[0].inBackground);
    EXPECT_FALSE(deliveries[0].shown);
    EXPECT_FALSE(deliveries[0].soundPlayed);
    EXPECT_EQ(beeps(), 1);

    // A stop writes 22 again.
    startRest(screen, 0);
    clock().advance(1000);
    EXPECT_EQ(publishedNumber(), 14);
    ASSERT_TRUE(screen->timerButton()->tap());
    EXPECT_EQ(publishedNumber(), 22);
}

// Minimised, the rest's notification is shown and heard at its time; back in front the ring goes
// without a beep. A return before the end shows the right seconds at once.
TEST_F(RestTimerTest, InTheBackgroundTheNotificationSoundsAndTheReturnShowsTheRightSeconds)
{
    ASSERT_NE(launch(), nullptr);
    ExerciseAddLogViewController* screen = openWithStopwatch();
    ASSERT_NE(screen, nullptr);

    // Back before the end.
    startRest(screen, 3); // 60 s
    clock().advance(100);
    app().enterBackground();
    clock().advance(20000);
    EXPECT_EQ(ringText(screen), "60") << "no ticks while in the background";
    app().returnToForeground();
    EXPECT_EQ(ringText(screen), "40");
    EXPECT_EQ(publishedNumber(), 40);
    ASSERT_TRUE(screen->timerButton()->tap()); // stop
    EXPECT_TRUE(LocalNotificationCenter::shared().scheduledLocalNotifications().isEmpty());

    // Away past the end.
    const QDateTime start = clock().now();
    startRest(screen, 0);
    clock().advance(100);
    app().enterBackground();
    clock().advance(30000);
    const auto deliveries = LocalNotificationCenter::shared().deliveries();
    ASSERT_EQ(deliveries.size(), 1);
    EXPECT_TRUE(deliveries[0].inBackground);
    EXPECT_TRUE(deliveries[0].shown);
    EXPECT_TRUE(deliveries[0].soundPlayed);
    EXPECT_EQ(deliveries[0].at, start.addMSecs(15100));
    EXPECT_EQ(beeps(), 1) << "the notification's sound";
    app().returnToForeground();
    flush();
    EXPECT_FALSE(RestCountdown::isActive());
    EXPECT_EQ(screen->restTimer()->ring(), nullptr);
    EXPECT_TRUE(screen->restTimer()->isIconShown());
    EXPECT_EQ(beeps(), 1) << "no beep of its own after time away";
}

// The timer button during a rest stops it; autostart leaves a running rest alone and starts one
// when none runs; a ring replaced while waiting never fires.
TEST_F(RestTimerTest, TheTimerButtonStopsARestAndAutostartStartsOnlyWhenIdle)
{
    ASSERT_NE(launch(), nullptr);
    ExerciseAddLogViewController* screen = openWithStopwatch();
    ASSERT_NE(screen, nullptr);
    startRest(screen, 0);
    clock().advance(3000);
    ASSERT_FALSE(LocalNotificationCenter::shared().scheduledLocalNotifications().isEmpty());
    ASSERT_TRUE(screen->timerButton()->tap());
    EXPECT_EQ(screen->restTimer()->pickerContainer(), nullptr) << "no picker";
    EXPECT_FALSE(RestCountdown::isActive());
    EXPECT_TRUE(LocalNotificationCenter::shared().scheduledLocalNotifications().isEmpty());
    EXPECT_TRUE(screen->restTimer()->isIconShown());
    EXPECT_EQ(publishedNumber(), 22);
    flush();
    EXPECT_EQ(screen->restTimer()->ring(), nullptr);

    UserDefaults::standard().setBool("TimerAutostart", true);
    UserDefaults::standard().setInteger("TimerSeconds", 30);
    add(screen, "20", "10");
    ASSERT_TRUE(RestCountdown::isActive());
    clock().advance(4000);
    const QDateTime end = RunState::current()->restEndDate();
    add(screen, "20", "9");
    EXPECT_EQ(RunState::current()->restEndDate(), end) << "the running rest goes on";
    EXPECT_EQ(ringText(screen), "26");

    // A tap on the ring stops the rest too.
    ASSERT_NE(screen->restTimer()->ring(), nullptr);
    click(screen->restTimer()->ring(), QPoint(19, 19));
    EXPECT_FALSE(RestCountdown::isActive());
    add(screen, "20", "8");
    EXPECT_TRUE(RestCountdown::isActive()) << "idle: the Add starts one";

    // Replaced before its first tick: the waiting rest's ring and tick never fire.
    QPointer<CircularTimer> waiting = screen->restTimer()->ring();
    ASSERT_TRUE(screen->timerButton()->tap()); // stop
    add(screen, "20", "7");
    waiting = screen->restTimer()->ring();
    ASSERT_FALSE(RestCountdown::isRunning());
    clock().advance(50);
    add(screen, "20", "6"); // still waiting: replaced
    flush();
    EXPECT_TRUE(waiting.isNull());
    clock().advance(40000);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(LocalNotificationCenter::shared().deliveries().size(), 1);
}

// A rest outlives its screen: popped during the rest, another exercise's screen shows the ring on
// its timer button, and the end shows the icon on every open screen, with one beep.
TEST_F(RestTimerTest, ARestOutlivesItsScreenAndItsEndShowsTheIconEverywhere)
{
    ASSERT_NE(launch(), nullptr);
    QPointer<ExerciseAddLogViewController> first = openWithStopwatch();
    ASSERT_NE(first, nullptr);
    startRest(first, 1); // 30 s
    clock().advance(2000);
    ASSERT_TRUE(tapBackButton());
    flush();
    ASSERT_TRUE(first.isNull());

    clock().advance(3000);
    ExerciseAddLogViewController* second = openEntry(kFirstEntry + 1);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->exerciseName(), kExercise);
    EXPECT_TRUE(second->stopwatch()->isActive()) << "the stopwatch goes on, too";
    ASSERT_NE(second->restTimer()->ring(), nullptr);
    EXPECT_FALSE(second->restTimer()->isIconShown());
    clock().advance(100);
    EXPECT_EQ(ringText(second), "25");
    screenshot("rest-phone-second-screen");

    // Pushed over the second one, which stays open below it.
    auto* third = ExerciseAddLogViewController::forWorkoutRows(kWorkout, sampleRows(), kFirstEntry + 2,
                                                               LocalWallClock::now());
    ExerciseAddLogViewController::show(third, second, {}, nullptr, {});
    flush();
    ASSERT_EQ(window().topViewController(), third);
    ASSERT_NE(third->restTimer()->ring(), nullptr);

    clock().advance(30000);
    flush();
    for (ExerciseAddLogViewController* screen : {second, third}) {
        EXPECT_EQ(screen->restTimer()->ring(), nullptr);
        EXPECT_TRUE(screen->restTimer()->isIconShown());
    }
    EXPECT_EQ(beeps(), 1);

    // A stop on a later screen shows the icon of every screen at once.
    startRest(third, 0);
    clock().advance(1000);
    ASSERT_FALSE(second->restTimer()->isIconShown());
    click(third->restTimer()->ring(), QPoint(19, 19));
    EXPECT_TRUE(second->restTimer()->isIconShown());
    EXPECT_TRUE(third->restTimer()->isIconShown());
}

// On a tablet the picker sits in the screen's popover.
TEST_F(RestTimerTest, OnATabletThePickerAndTheRingAreInThePopover)
{
    ASSERT_NE(launch("tablet"), nullptr);
    ExerciseAddLogViewController* screen = openWithStopwatch();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->timerButton()->tap());
    ASSERT_NE(screen->restTimer()->pickerContainer(), nullptr);
    EXPECT_EQ(screen->restTimer()->pickerContainer()->parentView(), screen->view());
    screenshot("rest-tablet-picker");
    ASSERT_TRUE(screen->restTimer()->pickerContainer()->doneButton()->tap());
    flush();
    clock().advance(1000);
    EXPECT_EQ(ringText(screen), "29");
    screenshot("rest-tablet-ring");
}
