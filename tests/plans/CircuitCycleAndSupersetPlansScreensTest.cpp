/*
 * Drives the launched program through its own screens, once with a phone profile and once with a
 * tablet profile, by tapping tabs, rows and buttons and entering text, and reads the outcome from
 * the views and from the LOG table. Both tests run one shared scenario, which installs two plans
 * and then carries on in the Workouts tab. Steps start from the screen the previous one left, so
 * their order matters: the plans must be installed before the list is read, and a workout opened
 * before its entries are.
 */
#include "support/GestureHintFlags.h"
#include "support/LaunchedProgramTest.h"
#include "support/TestDatabase.h"

#include "PlanRowsPencil.h"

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
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QLabel>

using namespace platform;
using namespace tolvane::test;

// A new user installs the HST plan and the superset week from their Extras pages, finds them in
// the Workouts tab and logs a set on the superset week's first entry.
class CircuitCycleAndSupersetPlansScreensTest : public LaunchedProgramTest
{
protected:
    void SetUp() override
    {
        LaunchedProgramTest::SetUp();
        startWithoutDefaultsOrHealthStore();
        useSmallCatalogue();
    }

    // The tab's navigation stack: the tab itself on a phone, the split view's master or detail on a
    // tablet.
    NavigationController* stackOf(TabBarViewController* tabs, bool detail = false)
    {
        ViewController* tab = tabs->selectedViewController();
        // A phone's tab is no split view, so the cast gives null, the tab passes through unchanged
        // and `detail` has no effect.
        if (auto* split = qobject_cast<SplitViewController*>(tab))
            tab = detail ? split->detailViewController() : split->masterViewController();
        // Null when the chosen controller is not a navigation controller; qobject_cast also
        // accepts a null pointer.
        return qobject_cast<NavigationController*>(tab);
    }

    // The tab's master stack back at its root (none: the tab could not be opened).
    NavigationController* openTabAtRoot(TabBarViewController* tabs, const QString& title)
    {
        if (!tabs->tapTab(title))
            return nullptr;
        flush();
        NavigationController* stack = stackOf(tabs);
        // On a phone the plan's page lies on the same stack as the Extras list, so the pop clears
        // what an earlier step may have left there and makes the list's rows reachable again.
        if (stack)
            stack->popToRootViewController(false);
        flush();
        return stack;
    }

