/*
 * Drives the day log screen the way a user reaches it, from the calendar on a phone, and checks
 * its rows, totals, graph, set logging and sharing. Tests store sets with logSet first and then
 * call openDayLog, which taps a workout row or the title button and hands back the screen on top
 * of the stack. A null result means that another kind of screen is there. Settings go through the
 * shared UserDefaults, and a change to them or to the date while the screen is open is followed by
 * reloadTable before the rows are read again.
 */
#include "LogsTest.h"

#include "core/graph/GraphController.h"
#include "core/shell/GestureHints.h"
#include "logging/ExerciseAddLogViewController.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/presentation/Activity.h"
#include "platform/ui/presentation/ActivityItem.h"
#include "platform/ui/presentation/ActivityViewController.h"
#include "platform/ui/presentation/PopoverController.h"
#include "support/AnalyticsLog.h"

#include <QDir>
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/gestures/GestureHint.h"

namespace {

// Adds the step from the calendar to the day log to the LogsTest fixture, and keeps the calendar
// at hand for checks made after the push.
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
            // indexOf gives -1 for a name the calendar does not list. The check is EXPECT and not
            // ASSERT because a fatal assertion needs a function that returns void.
            EXPECT_GE(row, 0);
            EXPECT_TRUE(calendar->tableView()->tapRow({0, row}));
        }
        flush();
        m_calendar = calendar;
        // qobject_cast gives null if the top screen is of another class, so a tap that opened
        // nothing shows up as a null result.
        return qobject_cast<LogExerciseViewController*>(calendar->navigationController()->topViewController());
    }

    static QStringList texts(LogExerciseViewController* log, int section, int row)
    {
        return log->tableView()->textsOfRow({section, row});
    }

    // Set by openDayLog. Its navigation controller is how tests reach the screens pushed on top of
    // the day log.
    LogCalendarViewController* m_calendar = nullptr;
};

TEST_F(DayLogScreenTest, EnergyInKilojoulesShowsPerSetAndInTheTotalAndTheRowsFollowTheSetting)
{
    // Energy is stored in kcal and converted for display at 4.18 kj per kcal: 120 gives 501.60, 80
    // gives 334.40, and the total of 200 gives 836.00.
    platform::UserDefaults::standard().setString("UnitCalories", "kj");
    logSet("Bench Press", "Push", "2026-03-02 08:00:00 +0000", "80", "10", "Chest", "00:05:30", "120");
    logSet("Bench Press", "Push", "2026-03-02 08:05:00 +0000", "80", "8", "Chest", "00:10:00", "80", " 2");
    LogExerciseViewController* log = openDayLog("Push");
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(texts(log, 0, 0).contains("501.60 kj"));
    EXPECT_TRUE(texts(log, 0, 1).contains("334.40 kj"));
    EXPECT_TRUE(texts(log, 0, 0).contains(" 5 Min. 30 Sec"));
    // The durations add up across the minutes: 5:30 and 10:00 give 00:15:30.
    EXPECT_EQ(log->totalsText(), "Time: 00:15:30\nCalories: 836.00 kj");
    // The bar shows the totals, laid out for their text, and not the calendar's title button below.
    QWidget* title = log->navigationItem()->titleView();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_GE(title->width(), 150);
    EXPECT_FALSE(m_calendar->titleButton()->isVisible());
    screenshot("logs-day-log-phone");

    // This setting hides the energy in the rows but not in the totals, so the second totalsText
    // check expects the same 836.00 kj as before.
    platform::UserDefaults::standard().setBool("settingCalories", false);
    log->reloadTable();
    EXPECT_FALSE(texts(log, 0, 0).contains("501.60 kj"));
    EXPECT_EQ(log->totalsText(), "Time: 00:15:30\nCalories: 836.00 kj");

    // Another day on the same screen: no durations, no energy, no lines; the share button stays.
    logSet("Squat", "Push", "2026-03-03 08:00:00 +0000", "100", "5", "Legs", "00:00:00", "0");
    log->setDateSelected(QDateTime(QDate(2026, 3, 3), QTime(0, 0), QTimeZone::utc()));
    log->reloadTable();
    // The totals are two lines joined by a line break. With a zero duration and zero energy both
    // lines are empty, and the break alone remains.
    EXPECT_EQ(log->totalsText(), "\n");
    EXPECT_EQ(texts(log, 0, 0), QStringList {"#1: 100 Kg x 5 reps."});
    EXPECT_NE(log->shareButton(), nullptr);
}

// One good set is followed by four with broken values: a cut-off time, letters, empty texts, a
// number too large for a double, and NULL. The totals must equal the good set's own 00:01:00 and
// 50 kcal, so a bad value neither adds to them nor spoils the sum.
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
    // Starts at 1 because row 0 is the good set, which has a duration and energy to show. The
    // others must be left with the single text for weight and reps.
    for (int row = 1; row < 5; ++row)
        EXPECT_EQ(texts(log, 0, row).size(), 1) << texts(log, 0, row).join('|').toStdString();
}

TEST_F(DayLogScreenTest, AWorkoutNameWithAnApostropheIsMatchedExactly)
{
    // Three names that a careless query could mix up: one with an apostrophe, the same name with
    // the apostrophe doubled as in SQL escaping, and the part before the apostrophe. Just the
    // first may match, which gives one section.
    logSet("Bench Press", "Joe's Push", "2026-03-02 08:00:00 +0000");
    logSet("Squat", "Joe''s Push", "2026-03-02 08:01:00 +0000");
    logSet("Row", "Joe", "2026-03-02 08:02:00 +0000");
    LogExerciseViewController* log = openDayLog("Joe's Push");
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->day().sections.size(), 1);
    EXPECT_EQ(log->day().sections.at(0).exerciseName, "Bench Press");
}

