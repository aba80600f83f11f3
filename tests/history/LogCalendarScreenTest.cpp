/*
 * Checks the log calendar: which days its month grid marks, which workouts it lists for the
 * selected day, and how it lays itself out on phone and tablet. Sets are stored first, then
 * showPhoneLogs or showTabletLogs builds the screen. Taps on grid tiles, rows, arrows and tabs
 * drive it from there, with flush called where a screen change or rotation has to finish. The
 * selected date lives in m_state as well as in the calendar, and on a tablet m_detail is a day log
 * standing beside the calendar.
 */
#include "LogsTest.h"

#include "history/ZVCalendarMonthTiles.h"

#include "platform/foundation/Analytics.h"
#include "platform/ui/app/StatusBar.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/TabBar.h"
#include "platform/ui/controls/Button.h"

namespace {

using LogCalendarScreenTest = LogsTest;

// The marked days of the grid shown.
QList<QDate> markedDays(LogCalendarViewController* calendar)
{
    // Reads the grid now shown, including days of the neighbouring months that fill its first and
    // last rows. Tiles run in date order, so the result can be compared with a sorted list.
    ZVCalendarMonthTiles* tiles = calendar->monthView()->currentTile();
    QList<QDate> out;
    for (int i = 0; i < tiles->tileCount(); ++i)
        if (tiles->isMarked(i))
            out << tiles->dayAt(i);
    return out;
}

// February 2026 begins on a Sunday and has 28 days. A Sunday-first grid therefore fits it exactly
// and leaves out the sets of 26 January and 1 March, while a Monday-first grid needs five rows and
// shows both.
TEST_F(LogCalendarScreenTest, SetsMarkTheirDaysOnEveryGridDayForBothWeekStarts)
{
    logSet("Bench Press", "Push", "2026-02-01 09:00:00 +0000");
    logSet("Bench Press", "Push", "2026-02-28 21:00:00 +0000");
    logSet("Bench Press", "Push", "2026-03-01 10:00:00 +0000");
    logSet("Bench Press", "Push", "2026-01-26 10:00:00 +0000");
    struct Case
    {
        bool sunday;
        QList<QDate> marked;
    } const cases[] = {
        {true, {{2026, 2, 1}, {2026, 2, 28}}}, // four rows, 1 to 28 February
        {false, {{2026, 1, 26}, {2026, 2, 1}, {2026, 2, 28}, {2026, 3, 1}}}, // 26 January to 1 March
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sunday ? "Sunday first" : "Monday first");
        LogCalendarViewController* calendar = showPhoneLogs(c.sunday);
        calendar->monthView()->selectDate(QDateTime(QDate(2026, 2, 10), QTime(12, 0), QTimeZone::utc()));
        EXPECT_EQ(markedDays(calendar), c.marked);
        // One mark entry for each tile, neighbouring months included: 28 for the Sunday grid, 35
        // for the Monday one.
        EXPECT_EQ(calendar->dateMarksArray().size(), calendar->monthView()->currentTile()->tileCount());
    }
}

// Stored texts end in +0000 but stand for local time. If 23:30 on the 14th were converted from UTC
// to Berlin time, it would become 00:30 on the 15th and mark the wrong day.
TEST_F(LogCalendarScreenTest, ASetLateInTheEveningMarksItsOwnLocalDayInEveryZone)
{
    for (const char* zone : {"Europe/Berlin", "Pacific/Auckland"}) {
        SCOPED_TRACE(zone);
        const QTimeZone tz(zone);
        platform::CurrentLocale::setTimeZoneForTesting(tz);
        clock().setNow(QDateTime(QDate(2026, 2, 14), QTime(23, 30), tz).toUTC());
        // The database outlasts a pass of the loop, so the set of the previous zone has to go
        // first.
        ASSERT_TRUE(tolvane::test::execute("DELETE FROM LOG"));
        logSet("Squat", "Legs", LocalWallClock::dateText(LocalWallClock::now()));
        LogCalendarViewController* calendar = showPhoneLogs(false);
        EXPECT_EQ(markedDays(calendar), QList<QDate> {QDate(2026, 2, 14)});
        EXPECT_EQ(calendar->monthView()->currentTile()->today(), 14);
        EXPECT_EQ(LocalWallClock::dayText(calendar->myDate()), "2026-02-14");
        EXPECT_EQ(calendar->workoutsFromTableLog(), QStringList {"Legs"});
    }
}

