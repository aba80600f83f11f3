/*
 * Exercises the workout list in its two roles: as a list that opens, deletes and reorders
 * workouts, and as a picker that appends an exercise to the ticked one. Steps go through taps,
 * swipes and drags, and their effect is read back from the screen, the status message and the
 * database. Statement hooks make single writes fail, to show that the list then agrees with what
 * is stored. The tablet tests put the list in a split view and follow what each step does to the
 * detail beside it. The last test covers gesture hints and timed tips, which depend on user
 * defaults and a clock the test moves itself.
 */
#include "workouts/WorkoutListScreensTest.h"

#include "workouts/WorkoutExerciseListViewController.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/gestures/GestureHint.h"
#include "platform/ui/gestures/PopTipView.h"
#include "platform/ui/table/TableViewCell.h"

using namespace platform;
using namespace tolvane::test;

namespace {

IndexPath row(int r) { return IndexPath::forRow(r, 0); }

// A row without an exercise name stands for the workout itself; its entries have one. The cast
// sorts by number, as text would put "10" before "2", and of two equal numbers the row with the
// higher workout_id comes first.
QList<QStringList> ownRows()
{
    return tableRows("SELECT workout_name, order_nr FROM WORKOUT WHERE workout_exercise_name IS NULL "
                     "ORDER BY CAST(order_nr AS DECIMAL(10,2)), workout_id DESC");
}

} // namespace

class WorkoutViewControllerTest : public WorkoutListScreensTest
{
};

TEST_F(WorkoutViewControllerTest, TheListShowsTheWorkoutsInOrderAndATapOpensTheRowsOrTheForm)
{
    // Cleared before the list is shown, because showing it records the event checked below.
    Analytics::clearForTesting();
    WorkoutViewController* list = showList();
    EXPECT_EQ(topNavigationController()->navigationBar()->titleText(), "Workouts");
    EXPECT_EQ(visibleBarButtons(), (QStringList {"Add", "Edit"}));
    EXPECT_EQ(rowTexts(list), (QStringList {"Sample Workout", "Legs", "Arms"}));
    TableView* table = list->tableView();
    EXPECT_EQ(table->rectForRowAtIndexPath(row(1)).height(), 45);
    EXPECT_EQ(table->accessoryTypeOfRow(row(1)), TableViewCellAccessoryType::DetailButton);
    EXPECT_FALSE(table->cellForRowAtIndexPath(row(1))->image().isNull()) << "809-clipboard";
    EXPECT_TRUE(Analytics::recordedEvents().contains("Selected View: Workout"));

    // A tap: the workout's rows, titled with its name.
    ASSERT_TRUE(table->tapRow(row(1)));
    flush();
    EXPECT_EQ(topScreen(), "WorkoutExerciseListViewController");
    EXPECT_EQ(window().topViewController()->title(), "Legs");
    // The list remembers the name of the tapped workout, apart from the title it hands to the
    // pushed screen.
    EXPECT_EQ(list->workoutName(), "Legs");
    EXPECT_TRUE(Analytics::recordedEvents().contains("Selected View: Workout -> Workout Selected"));
    ASSERT_TRUE(tapBackButton());
    flush();
    // Coming back must leave no row highlighted.
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);

    // The detail button, and a tap while editing: the workout's form, pushed, editing left.
    const struct
    {
        const char* how;
        bool editing;
    } openings[] = {{"detail button", false}, {"tap while editing", true}};
    for (const auto& o : openings) {
        SCOPED_TRACE(o.how);
        if (o.editing) {
            ASSERT_TRUE(tapBarButton("Edit"));
            EXPECT_TRUE(table->isEditing());
            EXPECT_EQ(visibleBarButtons(), (QStringList {"Add", "Done"}));
            ASSERT_TRUE(table->tapRow(row(2)));
        } else {
            ASSERT_TRUE(table->tapAccessory(row(2)));
        }
        flush();
        WorkoutAddViewController* form = topForm();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->workoutName(), "Arms");
        EXPECT_EQ(form->workoutNameTextfield()->text(), "Arms");
        EXPECT_EQ(visibleBarButtons(), (QStringList {"Workouts", "Save"})) << "the back button, no Cancel";
        EXPECT_FALSE(table->isEditing());
        ASSERT_TRUE(tapBackButton());
        flush();
        EXPECT_EQ(visibleBarButtons(), (QStringList {"Add", "Edit"}));
    }
}