// The whole day has three sections, because exercise A appears under W1 and again under W2. A tap
// on the last must hand over that one exercise with workout W2, so swipeIndex is 0 in a list of
// one and not the section number 2.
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
    // Set logging gets the time of the tapped set, 09:00, and not that of the earlier set of A at
    // 08:00.
    EXPECT_EQ(LocalWallClock::dateText(logging->dateForDB()), "2026-03-02 09:00:00 +0000");
    EXPECT_EQ(platform::Analytics::recordedEvents().count("Selected View: Logs Details Taped"), 1);
}

// With one workout shown, set logging gets the exercises of both sections, and swipeIndex is the
// tapped section, here 1 for B. The text after B's day cannot be read as a time, so the check
// compares the day and not the time.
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
    // The dictionary records which hints were shown. Without it the first opening shows the hint
    // and writes the entry for the header; the second opening finds the entry and shows nothing.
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

    // The section header holds a button, which is found by type among the header's children.
    auto* header = log->tableView()->headerViewForSection(0)->findChild<platform::Button*>();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->tap());
    flush();
    // The graph is presented by the day log, not pushed, so it is looked for in
    // presentedViewController and not on the navigation stack.
    auto* graph = qobject_cast<GraphController*>(log->presentedViewController());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->exerciseName(), "Bench Press");
}

TEST_F(DayLogScreenTest, ShareGivesTheMessageTheWholeLogAsAPictureAndTheLinkAndLogsWhatWasChosen)
{
    platform::PlatformSettings::setValueForTesting("web/baseAddress", "https://tolvane.example");
    // Save Image is tapped further down, so the photo library is pointed at a folder under the
    // test's own data root.
    platform::PlatformSettings::setValueForTesting("photos/libraryFolder", QDir(dataRoot()).filePath("Pictures"));
    // The exercise number becomes the minute and the set number the second, both padded to two
    // digits: exercise 3, set 2 is stored at 08:03:02. That keeps the 24 times distinct and in
    // order.
    for (int exercise = 0; exercise < 12; ++exercise)
        for (int set = 1; set <= 2; ++set)
            logSet(QStringLiteral("Exercise %1").arg(exercise), "Push",
                   QStringLiteral("2026-03-02 08:%1:%2 +0000").arg(exercise, 2, 10, QChar('0')).arg(set, 2, 10, QChar('0')),
                   "50", "10", "Chest", {}, {}, QStringLiteral(" %1").arg(set));
    LogExerciseViewController* log = openDayLog("Push");
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->day().sections.size(), 12);
    platform::TableView* table = log->tableView();
    // The log has to be taller than the table; otherwise a picture of the visible part could pass
    // for a picture of the whole log.
    ASSERT_GT(table->contentSize().height(), table->height());
    table->setContentOffset(QPoint(0, 300));

    // The sheet can sit in a popover or be presented by the window, so both places are tried. With
    // neither, value(0) of the empty list is null and so is the result.
    const auto sheetShown = [&]() -> platform::ActivityViewController* {
        if (platform::PopoverController* popover = log->popoverController())
            return qobject_cast<platform::ActivityViewController*>(popover->contentViewController());
        return qobject_cast<platform::ActivityViewController*>(window().presentedControllers().value(0));
    };
    ASSERT_NE(log->shareButton(), nullptr);
    log->shareButton()->tap();
    flush();
    platform::ActivityViewController* sheet = sheetShown();
    ASSERT_NE(sheet, nullptr);
    const QList<platform::ActivityItem> items = sheet->activityItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0).kind, platform::ActivityItem::Kind::Text);
    EXPECT_EQ(items.at(0).text, "Here are my logs from 3/2/26. \n\nCreated with Tolvane for iOS.");
    EXPECT_EQ(items.at(1).kind, platform::ActivityItem::Kind::Image);
    EXPECT_EQ(items.at(2).url, QUrl("https://tolvane.example/shortlink/pro"));
    const qreal scale = platform::Device::current().screenScale();
    // The picture covers the full content plus 100 points, in device pixels: a content height of
    // 1000 at scale 2 would give 2200.
    EXPECT_EQ(items.at(1).image.height(), qRound((table->contentSize().height() + 100) * scale));
    EXPECT_EQ(items.at(1).image, QImage(QDir(platform::FileLocations::documentsDirectory()).filePath("screenshot.png")));
    EXPECT_EQ(table->contentOffset(), QPoint(0, 300)); // put back as it was
    EXPECT_EQ(sheet->excludedActivityTypes(),
              (QStringList {platform::Activity::typeAssignToContact(), platform::Activity::typeCopyToPasteboard()}));
    screenshot("logs-day-log-share-phone");

    ASSERT_TRUE(sheet->tapActivity("Save Image"));
    settle();
    flush();
    // A finished share logs the chosen activity under "done".
    EXPECT_EQ(tolvane::test::loggedParameters("Sharing:").value(0),
              (QVariantMap {{"done", "Share Logs with SaveToCameraRoll"}}));
    log->shareButton()->tap();
    flush();
    ASSERT_NE(sheetShown(), nullptr);
    // sheetShown is called again because the second tap opens a new sheet, and the earlier pointer
    // belongs to the one already closed.
    ASSERT_TRUE(sheetShown()->tapCancel());
    settle();
    flush();
    EXPECT_EQ(tolvane::test::loggedParameters("Sharing:").size(), 2);
    // Cancelling is logged as well, as a second event with no parameters.
    EXPECT_EQ(tolvane::test::loggedParameters("Sharing:").value(1), QVariantMap {});
}

} // namespace
