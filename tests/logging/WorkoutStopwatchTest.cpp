/*
 * Drives the set-logging screen through its stopwatch: the tests open an exercise entry, tap
 * Start, move the test clock by hand and compare the button row, the durations in LOG and the
 * workouts in the health store. Expected times are sums of those clock steps, so every advance
 * counts towards a later figure. Stopping goes through an alert, which stopAnswering() checks and
 * answers. Health results arrive by callback, so the reading helpers settle before they return.
 * Counting state is also read from RunState, which outlives a screen, and the reopening test
 * depends on that.
 */
#include "SetLoggingScreenTest.h"

#include "core/RunState.h"
#include "core/widgets/ZVScale.h"
#include "logging/SetDuration.h"
#include "logging/WorkoutStopwatchController.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/services/HealthStore.h"
#include "platform/ui/controls/StopwatchLabel.h"
#include "platform/ui/presentation/PopoverController.h"

using namespace platform;
using tolvane::test::tableRows;

// The workout stopwatch of the set-logging screen in the launched program, with a health store
// that answers yes: the sets' durations, the pause, the stop with its workout.
class WorkoutStopwatchTest : public SetLoggingScreenTest
{
protected:
    // The base runs first, since the health settings are laid over what it prepares. Each health
    // type gets a yes for both values of the middle flag, so no query or save in these tests meets
    // a refusal.
    void SetUp() override
    {
        SetLoggingScreenTest::SetUp();
        PlatformSettings::setValueForTesting("health/available", true);
        for (platform::HealthType type : allHealthTypes()) {
            HealthStore::setAuthorizationForTesting(type, true, true);
            HealthStore::setAuthorizationForTesting(type, false, true);
        }
    }

    // The two defaults are written after the launch and before the entry opens, so the screen
    // finds them from its first moment. A failed launch gives nullptr, which callers must assert
    // on before they touch the screen.
    ExerciseAddLogViewController* openWithCalories()
    {
        if (!launch())
            return nullptr;
        UserDefaults& defaults = UserDefaults::standard();
        defaults.setBool("settingCalories", true);
        // The weight is kept as text. The calorie figures expected in the first test are worked
        // out from these 75 kg.
        defaults.setString("lastWeight", "75");
        return openEntry();
    }

    // Asks for the workouts from a day before to a day after the test clock, wide enough for
    // everything a test here records.
    QList<HealthWorkout> storedWorkouts()
    {
        // A save begun by the stop may still be under way; settling first lets it land before the
        // query looks.
        settle();
        QList<HealthWorkout> found;
        HealthStore().executeWorkoutQuery(
            clock().now().addDays(-1), clock().now().addDays(1),
            [&](const QList<HealthWorkout>& w, const std::optional<ServiceError>&) { found = w; });
        // The callback writes into the local list by reference, so its answer has to arrive before
        // this function returns.
        settle();
        return found;
    }
    // Does not settle before asking, unlike storedWorkouts(); the tests call it after that helper,
    // when the saves are already through.
    QList<platform::HealthSample> energySamples()
    {
        QList<platform::HealthSample> found;
        const auto take = [&](const QList<platform::HealthSample>& s, qint64, const std::optional<ServiceError>&) {
            found = s;
        };
        HealthStore().executeAnchoredQuery(platform::HealthType::ActiveEnergyBurned, 0, 0, take);
        settle();
        return found;
    }
    // Ordered by log_id, so the texts come in the order in which the sets were stored and can be
    // compared position by position.
    QStringList storedDurations()
    {
        QStringList out;
        for (const QStringList& row :
             tableRows("SELECT workout_time FROM LOG WHERE exercise_name = ? ORDER BY log_id", {kExercise}))
            out << row[0];
        return out;
    }
    // False means that the tap or the answer did not work. A wrong title or wrong buttons fail the
    // test but still let the alert be answered, so no open alert blocks the steps that follow.
    bool stopAnswering(ExerciseAddLogViewController* screen, const QString& answer)
    {
        if (!screen->stopButton()->tap())
            return false;
        EXPECT_EQ(window().alerts().visibleTitle(), "Stop timer?");
        EXPECT_EQ(window().alerts().visibleButtonTitles(), (QStringList {"Cancel", "OK"}));
        const bool answered = answerAlert(answer);
        flush();
        return answered;
    }
};