TEST_F(WorkoutViewControllerTest, ADeleteTakesTheWorkoutWithItsRowsAndAFailedOneKeepsItAndSaysSo)
{
    WorkoutViewController* list = showList();
    TableView* table = list->tableView();

    // Just DELETE is refused; reads keep working, so the list can show that Legs is still there.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("DELETE"); });
    ASSERT_TRUE(table->swipeDelete(row(1)));
    flush();
    EXPECT_EQ(rowTexts(list), (QStringList {"Sample Workout", "Legs", "Arms"}));
    EXPECT_EQ(StatusBarMessage::lastMessage(), "The workout could not be deleted. Please try again.");
    DBConnection::setStatementHookForTesting({});

    ASSERT_TRUE(table->swipeDelete(row(1)));
    flush();
    EXPECT_EQ(rowTexts(list), (QStringList {"Sample Workout", "Arms"}));
    EXPECT_EQ(list->workoutNameArray(), (QStringList {"Sample Workout", "Arms"}));
    // No WORKOUT row is left under Legs, neither its own nor an entry, but the LOG row of that
    // name stays: deleting a workout does not erase what was logged with it.
    EXPECT_EQ(namesInTables(), (QList<QStringList> {{"LOG", "Legs", "1"}, {"WORKOUT", "Arms", "2"},
                                                    {"WORKOUT", "Sample Workout", "4"}}));
}

TEST_F(WorkoutViewControllerTest, ADragNumbersTheWorkoutsAndANewOneIsListedFirstUntilTheNext)
{
    WorkoutViewController* list = showList();
    ASSERT_TRUE(tapBarButton("Edit"));
    // Sample Workout goes from first to last, and the whole list is numbered from 1 in its new
    // order.
    ASSERT_EQ(list->tableView()->moveRow(row(0), row(2)), row(2));
    EXPECT_EQ(rowTexts(list), (QStringList {"Legs", "Arms", "Sample Workout"}));
    EXPECT_EQ(ownRows(), (QList<QStringList> {{"Legs", "1"}, {"Arms", "2"}, {"Sample Workout", "3"}}));

    // A failed write: the message, and the list shows what the file holds.
    int updates = 0;
    // The counter goes up for UPDATE statements alone, and the second one is refused. Dragging
    // Sample back to the top writes 1 for it, then fails to write 2 for Legs, which keeps its 1.
    // The tie goes to the higher workout_id, so Legs is listed before Sample. The hook holds a
    // reference to the local counter and must be removed before the test ends.
    DBConnection::setStatementHookForTesting([&](const QString& sql) { return !(sql.startsWith("UPDATE") && ++updates == 2); });
    // The target row is not compared: the move itself is carried out, but the list is then read
    // again and need not keep it.
    ASSERT_TRUE(list->tableView()->moveRow(row(2), row(0)).has_value());
    flush();
    DBConnection::setStatementHookForTesting({});
    EXPECT_EQ(StatusBarMessage::lastMessage(), "The new order could not be saved.");
    QStringList stored;
    for (const QStringList& r : ownRows())
        stored << r[0];
    EXPECT_EQ(stored, (QStringList {"Legs", "Sample Workout", "Arms"})) << "Sample renumbered to 1, Legs still 1";
    // The list shows neither the order before the drag nor the one asked for, but the half-written
    // one in the database.
    EXPECT_EQ(rowTexts(list), stored);
    EXPECT_EQ(list->workoutNameArray(), stored);

    // Drags number from 1, so 0 sorts before any numbered workout. The row is written past the
    // list, and the trip to the form and back gives the list occasion to read it.
    addWorkout({"New", "0"});
    ASSERT_TRUE(tapBarButton("Done"));
    ASSERT_TRUE(tapBarButton("Add"));
    flush();
    ASSERT_TRUE(tapBarButton("Cancel"));
    flush();
    EXPECT_EQ(rowTexts(list).first(), "New");
}

