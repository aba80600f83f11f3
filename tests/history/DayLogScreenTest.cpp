#include "LogsTest.h"

#include "core/graph/GraphController.h"
#include "core/shell/GestureHints.h"
#include "logging/ExerciseAddLogViewController.h"

#include "platform/foundation/Analytics.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/gestures/GestureHint.h"

namespace {

class DayLogScreenTest : public LogsTest
{
protected:
    // The day log pushed from the calendar for a workout of today (or the whole day without one).
    LogExerciseViewController* openDayLog(const QString& workout = {})
    {
        LogCalendarViewController* calendar = showPhoneLogs();
        if (workout.isEmpty()) {
            calendar->titleButton()->tap();
        } else {
            const int row = int(calendar->workoutsFromTableLog().indexOf(workout));
            EXPECT_GE(row, 0);
            EXPECT_TRUE(calendar->tableView()->tapRow({0, row}));
        }
        flush();
        m_calendar = calendar;
        return qobject_cast<LogExerciseViewController*>(calendar->navigationController()->topViewController());
    }

    static QStringList texts(LogExerciseViewController* log, int section, int row)
    {
        return log->tableView()->textsOfRow({section, row});
    }

    LogCalendarViewController* m_calendar = nullptr;
};

TEST_F(DayLogScreenTest, EnergyInKilojoulesShowsPerSetAndInTheTotalAndTheRowsFollowTheSetting)
{
    platform::UserDefaults::standard().setString("UnitCalories", "kj");
    logSet("Bench Press", "Push", "2026-03-02 08:00:00 +0000", "80", "10", "Chest", "00:05:30", "120");
    logSet("Bench Press", "Push", "2026-03-02 08:05:00 +0000", "80", "8", "Chest", "00:10:00", "80", " 2");
    LogExerciseViewController* log = openDayLog("Push");
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(texts(log, 0, 0).contains("501.60 kj"));
    EXPECT_TRUE(texts(log, 0, 1).contains("334.40 kj"));
    EXPECT_TRUE(texts(log, 0, 0).contains(" 5 Min. 30 Sec"));
    EXPECT_EQ(log->totalsText(), "Time: 00:15:30\nCalories: 836.00 kj");
    screenshot("logs-day-log-phone");

    platform::UserDefaults::standard().setBool("settingCalories", false);
    log->reloadTable();
    EXPECT_FALSE(texts(log, 0, 0).contains("501.60 kj"));
    EXPECT_EQ(log->totalsText(), "Time: 00:15:30\nCalories: 836.00 kj");

    // Another day on the same screen: no durations, no energy, no lines; the share button stays.
    logSet("Squat", "Push", "2026-03-03 08:00:00 +0000", "100", "5", "Legs", "00:00:00", "0");
    log->setDateSelected(QDateTime(QDate(2026, 3, 3), QTime(0, 0), QTimeZone::utc()));
    log->reloadTable();
    EXPECT_EQ(log->totalsText(), "\n");
    EXPECT_EQ(texts(log, 0, 0), QStringList {"#1: 100 Kg x 5 reps."});
    EXPECT_NE(log->shareButton(), nullptr);
}

TEST_F(DayLogScreenTest, DurationsAndEnergiesNotInTheirStoredFormShowNothingAndCountNothing)
{
    logSet("Bench Press", "Push", "2026-03-02 08:00:00 +0000", "80", "10", "Chest", "00:01:00", "50");
    logSet("Bench Press", "Push", "2026-03-02 08:01:00 +0000", "80", "9", "Chest", "1:", "abc", " 2");
    logSet("Bench Press", "Push", "2026-03-02 08:02:00 +0000", "80", "8", "Chest", "xx:yy:zz", "", " 3");
    logSet("Bench Press", "Push", "2026-03-02 08:03:00 +0000", "80", "7", "Chest", "", "1e999", " 4");
    logSet("Bench Press", "Push", "2026-03-02 08:04:00 +0000", "80", "6", "Chest", QVariant(), QVariant(), " 5");
    LogExerciseViewController* log = openDayLog("Push");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->totalsText(), "Time: 00:01:00\nCalories: 50 kcal");
    for (int row = 1; row < 5; ++row)
        EXPECT_EQ(texts(log, 0, row).size(), 1) << texts(log, 0, row).join('|').toStdString();
}