// Sets at 0:40 and 1:55, a 60 s pause, a set at 2:25 of counted time: each set takes the time since
// the one before, the pause counts in none. Cancel keeps it; Ok stores one workout from the start to
// the stop, pause included, with its energy sample under its own uuid.
TEST_F(WorkoutStopwatchTest, SetsTakeTheCountedTimeAndTheStopSavesOneWorkoutWithItsEnergy)
{
    ExerciseAddLogViewController* screen = openWithCalories();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->workoutStartButton()->title(), "START");
    EXPECT_TRUE(screen->dateButton()->isVisible());
    EXPECT_FALSE(screen->pauseButton()->isVisible()) << "out of the row until the stopwatch runs";
    screenshot("stopwatch-phone-idle");

    // Taken before the tap with no clock step between, so the workout's start date must equal it
    // exactly.
    const QDateTime start = clock().now();
    ASSERT_TRUE(screen->workoutStartButton()->tap());
    WorkoutStopwatchController* stopwatch = screen->stopwatch();
    EXPECT_TRUE(stopwatch->isActive());
    EXPECT_TRUE(stopwatch->isCounting());
    // The saved time is what the next set's duration is measured from. Zero here makes the first
    // set's duration the full 40 s since the start.
    EXPECT_EQ(UserDefaults::standard().stringForKey(SetDuration::kSavedTimeKey), "00:00:00");
    EXPECT_EQ(screen->workoutStartButton()->title().trimmed(), "");
    EXPECT_TRUE(stopwatch->label()->isVisible());
    // The label is a child of the start button and takes the place of its title, which is why the
    // title is blank while the stopwatch runs.
    EXPECT_EQ(stopwatch->label()->parentWidget(), screen->workoutStartButton());
    EXPECT_FALSE(screen->dateButton()->isVisible());
    EXPECT_TRUE(screen->pauseButton()->isVisible());
    EXPECT_EQ(screen->pauseButton()->imageName(), "pause");
    EXPECT_LT(screen->dateButton()->geometry().right(), 0) << "moved out to the left";

    clock().advanceSeconds(40);
    add(screen, "20", "10");
    // 40 + 75 = 115 s gives 00:01:55 on the label, while the second set takes only the 75 s since
    // the first, 00:01:15.
    clock().advanceSeconds(75);
    add(screen, "20", "9");
    EXPECT_EQ(stopwatch->label()->text(), "00:01:55");

    // Start while active changes nothing.
    const StopwatchCount before = RunState::current()->workoutStopwatch();
    const double calories = RunState::current()->HKworkoutCaloriesDouble();
    ASSERT_TRUE(screen->workoutStartButton()->tap());
    EXPECT_EQ(RunState::current()->workoutStopwatch(), before);
    EXPECT_EQ(RunState::current()->HKworkoutCaloriesDouble(), calories);

    // Paused is still active: isCounting() drops while isActive() stays, and the button changes
    // its picture to offer the way back.
    ASSERT_TRUE(screen->pauseButton()->tap());
    EXPECT_FALSE(stopwatch->isCounting());
    EXPECT_TRUE(stopwatch->isActive());
    EXPECT_EQ(screen->pauseButton()->imageName(), "play");
    clock().advanceSeconds(60);
    EXPECT_EQ(stopwatch->label()->text(), "00:01:55");
    ASSERT_TRUE(screen->pauseButton()->tap());
    // Counted time goes on from 115 s to 145 s, 00:02:25. The third set gets 145 - 115 = 30 s,
    // with the 60 s of the pause in neither figure.
    clock().advanceSeconds(30);
    add(screen, "20", "8");
    EXPECT_EQ(stopwatch->label()->text(), "00:02:25");
    EXPECT_EQ(storedDurations(), (QStringList {"00:00:40", "00:01:15", "00:00:30"}));
    // 75 kg: 40 s 3 kcal, 75 s 6 kcal (6.25), 30 s 3 kcal (2.5 rounds up).
    EXPECT_DOUBLE_EQ(RunState::current()->HKworkoutCaloriesDouble(), 12);
    screenshot("stopwatch-phone-counting");

    // The first stop is cancelled, so the stopwatch must still count behind the answered alert and
    // nothing may have reached the health store.
    ASSERT_TRUE(stopAnswering(screen, "Cancel"));
    EXPECT_TRUE(stopwatch->isCounting());
    EXPECT_TRUE(storedWorkouts().isEmpty());

    // 40 + 75 + 60 + 30 + 5 = 210 s lie between start and stop. Counted time would be 150 s, so
    // the duration below tells the two apart.
    clock().advanceSeconds(5);
    const QDateTime end = clock().now();
    ASSERT_TRUE(stopAnswering(screen, "OK"));
    EXPECT_FALSE(stopwatch->isActive());
    EXPECT_EQ(screen->workoutStartButton()->title(), "START");
    EXPECT_TRUE(screen->dateButton()->isVisible());
    EXPECT_FALSE(stopwatch->label()->isVisible());
    EXPECT_FALSE(screen->timerButton()->isVisible());

    const QList<HealthWorkout> workouts = storedWorkouts();
    // Stops the test on any other size, because the lines below index the first workout.
    ASSERT_EQ(workouts.size(), 1);
    EXPECT_EQ(workouts[0].activityType, 50);
    EXPECT_EQ(workouts[0].metadata.value(kHealthMetadataBrandName).toString(), "Tolvane");
    EXPECT_EQ(workouts[0].startDate, start);
    EXPECT_EQ(workouts[0].endDate, end);
    EXPECT_EQ(workouts[0].durationSeconds, 210) << "the pause included";
    // The energy is the sum over the sets, so the last 5 s, which belong to no set, add nothing to
    // the 12 kcal.
    EXPECT_EQ(workouts[0].totalEnergyBurned, platform::HealthQuantity(12, platform::HealthUnit::Kilocalorie));
    const QList<platform::HealthSample> samples = energySamples();
    ASSERT_EQ(samples.size(), 1);
    EXPECT_EQ(samples[0].workoutUuid, workouts[0].uuid) << "the sample belongs to the workout";
    EXPECT_EQ(samples[0].startDate, start);
    EXPECT_EQ(samples[0].endDate, end);
    EXPECT_TRUE(ConsoleLog::recentLines().contains("saved workout: 12 kcal with duration 210.000000"));
}