TEST_F(WorkoutViewControllerTest, ThePickerTicksOneWorkoutAndSaveAppendsTheExerciseAfterItsRows)
{
    // The screen below the picker; a successful save has to come back to this very object.
    auto* detail = new ViewController;
    WorkoutViewController* picker = showPicker(detail);
    EXPECT_EQ(visibleBarButtons(), (QStringList {"Exercise Details", "Save"}));
    TableView* table = picker->tableView();
    // Reads the ticks from the rows as shown rather than from selectedIndex(), so the two can be
    // checked against each other.
    const auto ticks = [&] {
        QList<bool> out;
        for (int r = 0; r < table->numberOfRowsInSection(0); ++r)
            out << (table->accessoryTypeOfRow(row(r)) == TableViewCellAccessoryType::Checkmark);
        return out;
    };
    EXPECT_EQ(ticks(), (QList<bool> {false, false, false}));
    EXPECT_EQ(picker->selectedIndex(), WorkoutViewController::kNoSelection);
    // Taken before the first attempt, so the later comparison covers both the save without a
    // selection and the refused insert.
    const QList<QStringList> before = namesInTables();
    EXPECT_FALSE(picker->addExerciseToWorkout());
    EXPECT_EQ(StatusBarMessage::lastMessage(), "Please select workout first");

    ASSERT_TRUE(table->tapRow(row(0)));
    // The second tap moves the tick: the picker holds one choice at a time.
    ASSERT_TRUE(table->tapRow(row(1)));
    EXPECT_EQ(ticks(), (QList<bool> {false, true, false}));
    EXPECT_EQ(picker->selectedIndex(), 1);

    // A failed insert is told, and the picker stays for another try.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("INSERT"); });
    ASSERT_TRUE(tapBarButton("Save"));
    // Removed before flush(), so the refused insert must have run within the tap on Save.
    DBConnection::setStatementHookForTesting({});
    flush();
    EXPECT_EQ(StatusBarMessage::lastMessage(), "The exercise could not be added to the workout.");
    // The last message alone would not show whether a success had been announced before the error,
    // so the whole list of shown messages is searched.
    EXPECT_FALSE(StatusBarMessage::shownMessages().contains("Exercise was added to workout"));
    EXPECT_EQ(window().topViewController(), picker);
    EXPECT_EQ(namesInTables(), before);

    // The tick outlived the failure, so the retry needs no new selection.
    ASSERT_TRUE(tapBarButton("Save"));
    flush();
    EXPECT_EQ(StatusBarMessage::lastMessage(), "Exercise was added to workout");
    EXPECT_EQ(window().topViewController(), detail);
    // The condition on the exercise name skips the workout's own row, and the highest workout_id
    // picks the newest entry. With four entries present, the new one gets number 5.
    EXPECT_EQ(tableRows("SELECT workout_exercise_name, order_nr, exercise_musclegroup, exercise_id FROM WORKOUT "
                        "WHERE workout_name = 'Legs' AND workout_exercise_name IS NOT NULL ORDER BY workout_id DESC LIMIT 1"),
              (QList<QStringList> {{"Barbell Squat", "5", "Legs", "100059"}})) << "after the four rows, not 111";
}