TEST_F(LogCalendarScreenTest, DetailSetsMarkWithoutARowAndSetsWithoutWorkoutAreListedAndOpen)
{
    // Sets under this workout name mark their day and appear in the whole-day log, but the name
    // gets no row in the calendar's list. "Logs without workout" is listed and opens like a named
    // workout.
    logSet("Curl", "sommmmme workkkkkout", "2026-03-02 08:00:00 +0000");
    logSet("Row", "Logs without workout", "2026-03-02 08:10:00 +0000", "60", "12");
    logSet("Squat", "Legs", "2026-03-02 08:20:00 +0000");
    LogCalendarViewController* calendar = showPhoneLogs();
    EXPECT_EQ(markedDays(calendar), QList<QDate> {QDate(2026, 3, 2)});
    EXPECT_EQ(rowTexts(calendar->tableView()), (QStringList {"Legs", "Logs without workout"}));
    EXPECT_EQ(platform::Analytics::recordedEvents().count("Selected View: Logs"), 1);

    ASSERT_TRUE(calendar->tableView()->tapRow({0, 1}));
    flush();
    auto* dayLog = qobject_cast<LogExerciseViewController*>(logsStack(calendar)->topViewController());
    ASSERT_NE(dayLog, nullptr);
    EXPECT_EQ(dayLog->workoutName(), "Logs without workout");
    EXPECT_TRUE(dayLog->workoutSet());
    EXPECT_EQ(rowTexts(dayLog->tableView()), QStringList {"#1: 60 Kg x 12 reps."});
    EXPECT_EQ(dayLog->title(), "Mon, 3/2/26");
    tapBackButton();
    flush();

    // The title button: the whole day, the detail's sets among them.
    calendar->titleButton()->tap();
    flush();
    dayLog = qobject_cast<LogExerciseViewController*>(logsStack(calendar)->topViewController());
    ASSERT_NE(dayLog, nullptr);
    // Opened from the title button, the log has no workout to filter by, so Curl, Row and Squat
    // each give a section.
    EXPECT_FALSE(dayLog->workoutSet());
    EXPECT_EQ(dayLog->day().sections.size(), 3);
}

TEST_F(LogCalendarScreenTest, TheNextMonthArrowSelectsTheFirstAndTheDayOutlivesLeavingTheTab)
{
    logSet("Squat", "Legs", "2026-04-01 08:20:00 +0000");
    LogCalendarViewController* calendar = showPhoneLogs(false);
    // The arrow does more than turn the page: it selects the first of the new month, and the
    // workout list follows.
    ASSERT_TRUE(calendar->monthView()->rightArrow()->tap());
    EXPECT_EQ(LocalWallClock::dayText(calendar->myDate()), "2026-04-01");
    EXPECT_EQ(calendar->monthView()->currentTile()->selectedDay(), 1);
    EXPECT_EQ(calendar->workoutsFromTableLog(), QStringList {"Legs"});
    EXPECT_EQ(calendar->monthView()->titleText(), "April 2026");

    // The April grid starts on Monday, 30 March, so index 2 is the 1st and index 12 is the 11th.
    calendar->monthView()->currentTile()->tapIndex(12); // Saturday, 11 April (weeks from Monday)
    // The tap must reach the shared state, not just the view, for the day to survive the change of
    // tab below.
    EXPECT_EQ(LocalWallClock::dayText(m_state->myDate()), "2026-04-11");
    ASSERT_TRUE(m_tabs->tapTab(1));
    flush();
    ASSERT_TRUE(m_tabs->tapTab(0));
    flush();
    EXPECT_EQ(calendar->monthView()->titleText(), "April 2026");
    EXPECT_EQ(calendar->monthView()->currentTile()->selectedDay(), 11);
    EXPECT_EQ(LocalWallClock::dayText(calendar->myDate()), "2026-04-11");

    calendar->today();
    EXPECT_EQ(calendar->monthView()->titleText(), "March 2026");
    EXPECT_EQ(calendar->monthView()->currentTile()->selectedDay(), 2);
}

