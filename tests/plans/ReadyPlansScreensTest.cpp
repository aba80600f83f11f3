/*
 * Plays user journeys through the launched program and checks both the screens and the database
 * behind them. installAndLog() holds the successful journey for phone and tablet; masterStack()
 * and the pad flag deal with the different places where the two show their screens. Taps that open
 * a screen are followed by flush() before that screen is looked up. A separate test prepares a
 * name collision, so that the installation fails and its message can be checked.
 */
#include "support/GestureHintFlags.h"
#include "support/LaunchedProgramTest.h"
#include "support/TestDatabase.h"

#include "PlanRowsPencil.h"
#include "support/UITest.h"

#include "core/shell/TabBarViewController.h"
#include "core/widgets/CustomTextField.h"
#include "logging/ExerciseAddLogViewController.h"
#include "plans/ExtrasDetailViewController.h"
#include "plans/ExtrasViewController.h"
#include "workouts/WorkoutExerciseListViewController.h"
#include "workouts/WorkoutViewController.h"

#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/gestures/GestureHint.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

using namespace platform;
using namespace tolvane::test;

// A new user installs the three-day split from its Extras page, finds it in the Workouts tab with
// its three day headers and 22 entries, and logs a set from one entry's pencil.
class ReadyPlansScreensTest : public LaunchedProgramTest
{
protected:
    // Runs before launchProgram(), so the program starts from the state prepared here.
    void SetUp() override
    {
        LaunchedProgramTest::SetUp();
        startWithoutDefaultsOrHealthStore();
    }

    // Where a tab holds a split view, the navigation stack is its master side; otherwise the tab
    // is the stack itself. Gives null when neither fits, so callers assert the result.
    static NavigationController* masterStack(TabBarViewController* tabs)
    {
        ViewController* tab = tabs->selectedViewController();
        if (auto* split = qobject_cast<SplitViewController*>(tab))
            tab = split->masterViewController();
        return qobject_cast<NavigationController*>(tab);
    }

    // A failed ASSERT returns from this function only, which is enough because the tests do
    // nothing after calling it. The profile also ends the screenshot names, which keeps the two
    // runs' pictures apart.
    void installAndLog(const QString& profile)
    {
        const bool pad = profile == "tablet";
        TabBarViewController* tabs = launchProgram(profile);
        ASSERT_NE(tabs, nullptr);
        setGestureHintsShown(true);
        ASSERT_TRUE(tabs->tapTab(QStringLiteral("Extras")));
        flush();
        NavigationController* extras = masterStack(tabs);
        ASSERT_NE(extras, nullptr);
        auto* list = qobject_cast<ExtrasViewController*>(extras->rootViewController());
        ASSERT_NE(list, nullptr);
        // The row is chosen by position; the extraId check below notices when the list's order
        // changes.
        ASSERT_TRUE(list->tableView()->tapRow(IndexPath::forRow(2, 0)));
        flush();
        // The tablet shows the page beside the list, which hands it out itself; the phone puts it
        // on top of the list's own stack.
        ExtrasDetailViewController* page =
            pad ? list->detailPage() : qobject_cast<ExtrasDetailViewController*>(extras->topViewController());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->extraId(), "3daysplit");
        screenshot("ready-plans-3daysplit-page-" + profile);

        // Clears earlier messages, so that the empty list checked below speaks for this
        // installation alone.
        StatusBarMessage::resetForTesting();
        ASSERT_TRUE(page->installButton()->tap());
        flush();
        EXPECT_EQ(StatusBarMessage::shownMessages(), QStringList()) << "installed without a word";