// Energy and its one sample only with calorie counting on and a sum above 0; the next start counts
// from 00:00:00 with the sum at 0.
TEST_F(WorkoutStopwatchTest, EnergyOnlyWithCaloriesOnAndASumAboveZero)
{
    ExerciseAddLogViewController* screen = openWithCalories();
    ASSERT_NE(screen, nullptr);
    const struct
    {
        const char* what;
        bool calories;
        bool addSet;
        bool energy;
    } cases[] = {
        {"calories on, a set", true, true, true},
        {"calories off, a set", false, true, false},
        {"calories on, no set", true, false, false},
    };
    // All rounds share one screen and one health store, so workouts and samples pile up: the
    // sample count is a running total, 1 after each of the three rounds, and the workout checked
    // is the last one.
    int expectedSamples = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting changes under an open screen and has to take effect at this start without a
        // reopening.
        UserDefaults::standard().setBool("settingCalories", c.calories);
        ASSERT_TRUE(screen->workoutStartButton()->tap());
        // From the second round on this shows that the 90 s and the calories of the round before
        // are gone.
        EXPECT_EQ(screen->stopwatch()->text(), "00:00:00");
        EXPECT_EQ(RunState::current()->HKworkoutCaloriesDouble(), 0);
        clock().advanceSeconds(90);
        if (c.addSet)
            add(screen, "20", "10");
        ASSERT_TRUE(stopAnswering(screen, "OK"));
        const QList<HealthWorkout> workouts = storedWorkouts();
        ASSERT_FALSE(workouts.isEmpty());
        // Without energy the workout carries no quantity at all, which is different from a
        // quantity of 0.
        EXPECT_EQ(workouts.last().totalEnergyBurned.has_value(), c.energy);
        expectedSamples += c.energy ? 1 : 0;
        EXPECT_EQ(energySamples().size(), expectedSamples);
    }
}