TEST_F(LogCalendarScreenTest, DatesNotInTheStoredFormMarkNoDayAndBreakNothing)
{
    // Includes "2026-3-5", which names the same day as the good row below but lacks the leading
    // zeros. It must not count as 5 March, or "Odd" would be listed beside "Legs". A date without
    // a time, as in the good row, does count.
    for (const char* date : {"", "2026", "2026-3-5 10:00:00", "05/03/2026", "2026-03-xx", "\xC3\xA9t\xC3\xA9"})
        logSet("Squat", "Odd", QString::fromUtf8(date));
    logSet("Squat", "Legs", "2026-03-05");
    LogCalendarViewController* calendar = showPhoneLogs(false);
    EXPECT_EQ(markedDays(calendar), QList<QDate> {QDate(2026, 3, 5)});
    calendar->monthView()->currentTile()->tapIndex(10); // 5 March (the grid starts on 23 February)
    EXPECT_EQ(calendar->workoutsFromTableLog(), QStringList {"Legs"});
}

TEST_F(LogCalendarScreenTest, InLandscapeThePhoneListsTheDaysSetsPerRunAndPortraitBringsTheBarsBack)
{
    // The sets are stored so that Running splits the three Bench Press sets. In landscape a new
    // section starts whenever the exercise changes, so set 3 stands alone after Running. The empty
    // weight of set 2 drops the weight from its text, and the Cardio set reads as Km and minutes.
    logSet("Bench Press", "A", "2026-03-02 08:00:00 +0000", "80", "10", "Chest", {}, {}, " 1", "easy");
    logSet("Bench Press", "A", "2026-03-02 08:01:00 +0000", "", "15", "Chest", {}, {}, " 2");
    logSet("Running", "B", "2026-03-02 08:02:00 +0000", "5", "30", "Cardio");
    logSet("Bench Press", "A", "2026-03-02 08:03:00 +0000", "85", "8", "Chest", {}, {}, " 3");
    LogCalendarViewController* calendar = showPhoneLogs();
    screenshot("logs-calendar-phone-portrait");
    window().setDeviceOrientation(platform::DeviceOrientation::LandscapeLeft);
    flush();
    ASSERT_TRUE(calendar->isLandscapeLayout());
    EXPECT_TRUE(logsStack(calendar)->isNavigationBarHidden());
    EXPECT_TRUE(m_tabs->isTabBarHidden());
    EXPECT_TRUE(window().statusBar().isHidden());
    EXPECT_TRUE(calendar->prefersStatusBarHidden());
    platform::TableView* table = calendar->tableView();
    // The table sits to the right of the month view with a one-point gap. In portrait it moves
    // directly below it.
    EXPECT_EQ(table->geometry().left(), calendar->monthView()->width() + 1);
    EXPECT_EQ(tolvane::test::shownRows(table),
              (QList<QStringList> {{"Set  1: 80 Kg x 10 reps.", "Set  2: 15 reps."}, {"Set  1: 5 Km x 30 Min."},
                                   {"Set  3: 85 Kg x 8 reps."}}));
    // logsForCell is indexed by section and then by row, in step with the table.
    EXPECT_EQ(calendar->logsForCell().value(2).value(0).exerciseName, "Bench Press");
    screenshot("logs-calendar-phone-landscape");

    // Straight to the other landscape is refused; back to portrait is not.
    window().setDeviceOrientation(platform::DeviceOrientation::LandscapeRight);
    // Device and interface landscapes have opposite names: turning the device to LandscapeLeft
    // gave the interface LandscapeRight. The value is thus unchanged from the first turn, which is
    // how the refusal shows.
    EXPECT_EQ(window().interfaceOrientation(), platform::InterfaceOrientation::LandscapeRight);
    window().setDeviceOrientation(platform::DeviceOrientation::Portrait);
    flush();
    EXPECT_FALSE(calendar->isLandscapeLayout());
    EXPECT_FALSE(logsStack(calendar)->isNavigationBarHidden());
    EXPECT_FALSE(m_tabs->isTabBarHidden());
    EXPECT_FALSE(window().statusBar().isHidden());
    EXPECT_EQ(rowTexts(table), (QStringList {"A", "B"}));
    EXPECT_EQ(table->geometry().top(), calendar->monthView()->height());
}