        // The Workouts tab lists the plan; its rows: three day headers and 22 entries in order.
        setGestureHintsShown(true);
        ASSERT_TRUE(tabs->tapTab(QStringLiteral("Workouts")));
        flush();
        // One tap may not be enough, so hints are tapped until none is visible.
        while (GestureHint::tapVisible()) {
        }
        NavigationController* stack = masterStack(tabs);
        ASSERT_NE(stack, nullptr);
        auto* workouts = qobject_cast<WorkoutViewController*>(stack->rootViewController());
        ASSERT_NE(workouts, nullptr);
        const int row = int(workouts->workoutNameArray().indexOf("3-Day Split"));
        ASSERT_GE(row, 0) << workouts->workoutNameArray().join(", ").toStdString();
        screenshot("ready-plans-workouts-" + profile);
        ASSERT_TRUE(workouts->tableView()->tapRow(IndexPath::forRow(row, 0)));
        flush();
        while (GestureHint::tapVisible()) {
        }
        ViewController* top = window().topViewController();
        // On the tablet the rows open in the split view's detail stack, so the window's top
        // controller is not the one wanted.
        if (pad) {
            auto* detail = qobject_cast<NavigationController*>(workouts->splitViewController()->detailViewController());
            ASSERT_NE(detail, nullptr);
            top = detail->topViewController();
        }
        auto* rows = qobject_cast<WorkoutExerciseListViewController*>(top);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->workoutName(), "3-Day Split");

        QStringList expected;
        // order_nr is text, so the cast makes 10 follow 9 and not 1. The plan's header row has a
        // NULL exercise name and is left out, which leaves 3 + 22 = 25 rows.
        for (const QStringList& r : tableRows("SELECT workout_exercise_name FROM WORKOUT WHERE workout_name = "
                                              "'3-Day Split' AND workout_exercise_name IS NOT NULL ORDER BY "
                                              "CAST(order_nr AS REAL)"))
            expected << r.value(0);
        ASSERT_EQ(expected.size(), 25);
        // The day headers sit at 0, 9 and 16, so the days hold 8, 6 and 8 entries.
        EXPECT_EQ(expected.value(0), "Monday: Chest, Biceps, Abdominals");
        EXPECT_EQ(expected.value(9), "Wednesday: Back, Triceps");
        EXPECT_EQ(expected.value(16), "Friday: Shoulders, Legs, Abdominals");
        QStringList shown;
        for (const QStringList& cells : shownRows(rows->tableView()))
            shown << cells;
        EXPECT_EQ(shown, expected);
        rows->tableView()->setContentOffset(QPoint(0, 0));
        flush();
        screenshot("ready-plans-3daysplit-rows-" + profile);

        // The pencil of the first entry logs a set under the plan.
        ExerciseAddLogViewController* logging = tapPencilOfRow(rows, 1, pad, window(), [this] { flush(); });
        ASSERT_NE(logging, nullptr);
        // Row 0 is a day header, so the first entry is row 1 both on the screen and in the
        // expected list.
        EXPECT_EQ(logging->exerciseName(), expected.value(1));
        logging->backgroundTouched();
        ASSERT_TRUE(logging->weightTextField()->enterText("40"));
        ASSERT_TRUE(logging->repsTextField()->enterText("10"));
        ASSERT_TRUE(logging->addButton()->tap());
        flush();
        EXPECT_EQ(tableRows("SELECT exercise_name, workout_name, weight, reps, exercise_id FROM LOG"),
                  (QList<QStringList> {{expected.value(1), "3-Day Split", "40", "10", "100032"}}));
        screenshot("ready-plans-3daysplit-set-" + profile);
    }
};

TEST_F(ReadyPlansScreensTest, OnAPhoneTheThreeDaySplitIsInstalledListedAndLogged) { installAndLog("phone-4.7"); }

TEST_F(ReadyPlansScreensTest, OnATabletTheThreeDaySplitIsInstalledListedAndLogged) { installAndLog("tablet"); }

// The three-day split's exercise cannot take its catalogue name back from an exercise of the
// user's own: the importer goes on by its rules, and the page says the extra was not installed.
TEST_F(ReadyPlansScreensTest, OnAPhoneAThreeDaySplitThatFailedIsSaid)
{
    TabBarViewController* tabs = launchProgram("phone-4.7");
    ASSERT_NE(tabs, nullptr);
    setGestureHintsShown(true);
    const QString name = tableRows("SELECT name FROM EXERCISE WHERE id = '100032'").value(0).value(0);
    ASSERT_FALSE(name.isEmpty());
    // The rename has to come first: exercise names are unique, so the user's row could not be
    // inserted while the catalogue row still held the name.
    ASSERT_TRUE(execute("UPDATE EXERCISE SET name = 'Old Name' WHERE id = '100032'"));
    ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, id) VALUES (?, 'id')", {name}));
    ASSERT_TRUE(tabs->tapTab(QStringLiteral("Extras")));
    flush();
    NavigationController* extras = masterStack(tabs);
    ASSERT_NE(extras, nullptr);
    auto* list = qobject_cast<ExtrasViewController*>(extras->rootViewController());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->tableView()->tapRow(IndexPath::forRow(2, 0)));
    flush();
    auto* page = qobject_cast<ExtrasDetailViewController*>(extras->topViewController());
    ASSERT_NE(page, nullptr);
    StatusBarMessage::resetForTesting();
    ASSERT_TRUE(page->installButton()->tap());
    flush();
    EXPECT_EQ(StatusBarMessage::shownMessages(), QStringList {"The extra could not be installed."});
    // The failed update does not stop the import: the header, 3 day headers and 22 entries are
    // still written, 26 rows in all.
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM WORKOUT WHERE workout_name = '3-Day Split'"),
              (QList<QStringList> {{"26"}}));
    screenshot("ready-plans-3daysplit-failed-phone-4.7");
}