// The stored set's duration is the one measured at its Add: a second that passes before it is
// stored counts in the next set, not in neither.
TEST_F(WorkoutStopwatchTest, ASecondBetweenMeasuringAndStoringASetCountsInTheNextSet)
{
    ExerciseAddLogViewController* screen = openWithCalories();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->workoutStartButton()->tap());
    clock().advanceSeconds(40);
    // Lets the delay happen at the first insert only; a second delay would blur which set the
    // extra second belongs to.
    bool slow = true;
    DBConnection::setStatementHookForTesting([&](const QString& sql) {
        if (slow && sql.startsWith("INSERT INTO LOG")) {
            slow = false;
            clock().advance(1000); // the store takes a second
        }
        return true;
    });
    add(screen, "20", "10");
    // The hook refers to a local variable, so it is taken out before the test goes on.
    DBConnection::setStatementHookForTesting({});
    // The first set was measured at 40 s although the clock reads 41 s once it is stored. The
    // second then gets 61 - 40 = 21 s, and the two add up to the whole time.
    clock().advanceSeconds(20);
    add(screen, "20", "9");
    EXPECT_EQ(storedDurations(), (QStringList {"00:00:40", "00:00:21"}));
}

// Reopened while the stopwatch counts: the same time in the new screen's start button, the
// active row, the date button out of view; on a tablet as well.
TEST_F(WorkoutStopwatchTest, AReopenedScreenShowsTheSameTimeAndTheActiveRow)
{
    for (const QString profile : {"phone-4.7", "tablet"}) {
        SCOPED_TRACE(profile.toStdString());
        ASSERT_NE(launch(profile), nullptr);
        // The guarded pointer turns null when the screen is destroyed. That proves the second
        // screen takes its time from state kept outside the first.
        QPointer<ExerciseAddLogViewController> first = openEntry();
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(first->workoutStartButton()->tap());
        clock().advanceSeconds(65);
        // On a tablet the entry sits in a popover and is left by dismissing it; on a phone the
        // back button does it.
        if (m_popover) {
            m_popover->dismissPopoverAnimated(false);
        } else {
            ASSERT_TRUE(tapBackButton());
        }
        flush();
        ASSERT_TRUE(first.isNull());
        // These 10 s pass with no screen open: 65 + 10 = 75 s, 00:01:15.
        clock().advanceSeconds(10);

        ExerciseAddLogViewController* again = openEntry();
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->stopwatch()->isActive());
        EXPECT_EQ(again->stopwatch()->label()->text(), "00:01:15");
        EXPECT_TRUE(again->stopwatch()->label()->isVisible());
        EXPECT_FALSE(again->dateButton()->isVisible());
        for (Button* inRow : {again->pauseButton(), again->stopButton(), again->timerButton()})
            EXPECT_TRUE(inRow->isVisible());
        // Positions are design values times the screen's scale, with one unit of tolerance for
        // rounding.
        const double f = ZVScale::factor();
        EXPECT_NEAR(again->workoutStartButton()->x(), 15 * f, 1);
        EXPECT_NEAR(again->timerButton()->x(), 215 * f, 1);
        // One more second has to move the label, so the new screen is following the stopwatch and
        // not only showing the time it found.
        clock().advanceSeconds(1);
        EXPECT_EQ(again->stopwatch()->label()->text(), "00:01:16");
        screenshot(profile == "tablet" ? "stopwatch-tablet-reopened" : "stopwatch-phone-reopened");
        // Stopped before the relaunch, so that the next profile starts with the stopwatch off.
        ASSERT_TRUE(stopAnswering(again, "OK"));
        if (m_popover)
            m_popover->dismissPopoverAnimated(false);
        flush();
        relaunchProgram();
    }
}
