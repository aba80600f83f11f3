/*
 * Checks how exercises are ticked in the group lists and appended to a workout, on a phone and on
 * a tablet. A test launches the app, inserts a workout, opens the menu for picking and ticks rows
 * in a list. Save writes the ticks as new WORKOUT rows in tick order and returns to the menu, and
 * Done ends the picking. The mode is a tag on the navigation stack: 1 while picking, 11 while
 * exercises are created on the way. The last two tests check that it returns to 1.
 */
#include "CatalogueScreenTest.h"

#include "core/db/DBConnection.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/table/SearchBar.h"
#include "platform/ui/table/SearchDisplayController.h"

using namespace platform;
using tolvane::test::execute;
using tolvane::test::tableRows;

// Picking exercises for a workout from the Workouts tab, as the workout rows' "+" starts it.
class ExercisePickingTest : public CatalogueScreenTest
{
protected:
    // Has to stay equal to the 'Push Day' written out in the SQL of the helpers.
    static constexpr const char* kWorkout = "Push Day";

    // A workout of a header and three entries, order numbers up to 7.
    void SetUpWorkout()
    {
        // The highest number, 7, belongs to Bench Press, which is not the last row inserted.
        // Counting on from the last row would give 3 and from the five rows 6, but the next number
        // has to be 8.
        ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator) VALUES "
                            "('Push Day', NULL, '0', 'NO'), ('Push Day', 'Warm-up', '0', 'YES'), "
                            "('Push Day', 'Dips', '1', 'NO'), ('Push Day', 'Bench Press', '7', 'NO'), "
                            "('Push Day', 'Push-Ups', '2', 'NO')"));
    }
    // What picking appended to the workout, in the order of the rows.
    static QList<QStringList> appended()
    {
        // New rows are recognised by an id above that of Push-Ups, the last row of SetUpWorkout().
        // This holds as long as no picked exercise is itself called Push-Ups. Sorting by id and
        // not by order_nr lets the tests check the order of writing and the numbers separately.
        return tableRows("SELECT workout_exercise_name, order_nr, is_separator, exercise_musclegroup, exercise_id "
                         "FROM WORKOUT WHERE workout_name = 'Push Day' AND workout_id > "
                         "(SELECT MAX(workout_id) FROM WORKOUT WHERE workout_exercise_name = 'Push-Ups') "
                         "ORDER BY workout_id");
    }
    static QString idOf(const QString& name)
    {
        return tableRows("SELECT id FROM EXERCISE WHERE name = ?", {name}).value(0).value(0);
    }
    // False for a row without a checkmark and also for a name that isn't in the table, so a false
    // result doesn't show that the row exists.
    static bool ticked(TableView* table, const QString& name)
    {
        const std::optional<IndexPath> row = rowNamed(table, name);
        return row && table->accessoryTypeOfRow(*row) == TableViewCellAccessoryType::Checkmark;
    }
    // On a tablet the tab's screens open on the detail side, so that is where the bar buttons are
    // tapped.
    NavigationController* workoutsStack() const
    {
        return isPad() ? detailStackOf(TabRole::Workouts) : stackOf(TabRole::Workouts);
    }
};