// The detail is one lasting screen that is filled again in place, so m_detail is read straight
// after a tap without looking at a navigation stack. It starts with the first workout of the list,
// or with the whole day when the list is empty.
TEST_F(LogCalendarScreenTest, OnATabletTheDetailShowsTheFirstWorkoutOrTheWholeDayAndIsRefilledOnEachTap)
{
    logSet("Squat", "Legs", "2026-03-02 08:00:00 +0000");
    logSet("Bench Press", "Push", "2026-03-02 09:00:00 +0000");
    logSet("Curl", "sommmmme workkkkkout", "2026-03-03 09:00:00 +0000");
    LogCalendarViewController* calendar = showTabletLogs();
    EXPECT_EQ(m_detail->workoutName(), "Legs");
    EXPECT_EQ(rowTexts(m_detail->tableView()), QStringList {"#1: 80 Kg x 10 reps."});
    screenshot("logs-tablet-first-workout");
    ASSERT_TRUE(calendar->tableView()->tapRow({0, 1}));
    EXPECT_EQ(m_detail->workoutName(), "Push");
    EXPECT_EQ(m_detail->title(), "Push");
    EXPECT_EQ(m_detail->day().sections.value(0).exerciseName, "Bench Press");
    screenshot("logs-tablet-second-workout");

    // The grid starts on Monday, 23 February, so index 8 is 3 March.
    calendar->monthView()->currentTile()->tapIndex(8); // Tuesday, 3 March: only a detail's set
    EXPECT_TRUE(calendar->workoutsFromTableLog().isEmpty());
    EXPECT_FALSE(m_detail->workoutSet());
    EXPECT_EQ(m_detail->day().sections.value(0).exerciseName, "Curl");
}

// The device turns while another tab is showing, so the calendar has to pick up the orientation
// when it appears again, not from the rotation itself.
TEST_F(LogCalendarScreenTest, ComingBackToTheTabInLandscapeTakesTheLandscapeLayoutAndLeavingItGivesTheBarsBack)
{
    logSet("Squat", "Legs", "2026-03-02 08:20:00 +0000");
    LogCalendarViewController* calendar = showPhoneLogs();
    ASSERT_TRUE(m_tabs->tapTab(1));
    flush();
    window().setDeviceOrientation(platform::DeviceOrientation::LandscapeLeft);
    flush();
    ASSERT_TRUE(platform::orientation::isLandscape(window().interfaceOrientation()));
    ASSERT_TRUE(m_tabs->tapTab(0));
    flush();
    EXPECT_TRUE(calendar->isLandscapeLayout());
    EXPECT_TRUE(m_tabs->isTabBarHidden());
    EXPECT_EQ(calendar->logsForCell().size(), 1);
    // The tab bar is hidden at this point, so the tab is changed through the controller and not by
    // a tap.
    m_tabs->setSelectedIndex(1);
    flush();
    EXPECT_FALSE(m_tabs->isTabBarHidden());
    EXPECT_FALSE(window().statusBar().isHidden());
}

} // namespace