TEST_F(WorkoutViewControllerTest, TheTickStaysOnItsWorkoutAndSaveChecksThatTheWorkoutIsStillThere)
{
    // Number 3 puts Push below Arms, so a row remains under the ticked one when Arms is deleted.
    addWorkout({"Push", "3"});
    WorkoutViewController* picker = showPicker(new ViewController);
    TableView* table = picker->tableView();
    ASSERT_TRUE(table->tapRow(row(2)));
    ASSERT_EQ(picker->workoutName(), "Arms");

    // Rows above it go: the tick moves with Arms. Arms goes: no tick.
    ASSERT_TRUE(table->swipeDelete(row(0)));
    EXPECT_EQ(rowTexts(picker), (QStringList {"Legs", "Arms", "Push"}));
    EXPECT_EQ(picker->selectedIndex(), 1);
    EXPECT_EQ(table->accessoryTypeOfRow(row(1)), TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(table->accessoryTypeOfRow(row(0)), TableViewCellAccessoryType::None);
    // Push now slides up to index 1. Had the old index been kept, Push would be ticked and the
    // next save would go to the wrong workout.
    ASSERT_TRUE(table->swipeDelete(row(1)));
    EXPECT_EQ(picker->selectedIndex(), WorkoutViewController::kNoSelection);
    EXPECT_EQ(table->accessoryTypeOfRow(row(1)), TableViewCellAccessoryType::None);
    EXPECT_FALSE(picker->addExerciseToWorkout());
    EXPECT_EQ(StatusBarMessage::lastMessage(), "Please select workout first");

    // Legs is ticked and then deleted elsewhere: nothing is written under its name.
    ASSERT_TRUE(table->tapRow(row(0)));
    // Deleted by SQL, so the picker still lists and ticks Legs; the save itself has to look in the
    // database before it inserts.
    ASSERT_TRUE(execute("DELETE FROM WORKOUT WHERE workout_name = 'Legs'"));
    EXPECT_FALSE(picker->addExerciseToWorkout());
    EXPECT_EQ(StatusBarMessage::lastMessage(), "This workout no longer exists. Please select another one.");
    // An insert here would have left an entry under a name that has no workout row.
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM WORKOUT WHERE workout_name = 'Legs'"), QList<QStringList> {{"0"}});
    // The failed save also refreshes the list and drops the tick, so the user chooses from what
    // exists.
    EXPECT_EQ(rowTexts(picker), QStringList {"Push"});
    EXPECT_EQ(picker->selectedIndex(), WorkoutViewController::kNoSelection);
    EXPECT_EQ(window().topViewController(), picker);
}

// On a tablet the list is the master of the Workouts split view and re-points its detail.
TEST_F(WorkoutViewControllerTest, OnATabletTheDetailShowsTheFirstWorkoutThenTheTappedOneAndIsClearedByADelete)
{
    startApplication("tablet");
    auto* list = new WorkoutViewController;
    auto* master = new NavigationController(list);
    master->tabBarItem()->setTag(1);
    auto* rows = new WorkoutExerciseListViewController;
    auto* detail = new NavigationController(rows);
    auto* split = new SplitViewController;
    split->setViewControllers({master, detail});
    showRoot(split);
    flush();
    // The list chooses the first workout by itself to fill the detail, yet leaves its row
    // unselected.
    EXPECT_TRUE(list->cellSelected());
    EXPECT_EQ(rows->title(), "Sample Workout") << "without a tap";
    EXPECT_EQ(list->tableView()->indexPathForSelectedRow(), std::nullopt);

    // An extra screen on the detail shows that a tap returns it to its rows screen; the same rows
    // object is then given the new workout instead of being replaced.
    detail->pushViewController(new ViewController, false);
    ASSERT_TRUE(list->tableView()->tapRow(row(1)));
    flush();
    EXPECT_EQ(detail->viewControllers(), QList<ViewController*> {rows});
    EXPECT_EQ(rows->title(), "Legs");
    EXPECT_EQ(master->viewControllers(), QList<ViewController*> {list}) << "no rows screen of its own";

    // The shown workout renamed: the detail follows it, back at its rows.
    detail->pushViewController(new ViewController, false);
    ASSERT_TRUE(list->tableView()->tapAccessory(row(1)));
    flush();
    // The form is pushed in the master; the cast gives null if another screen is on top.
    auto* renaming = qobject_cast<WorkoutAddViewController*>(master->topViewController());
    ASSERT_NE(renaming, nullptr);
    typeName(renaming, "Leg Day");
    ASSERT_TRUE(renaming->saveWorkout());
    flush();
    EXPECT_EQ(detail->viewControllers(), QList<ViewController*> {rows});
    EXPECT_EQ(rows->title(), "Leg Day");
    EXPECT_EQ(rows->workoutName(), "Leg Day");
    // The four entries moved along with the new name; otherwise the detail would look them up
    // under Leg Day and find none.
    EXPECT_EQ(rows->exercisesForWorkoutArray().size(), 4);

    // A delete while the detail is editing: its menu goes off, its Done stays usable.
    rows->startEeditingTable();
    // Row 2 is Arms while the detail shows Leg Day: the detail is cleared even though another
    // workout was deleted.
    ASSERT_TRUE(list->tableView()->swipeDelete(row(2)));
    EXPECT_EQ(rows->title(), "");
    EXPECT_FALSE(rows->actionButton()->isEnabled());
    ASSERT_NE(rows->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_TRUE(rows->navigationItem()->rightBarButtonItem()->isEnabled());
    // Leaving the editing mode must not switch the menu on again, as the detail has no workout to
    // act on.
    rows->stopEeditingTable();
    EXPECT_FALSE(rows->actionButton()->isEnabled());

    // "+" pushes the form beside the detail; it has no Cancel and goes back once saved.
    ASSERT_TRUE(master->tapBarButton("Add"));
    flush();
    auto* form = qobject_cast<WorkoutAddViewController*>(master->topViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(master->navigationBar()->buttonTitles(), (QStringList {"Workouts", "Save"}));
    typeName(form, "Push");
    ASSERT_TRUE(form->saveWorkout());
    flush();
    EXPECT_EQ(master->topViewController(), list);
    // A new workout comes first until a drag gives it a number in the sequence.
    EXPECT_EQ(rowTexts(list), (QStringList {"Push", "Sample Workout", "Leg Day"}));
    // The automatic choice of the first workout is not repeated when the list reappears, so the
    // detail stays empty.
    EXPECT_EQ(rows->title(), "") << "selected once in the list's life";
}

// A picker pushed onto another tab's detail (a tablet's exercise detail) leaves that detail alone
// when a workout is deleted.
TEST_F(WorkoutViewControllerTest, OnATabletAPickerInAnotherDetailStaysWhenAWorkoutIsDeleted)
{
    startApplication("tablet");
    auto* detail = new NavigationController(new ViewController);
    auto* split = new SplitViewController;
    split->setViewControllers({new NavigationController(new ViewController), detail});
    showRoot(split);
    auto* picker = new WorkoutViewController;
    // Set before the push, so the controller is already a picker when it appears; as one it does
    // not select the first workout by itself.
    picker->setAddingToWorkout(true);
    detail->pushViewController(picker, false);
    flush();
    EXPECT_FALSE(picker->cellSelected());
    ASSERT_TRUE(picker->tableView()->swipeDelete(row(0)));
    flush();
    // The picker is itself on the detail's stack, so resetting that detail after a delete would
    // take away the screen in use.
    EXPECT_EQ(detail->topViewController(), picker);
    EXPECT_EQ(rowTexts(picker), (QStringList {"Legs", "Arms"}));
}

TEST_F(WorkoutViewControllerTest, TheGestureHintsShowOnceAndTheTipsFollowTheEditingMode)
{
    // The phone shows one hint, stored under its own key. The tablet shows two in a row that share
    // the key "iPadWorkout", but each sets its own flag.
    const struct
    {
        const char* profile;
        QList<GestureHintKind> kinds;
        QString key;
        QStringList flagsSet;
    } devices[] = {
        {"phone-4.7", {GestureHintKind::TapInfoButton}, kGestureClickWorkoutInfo, {kGestureClickWorkoutInfo}},
        {"tablet", {GestureHintKind::TapInfoButton, GestureHintKind::TapPencil}, "iPadWorkout",
         {kGestureClickWorkoutInfo, kGestureClickPencil}},
    };
    for (const auto& d : devices) {
        SCOPED_TRACE(d.profile);
        startApplication(d.profile);
        // The hints are due only while their flags are unset, so each device starts from that
        // state.
        setHintsShown(false);
        showList();
        UserDefaults& defaults = UserDefaults::standard();
        // The flags are set and synchronized before a hint is tapped: being displayed counts as
        // shown, even if it is never dismissed.
        EXPECT_FALSE(defaults.hasUnsynchronizedChanges());
        const QVariantMap flags = defaults.dictionaryForKey(kTippsDictionary);
        for (const char* hint : kGestureHints)
            EXPECT_EQ(flags.value(hint).toBool(), d.flagsSet.contains(hint)) << hint;
        // Tapping a hint brings up the next, in the order of the table, until none is left.
        for (GestureHintKind kind : d.kinds) {
            ASSERT_NE(GestureHint::visible(), nullptr);
            EXPECT_EQ(GestureHint::visible()->kind(), kind);
            EXPECT_EQ(GestureHint::visible()->key(), d.key);
            ASSERT_TRUE(GestureHint::tapVisible());
        }
        EXPECT_EQ(GestureHint::visible(), nullptr);
        // A second list shows nothing, so the memory lies in the stored flags and not in the
        // controller.
        showList();
        EXPECT_EQ(GestureHint::visible(), nullptr) << "once";
    }

    // The tips, with "ShowTipps" on, in a tab bar as in the shell.
    startApplication("phone-4.7");
    // Set before the list is shown, so that the tips are scheduled at all.
    UserDefaults::standard().setBool("ShowTipps", true);
    auto* list = new WorkoutViewController;
    auto* stack = new NavigationController(list);
    stack->tabBarItem()->setTag(1);
    stack->tabBarItem()->setTitle("Workouts");
    auto* other = new NavigationController(new ViewController);
    other->tabBarItem()->setTitle("Settings");
    auto* tabs = new TabBarController;
    tabs->setViewControllers({stack, other});
    showRoot(tabs);
    flush();
    EXPECT_EQ(list->tipp1(), nullptr);
    // The tips wait on a timer, so none exists until the clock is moved; no real time passes.
    clock().advance(1500);
    ASSERT_NE(list->tipp1(), nullptr);
    ASSERT_NE(list->tipp2(), nullptr);
    EXPECT_EQ(list->tipp1()->message(), "Tap here to add new workout or edit existing ones.");
    EXPECT_EQ(list->tipp2()->message(), "You can disable tipps in settings.");
    // tipPoint() is in the tip's own coordinates; mapTo() turns it into those of the window's
    // view, where Settings is the last tab.
    EXPECT_GT(list->tipp2()->mapTo(window().view(), list->tipp2()->tipPoint()).x(), 187) << "at the last tab";
    screenshot("workouts-tips-phone-4.7");

    // Editing swaps the tips: the first gives way to the third, and Done brings it back. The clock
    // is moved each time so the change can finish.
    ASSERT_TRUE(tapBarButton("Edit"));
    clock().advance(600);
    EXPECT_EQ(list->tipp1(), nullptr);
    ASSERT_NE(list->tipp3(), nullptr);
    EXPECT_EQ(list->tipp3()->message(), "Tap here to add new workout.");
    ASSERT_TRUE(tapBarButton("Done"));
    clock().advance(600);
    EXPECT_EQ(list->tipp3(), nullptr);
    EXPECT_NE(list->tipp1(), nullptr);

    ASSERT_TRUE(list->tableView()->tapRow(row(0)));
    flush();
    EXPECT_EQ(list->tipp1(), nullptr) << "gone when the list is left";
    // Searches the whole view tree, so a tip that the list had merely let go of, without removing
    // it from the screen, would be found here.
    EXPECT_EQ(window().view()->findChildren<PopTipView*>().size(), 0);
}