TEST_F(ExercisePickingTest, TicksSurviveARereadAndSaveAppendsThemInTickOrderAfterEveryRow)
{
    launch();
    SetUpWorkout();
    ExerciseViewController* menu = openPicking(kWorkout);
    NavigationController* stack = workoutsStack();
    EXPECT_EQ(modeTag(stack), 1);
    EXPECT_EQ(rightButtons(menu), QStringList {"Done"});
    EXPECT_TRUE(leftButtons(menu).isEmpty());
    EXPECT_FALSE(stack->navigationBar()->showsBackButton()) << "Done is the way back";

    ExerciseListViewController* chest = openGroup(menu, 4);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->workoutName(), kWorkout);
    EXPECT_EQ(rightButtons(chest), (QStringList {"Save", "Edit"}));
    TableView* table = chest->tableView();
    const QStringList names = namesOfGroup("Chest");
    ASSERT_GE(names.size(), 6);
    // Tapped out of row order, so that tick order and name order can be told apart in what Save
    // writes.
    for (int row : {3, 1, 0})
        ASSERT_TRUE(table->tapRow(IndexPath {0, row}));
    // Ticking it again puts it at the end: by index into names, the ticks go from 3, 1, 0 to 3, 0
    // and then to 3, 0, 1.
    ASSERT_TRUE(table->tapRow(IndexPath {0, 1})); // unticked
    EXPECT_FALSE(ticked(table, names[1]));
    ASSERT_TRUE(table->tapRow(IndexPath {0, 1})); // and again: now the last
    EXPECT_TRUE(ticked(table, names[3]) && ticked(table, names[0]) && ticked(table, names[1]));

    // A tick in the search results shows in the main table too, and is unticked there.
    chest->searchBar()->typeText(names[5].left(6));
    // The first six letters may match several exercises, so the row is found by its name and not
    // by its position.
    ASSERT_TRUE(tapNamed(chest->searchResultsTableView(), names[5]));
    EXPECT_TRUE(ticked(chest->searchResultsTableView(), names[5]));
    chest->searchBar()->tapCancelButton();
    EXPECT_TRUE(ticked(table, names[5]));
    ASSERT_TRUE(tapNamed(table, names[5]));
    chest->searchBar()->typeText(names[4].left(6));
    // Unlike the one before, this tick stays, so the ticks are now 3, 0, 1, 4.
    ASSERT_TRUE(tapNamed(chest->searchResultsTableView(), names[4]));
    chest->searchBar()->tapCancelButton();

    // A re-read of the group keeps the ticks; unticking after it still takes one away.
    NotificationCenter::defaultCenter().post("DismissPopOver");
    EXPECT_TRUE(ticked(table, names[0]) && ticked(table, names[4]));
    // Removes an entry from the middle: 3, 0, 1, 4 becomes 3, 1, 4, and the others keep their
    // order.
    ASSERT_TRUE(tapNamed(table, names[0]));
    EXPECT_EQ(chest->listData().exercisesToSave(), (QStringList {names[3], names[1], names[4]}));

    ASSERT_TRUE(stack->tapBarButton("Save"));
    flush();
    EXPECT_EQ(stack->topViewController(), menu);
    EXPECT_EQ(appended(), (QList<QStringList> {{names[3], "8", "NO", "Chest", idOf(names[3])},
                                               {names[1], "9", "NO", "Chest", idOf(names[1])},
                                               {names[4], "10", "NO", "Chest", idOf(names[4])}}));

    // Done ends picking: the message, back to the workout's rows.
    ASSERT_TRUE(stack->tapBarButton("Done"));
    flush();
    EXPECT_EQ(StatusBarMessage::visibleMessage(), "Selected Exercises were added to your workout");
    EXPECT_EQ(StatusBarMessage::lastStyleName(), StatusBarMessage::darkStyleName());
    EXPECT_NE(topOf<WorkoutExerciseListViewController>(stack), nullptr);
    // The tag is 1 on the workout's rows as well, so it doesn't tell whether the menu is still
    // open; the check of the top screen does.
    EXPECT_EQ(modeTag(stack), 1);
}

TEST_F(ExercisePickingTest, SaveWritesOnlyWhatIsTickedAndAFailedSaveKeepsTheTicks)
{
    launch();
    SetUpWorkout();
    // A copy of the whole table, so a changed row would show as well as an added one.
    const auto before = tableRows("SELECT * FROM WORKOUT ORDER BY workout_id");
    ExerciseViewController* menu = openPicking(kWorkout);
    NavigationController* stack = workoutsStack();

    // Nothing ticked: nothing written, back to the menu all the same.
    ExerciseListViewController* legs = openGroup(menu, 6);
    ASSERT_TRUE(stack->tapBarButton("Save"));
    flush();
    EXPECT_EQ(stack->topViewController(), menu);
    EXPECT_EQ(tableRows("SELECT * FROM WORKOUT ORDER BY workout_id"), before);

    // Ticked, then swiped away: the exercise is gone from the ticks too.
    legs = openGroup(menu, 6);
    // Read before the swipe deletes one of them, so the indexes go on meaning the rows ticked
    // below.
    const QStringList names = namesOfGroup("Legs");
    for (int row : {0, 1, 2})
        ASSERT_TRUE(legs->tableView()->tapRow(IndexPath {0, row}));
    // The full name is typed so that the exercise to delete is the first row of the results.
    legs->searchBar()->typeText(names[1]);
    ASSERT_TRUE(legs->searchResultsTableView()->swipeDelete(IndexPath {0, 0}));
    legs->searchBar()->tapCancelButton();
    // The delete happened in the search results, but the ticks and the main table have to lose the
    // exercise too.
    EXPECT_EQ(legs->listData().exercisesToSave(), (QStringList {names[0], names[2]}));
    EXPECT_FALSE(rowNamed(legs->tableView(), names[1]));

    // A Save that fails writes nothing, says so and keeps the list with its ticks.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("INSERT INTO WORKOUT"); });
    // The hook returns false for a statement that is to fail. That applies only to inserts into
    // WORKOUT, so other statements run as usual.
    ASSERT_TRUE(stack->tapBarButton("Save"));
    // Removed at once, so the second Save below can succeed with the same ticks.
    DBConnection::setStatementHookForTesting({});
    EXPECT_EQ(StatusBarMessage::visibleMessage(), "The exercises could not be added to the workout.");
    EXPECT_EQ(stack->topViewController(), legs);
    EXPECT_TRUE(appended().isEmpty());

    ASSERT_TRUE(stack->tapBarButton("Save"));
    flush();
    EXPECT_EQ(stack->topViewController(), menu);
    // The numbers start at 8, so the failed attempt has used up none.
    EXPECT_EQ(appended(), (QList<QStringList> {{names[0], "8", "NO", "Legs", idOf(names[0])},
                                               {names[2], "9", "NO", "Legs", idOf(names[2])}}));
}