    // A failed ASSERT leaves only this helper: the failure is recorded, but installAndLogASet goes
    // on to its next step.
    void install(TabBarViewController* tabs, int listRow, const QString& extraId, const QString& profile)
    {
        NavigationController* stack = openTabAtRoot(tabs, QStringLiteral("Extras"));
        ASSERT_NE(stack, nullptr);
        auto* list = qobject_cast<ExtrasViewController*>(stack->rootViewController());
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->tableView()->tapRow(IndexPath::forRow(listRow, 0)));
        flush();
        // The page comes from the list's own detailPage() when that is set, otherwise from the top
        // of the stack the row was tapped in.
        auto* page = list->detailPage() ? list->detailPage()
                                        : qobject_cast<ExtrasDetailViewController*>(stack->topViewController());
        ASSERT_NE(page, nullptr);
        // Ties the bare row number to a plan: if the Extras list is reordered, the test stops here
        // instead of installing another plan.
        ASSERT_EQ(page->extraId(), extraId);
        screenshot("plans-" + extraId + "-page-" + profile);
        // Cleared just before the tap, so that a message from an earlier step cannot be taken for
        // a complaint about this plan.
        StatusBarMessage::resetForTesting();
        ASSERT_TRUE(page->installButton()->tap());
        flush();
        EXPECT_EQ(StatusBarMessage::shownMessages(), QStringList()) << "installed without a complaint";
        setGestureHintsShown(true);
    }

    // The profile both selects the device to launch and ends each screenshot name, so the phone
    // and tablet runs write separate pictures.
    void installAndLogASet(const QString& profile)
    {
        const bool pad = profile == "tablet";
        TabBarViewController* tabs = launchProgram(profile);
        ASSERT_NE(tabs, nullptr);
        setGestureHintsShown(true);
        install(tabs, 6, "hstworkout", profile);
        install(tabs, 7, "beachbody", profile);

        NavigationController* stack = openTabAtRoot(tabs, QStringLiteral("Workouts"));
        ASSERT_NE(stack, nullptr);
        auto* list = qobject_cast<WorkoutViewController*>(stack->rootViewController());
        ASSERT_NE(list, nullptr);
        const QStringList names = list->workoutNameArray();
        // Only the two ends of the list are fixed; whatever stands between the superset week and
        // the four HST workouts is left open.
        EXPECT_EQ(names.mid(names.size() - 4),
                  (QStringList {"HST - Preparation", "HST - Cycle 1", "HST - Cycle 2", "HST - Cycle 3"}));
        EXPECT_EQ(names.value(0), "Superset Week") << "a header order of 0, newest first";
        EXPECT_EQ(shownRows(list->tableView()).value(0).size(), names.size());
        list->tableView()->setContentOffset(QPoint(0, 0));
        flush();
        screenshot("plans-workouts-list-" + profile);

        ASSERT_TRUE(list->tableView()->tapRow(IndexPath::forRow(0, 0)));
        flush();
        // On a tablet the entries are the root of the detail stack, beside the list; on a phone
        // they lie on top of the list's own stack.
        auto* rows = qobject_cast<WorkoutExerciseListViewController*>(
            pad ? stackOf(tabs, true)->rootViewController() : stack->topViewController());
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->workoutName(), "Superset Week");
        setGestureHintsShown(true);
        const QList<WorkoutEntryRow>& shown = rows->exercisesForWorkoutArray();
        // The 12 separators named below and 20 exercises.
        ASSERT_EQ(shown.size(), 32);
        QStringList headers;
        for (int i = 0; i < shown.size(); ++i) {
            if (!shown.at(i).isSeparator())
                continue;
            headers << QString::number(i) + ':' + shown.at(i).name;
            TableView* table = rows->tableView();
            // Rows further down start off screen, where a table may hold no cell for them, so each
            // header is scrolled into view before its cell is asked for.
            table->scrollToRowAtIndexPath(IndexPath::forRow(i, 0), TableViewScrollPosition::Middle, false);
            TableViewCell* cell = table->cellForRowAtIndexPath(IndexPath::forRow(i, 0));
            ASSERT_NE(cell, nullptr) << i;
            EXPECT_EQ(cell->textLabel()->text(), shown.at(i).name) << i;
            EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(i, 0)).height(), 25) << "a header, row " << i;
        }
        // Position and title are checked together. "11: " is a spacer whose name is a single
        // blank; rows 12 and 13 after it are exercises, before Tuesday's header at 14.
        EXPECT_EQ(headers, (QStringList {"0:Day 1 - Monday", "2:Superset 1", "5:Superset 2", "8:Superset 3", "11: ",
                                         "14:Day 2 - Tuesday", "16:Day 3 - Thursday", "18:Superset 1", "21:Superset 2",
                                         "24:Superset 3", "27: ", "30:Day 4 - Friday"}));
        rows->tableView()->setContentOffset(QPoint(0, 0));
        flush();
        screenshot("plans-beachbody-rows-" + profile);
        // Centring row 13 brings the spacer at 11 and the day header at 14 into the picture.
        rows->tableView()->scrollToRowAtIndexPath(IndexPath::forRow(13, 0), TableViewScrollPosition::Middle, false);
        flush();
        screenshot("plans-beachbody-spacer-" + profile);
        // Back to the top, because the pencil tapped next belongs to row 1.
        rows->tableView()->setContentOffset(QPoint(0, 0));
        flush();

        // The first entry's pencil: one set of the opening exercise.
        ExerciseAddLogViewController* logging = tapPencilOfRow(rows, 1, pad, window(), [this] { flush(); });
        ASSERT_NE(logging, nullptr);
        EXPECT_EQ(logging->exerciseName(), "Romanian Deadlift");
        logging->backgroundTouched();
        ASSERT_TRUE(logging->weightTextField()->enterText("40"));
        ASSERT_TRUE(logging->repsTextField()->enterText("8"));
        ASSERT_TRUE(logging->addButton()->tap());
        flush();
        screenshot("plans-beachbody-set-" + profile);
        // The whole table is read, without a WHERE, so exactly one set may have been logged, and
        // it must carry the exercise's id as well as its name.
        EXPECT_EQ(tableRows("SELECT exercise_name, workout_name, weight, reps, exercise_id FROM LOG"),
                  (QList<QStringList> {{"Romanian Deadlift", "Superset Week", "40", "8", "100056"}}));
        // The tablet shows the logging screen in a popover, closed by a tap beside it; the phone
        // leaves it with the back button.
        if (pad)
            ASSERT_TRUE(rows->popoverController()->tapOutside());
        else
            ASSERT_TRUE(tapBackButton());
        flush();
    }
};

TEST_F(CircuitCycleAndSupersetPlansScreensTest, OnAPhoneThePlansInstalledFromTheirPagesAreWorkoutsThatTakeASet)
{
    installAndLogASet("phone-4.7");
}

// Takes the tablet branches of the scenario: the detail stack for the entries, the `pad` flag for
// the pencil and the popover at the end.
TEST_F(CircuitCycleAndSupersetPlansScreensTest, OnATabletThePlansInstalledFromTheirPagesAreWorkoutsThatTakeASet)
{
    installAndLogASet("tablet");
}