TEST_F(DayLogScreenTest, AWorkoutNameWithAnApostropheIsMatchedExactly)
{
    logSet("Bench Press", "Joe's Push", "2026-03-02 08:00:00 +0000");
    logSet("Squat", "Joe''s Push", "2026-03-02 08:01:00 +0000");
    logSet("Row", "Joe", "2026-03-02 08:02:00 +0000");
    LogExerciseViewController* log = openDayLog("Joe's Push");
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->day().sections.size(), 1);
    EXPECT_EQ(log->day().sections.at(0).exerciseName, "Bench Press");
}

TEST_F(DayLogScreenTest, ASetOfTheThirdSectionOpensSetLoggingForItsWorkoutWithItsExerciseAlone)
{
    logSet("A", "W1", "2026-03-02 08:00:00 +0000", "50", "10", "Chest");
    logSet("B", "W1", "2026-03-02 08:01:00 +0000", "20", "10", "Back");
    logSet("A", "W2", "2026-03-02 09:00:00 +0000", "55", "8", "Chest");
    LogExerciseViewController* log = openDayLog();
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->day().sections.size(), 3);
    EXPECT_EQ(log->day().sections.at(2).exerciseName, "A");
    ASSERT_TRUE(log->tableView()->tapRow({2, 0}));
    flush();
    auto* logging = qobject_cast<ExerciseAddLogViewController*>(m_calendar->navigationController()->topViewController());
    ASSERT_NE(logging, nullptr);
    EXPECT_EQ(logging->workoutName(), "W2");
    EXPECT_EQ(logging->exerciseListForWorkout(), QStringList {"A"});
    EXPECT_EQ(logging->exerciseMusclegroupArray(), QStringList {"Chest"});
    EXPECT_EQ(logging->exerciseIDsArray(), QStringList {"id-A"});
    EXPECT_EQ(logging->swipeIndex(), 0);
    EXPECT_EQ(LocalWallClock::dateText(logging->dateForDB()), "2026-03-02 09:00:00 +0000");
    EXPECT_EQ(platform::Analytics::recordedEvents().count("Selected View: Logs Details Taped"), 1);
}

TEST_F(DayLogScreenTest, OneWorkoutHandsItsSectionsToSetLoggingAndAnUnreadableDateLogsOnTheShownDay)
{
    logSet("A", "W1", "2026-03-02", "50", "10", "Chest");
    logSet("B", "W1", "2026-03-02 garbage", "20", "10", "Back");
    LogExerciseViewController* log = openDayLog("W1");
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(log->tableView()->tapRow({1, 0}));
    flush();
    auto* logging = qobject_cast<ExerciseAddLogViewController*>(m_calendar->navigationController()->topViewController());
    ASSERT_NE(logging, nullptr);
    EXPECT_EQ(logging->exerciseListForWorkout(), (QStringList {"A", "B"}));
    EXPECT_EQ(logging->swipeIndex(), 1);
    EXPECT_EQ(LocalWallClock::dayText(logging->dateForDB()), "2026-03-02");
}

TEST_F(DayLogScreenTest, TheHeaderOpensTheGraphAndItsHintShowsOnceWithoutTheDictionary)
{
    platform::UserDefaults::standard().removeObject(kTippsDictionary);
    logSet("Bench Press", "Push", "2026-03-02 08:00:00 +0000");
    LogExerciseViewController* log = openDayLog("Push");
    ASSERT_NE(log, nullptr);
    ASSERT_NE(platform::GestureHint::visible(), nullptr);
    EXPECT_EQ(platform::UserDefaults::standard().dictionaryForKey(kTippsDictionary),
              (QVariantMap {{kGestureCalendarClickOnHeader, true}}));
    EXPECT_TRUE(platform::GestureHint::tapVisible());
    tapBackButton();
    flush();
    log = openDayLog("Push");
    EXPECT_EQ(platform::GestureHint::visible(), nullptr);

    auto* header = log->tableView()->headerViewForSection(0)->findChild<platform::Button*>();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->tap());
    flush();
    auto* graph = qobject_cast<GraphController*>(log->presentedViewController());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->exerciseName(), "Bench Press");
}

} // namespace