// Edit and "+" in a picking list open a menu to create exercises in (mode 11 on the stack). However
// that chain is left, the Workouts tab picks again, so a menu the rows open later has its Done.
TEST_F(ExercisePickingTest, LeavingTheCreateWhilePickingChainByAnyRouteBringsPickingBack)
{
    launch();
    SetUpWorkout();
    // The two ways out of the chain: step by step with Back, or all at once by tapping the tab.
    enum class Route { BackFromTheMenu, TheTabsRoot };
    // Both rounds work on one database, so the second starts with what the first has saved and
    // deleted. That is why names are looked up anew in each round.
    for (Route route : {Route::BackFromTheMenu, Route::TheTabsRoot}) {
        SCOPED_TRACE(int(route));
        ExerciseViewController* menu = openPicking(kWorkout);
        NavigationController* stack = workoutsStack();
        ExerciseListViewController* arms = openGroup(menu, 2);
        ASSERT_NE(arms, nullptr);
        // This single tick is what the Back route looks for when it returns to the list.
        ASSERT_TRUE(arms->tableView()->tapRow(IndexPath {0, 0}));
        ASSERT_TRUE(stack->tapBarButton("Edit"));
        EXPECT_EQ(leftButtons(arms), QStringList {"Create exercises"});
        ASSERT_TRUE(stack->tapBarButton("Add"));
        flush();
        // This second menu lies above the Arms list, while the menu that picks is still on the
        // stack below.
        auto* creating = topOf<ExerciseViewController>(stack);
        ASSERT_NE(creating, nullptr);
        // The mode belongs to the stack and not to one screen, so leaving it at 11 would affect a
        // menu opened later.
        EXPECT_EQ(modeTag(stack), 11);
        EXPECT_EQ(creating->workoutName(), kWorkout);
        EXPECT_EQ(leftButtons(creating), QStringList {"New exercise"});
        EXPECT_TRUE(rightButtons(creating).isEmpty());
        EXPECT_EQ(stack->navigationBar()->backButtonTitle(), "Arms") << "a way back beside \"+\"";

        // Its lists show the exercises only: no Save, no ticks, taps ignored; a swipe still deletes.
        ExerciseListViewController* back = openGroup(creating, 3);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(rightButtons(back).isEmpty());
        ASSERT_TRUE(back->tableView()->tapRow(IndexPath {0, 0}));
        flush();
        EXPECT_EQ(stack->topViewController(), back);
        EXPECT_EQ(back->tableView()->accessoryTypeOfRow(IndexPath {0, 0}), TableViewCellAccessoryType::None);
        EXPECT_TRUE(back->listData().exercisesToSave().isEmpty());
        // The group is shown in name order, so index 1 is the row swiped next. The name has to be
        // read while the exercise still exists.
        const QString gone = namesOfGroup("Back").value(1);
        ASSERT_TRUE(back->tableView()->swipeDelete(IndexPath {0, 1}));
        EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE WHERE name = ?", {gone}), QList<QStringList> {{"0"}});

        switch (route) {
        case Route::BackFromTheMenu:
            // The first Back leads from the list to the creating menu, the second from there to
            // Arms.
            ASSERT_TRUE(stack->tapBackButton());
            flush();
            ASSERT_TRUE(stack->tapBackButton());
            flush();
            EXPECT_EQ(stack->topViewController(), arms);
            EXPECT_EQ(modeTag(stack), 1);
            EXPECT_EQ(rightButtons(arms), (QStringList {"Save", "Edit"})) << "the list picks again";
            EXPECT_EQ(arms->listData().exercisesToSave().size(), 1) << "with its tick";
            ASSERT_TRUE(stack->tapBarButton("Save"));
            flush();
            ASSERT_TRUE(stack->tapBarButton("Done"));
            break;
        case Route::TheTabsRoot: // the chain's menu lies below the top screen
            // The whole chain goes in one step, so the creating menu leaves the stack without
            // becoming the top screen again. The mode has to return to 1 in this case too.
            ASSERT_TRUE(tabs()->tapTab(TabBarViewController::tabTitle(TabRole::Workouts)));
            break;
        }
        flush();
        EXPECT_EQ(modeTag(stack), 1);
        if (route == Route::TheTabsRoot)
            EXPECT_EQ(stack->viewControllers().size(), 1);
        else
            EXPECT_NE(topOf<WorkoutExerciseListViewController>(stack), nullptr);
        // After Done the workout's rows are still on the stack. Going to the root gives
        // openPicking() the same start for both routes.
        stack->popToRootViewController(false);
        flush();
        ExerciseViewController* later = openPicking(kWorkout);
        // A mode left at 11 would show here as a menu without Done.
        EXPECT_EQ(rightButtons(later), QStringList {"Done"});
        ExerciseListViewController* chest = openGroup(later, 4);
        ASSERT_TRUE(chest->tableView()->tapRow(IndexPath {0, 0}));
        // The tap has to tick again; in mode 11 on the phone it was ignored.
        EXPECT_EQ(chest->listData().exercisesToSave().size(), 1);
        stack->popToRootViewController(false);
        flush();
    }
}

TEST_F(ExercisePickingTest, OnATabletTheListsPickInTheDetailAndTheChainsMenuHasDone)
{
    launch("tablet");
    SetUpWorkout();
    ExerciseViewController* menu = openPicking(kWorkout);
    NavigationController* stack = detailStackOf(TabRole::Workouts);
    EXPECT_EQ(menu->navigationController(), stack);
    EXPECT_EQ(rightButtons(menu), QStringList {"Done"});
    ExerciseListViewController* chest = openGroup(menu, 4);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(rightButtons(chest), (QStringList {"Save", "Edit"}));
    const QString name = namesOfGroup("Chest").value(2);
    // Ticked but not saved: the tick has to wait in this list while the chain above it is used.
    ASSERT_TRUE(chest->tableView()->tapRow(IndexPath {0, 2}));

    // The chain: "+" and Done in its menu; its lists pick too (they read the split view).
    ASSERT_TRUE(stack->tapBarButton("Edit"));
    ASSERT_TRUE(stack->tapBarButton("Add"));
    flush();
    auto* creating = topOf<ExerciseViewController>(stack);
    ASSERT_NE(creating, nullptr);
    EXPECT_EQ(modeTag(stack), 11);
    EXPECT_EQ(leftButtons(creating), QStringList {"New exercise"});
    // On the phone the same menu has no Done, and Back is the way out of it.
    EXPECT_EQ(rightButtons(creating), QStringList {"Done"});
    ExerciseListViewController* legs = openGroup(creating, 6);
    // On the phone the lists of this menu have neither button and their taps are ignored.
    EXPECT_EQ(rightButtons(legs), (QStringList {"Save", "Edit"}));
    ASSERT_TRUE(legs->tableView()->tapRow(IndexPath {0, 0}));
    EXPECT_EQ(legs->tableView()->accessoryTypeOfRow(IndexPath {0, 0}), TableViewCellAccessoryType::Checkmark);
    ASSERT_TRUE(stack->tapBarButton("Save"));
    flush();
    EXPECT_EQ(stack->topViewController(), creating);

    // Its Done goes back to the list that started the chain, which picks on.
    ASSERT_TRUE(stack->tapBarButton("Done"));
    flush();
    EXPECT_EQ(stack->topViewController(), chest);
    EXPECT_EQ(modeTag(stack), 1);
    ASSERT_TRUE(stack->tapBarButton("Save"));
    flush();
    EXPECT_EQ(stack->topViewController(), menu);
    // The row ticked within the chain was row 0 of Legs, which is the first name of the group.
    const QString legsFirst = namesOfGroup("Legs").value(0);
    // The numbers follow the order of the saves and not of the ticks: the chest exercise was
    // ticked first, but its list was saved second, so it gets 9.
    EXPECT_EQ(appended(), (QList<QStringList> {{legsFirst, "8", "NO", "Legs", idOf(legsFirst)},
                                               {name, "9", "NO", "Chest", idOf(name)}}));
}
