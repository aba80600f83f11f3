/*
 * Walks the exercise menu as a user does, on a phone and on a tablet, and checks what the taps
 * show. Both tests launch the app through the shared fixture, tap menu rows and compare the rows
 * on screen with the names that the fixture looks up for the group. On the phone a group pushes a
 * list onto the menu's own stack, so the test has to go back before it opens the next one. On the
 * tablet the menu stays where it is, and a single list on the detail side changes its group.
 */
#include "CatalogueScreenTest.h"

#include "catalogue/ExerciseAddViewController.h"
#include "catalogue/ExerciseDetailViewController.h"

#include "platform/ui/table/TableViewCell.h"

using namespace platform;

// Adds nothing to the base fixture; it gives these tests a suite of their own.
class ExerciseMenuTest : public CatalogueScreenTest
{
};

TEST_F(ExerciseMenuTest, TheMenuListsTheGroupsInOrderAndEachOpensItsListArmsInThreeSections)
{
    launch();
    ExerciseViewController* menu = exercisesMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Muscle Group");
    EXPECT_EQ(leftButtons(menu), QStringList {"New exercise"});
    EXPECT_TRUE(rightButtons(menu).isEmpty());
    TableView* table = menu->tableView();
    EXPECT_EQ(tolvane::test::shownRows(table), (QList<QStringList> {{"All Exercises", "Abdominals", "Arms", "Back", "Chest",
                                                      "Shoulders", "Legs", "Cardio", "Stretch"}}));
    // An index path is {section, row}, so {0, 4} is Chest, the fifth row of the only section.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath {0, 4}).height(), 55);
    EXPECT_EQ(table->accessoryTypeOfRow(IndexPath {0, 8}), TableViewCellAccessoryType::DisclosureIndicator);
    ASSERT_FALSE(table->cellForRowAtIndexPath(IndexPath {0, 0})->image().isNull());

    // One entry per menu row, in menu order. A group without titled sections still has one section
    // whose title is empty, hence {""} and not an empty list.
    const struct
    {
        int row;
        QString group;
        QString title;
        QStringList headers;
    } cases[] = {
        {0, "All", "All", {""}},
        {1, "Abdominals", "Abdominals", {""}},
        {2, "Arms", "Arms", {"Biceps", "Triceps", "Forearms"}},
        {3, "Back", "Back", {""}},
        {4, "Chest", "Chest", {""}},
        {5, "Shoulders", "Shoulders", {""}},
        {6, "Legs", "Legs", {""}},
        {7, "Cardio", "Cardio", {""}},
        {8, "Stretch", "Stretch", {""}},
    };
    NavigationController* stack = stackOf(TabRole::Exercises);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group.toStdString());
        // Clearing the events here lets the exact comparison below cover just what opening this
        // group records, in that order.
        Analytics::clearForTesting();
        ExerciseListViewController* list = openGroup(menu, c.row);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->muscleGroup(), c.group);
        EXPECT_EQ(list->title(), c.title);
        EXPECT_EQ(list->workoutName(), QString());
        EXPECT_EQ(rightButtons(list), QStringList {"Edit"});
        EXPECT_EQ(Analytics::recordedEvents(),
                  (QStringList {"Selected Musclegroup: " + c.group, "Selected View: Exercise List"}));
        TableView* rows = list->tableView();
        // Collected section by section, so the comparison checks the number and the order of the
        // sections too.
        QStringList headers;
        for (int s = 0; s < rows->numberOfSections(); ++s)
            headers << rows->headerTitleForSection(s);
        EXPECT_EQ(headers, c.headers);
        // The whole group in name order; Arms split by primary muscle.
        QList<QStringList> expected {namesOfGroup(c.group)};
        // The third condition takes what the first two leave over: an arm exercise with another
        // primary muscle belongs under Forearms.
        if (c.group == "Arms")
            expected = {namesOfGroup("Arms", "primary_muscle = 'Biceps Brachii'"),
                        namesOfGroup("Arms", "primary_muscle = 'Triceps Brachii'"),
                        namesOfGroup("Arms", "primary_muscle NOT IN ('Biceps Brachii', 'Triceps Brachii')")};
        EXPECT_EQ(tolvane::test::shownRows(rows), expected);
        // Two empty lists would compare equal above, so this makes sure that the group really
        // holds exercises.
        EXPECT_FALSE(expected.first().isEmpty());
        // Only a titled section takes up header space; with an empty title the height is 0.
        EXPECT_EQ(rows->rectForHeaderInSection(0).height(), c.group == "Arms" ? 20 : 0);
        // The next round taps a row of the menu again, so this list has to be off the stack first.
        EXPECT_TRUE(stack->tapBackButton());
        flush();
        EXPECT_EQ(stack->topViewController(), menu);
    }

    // "+" opens the form of a new exercise.
    EXPECT_TRUE(stack->tapBarButton("Add"));
    flush();
    auto* editor = topOf<ExerciseAddViewController>(stack);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "New Exercise");
    // Without details the form creates an exercise instead of editing one.
    EXPECT_FALSE(editor->exerciseDetails().has_value());
}

TEST_F(ExerciseMenuTest, OnATabletTheMenuShowsEachGroupInTheDetailListOfAllExercises)
{
    launch("tablet");
    NavigationController* detail = detailStackOf(TabRole::Exercises);
    auto* all = topOf<ExerciseListViewController>(detail);
    ASSERT_NE(all, nullptr);
    // The detail side shows the very list that the delegate hands out. The checks below rely on
    // this one object being used again.
    EXPECT_EQ(all, delegate()->exerciseList());
    EXPECT_EQ(all->title(), "All");
    EXPECT_EQ(tolvane::test::shownRows(all->tableView()), QList<QStringList> {namesOfGroup("All")});
    EXPECT_EQ(rightButtons(all), QStringList {"Edit"}) << "browsing, read from the split view";

    // A row opens its detail on the detail side; a group from the menu brings the list back there.
    const QString first = namesOfGroup("All").first();
    // The tapped row is the first in name order, so its name is what the run state has to carry
    // for the detail.
    ASSERT_TRUE(all->tableView()->tapRow(IndexPath {0, 0}));
    flush();
    ASSERT_NE(topOf<ExerciseDetailViewController>(detail), nullptr);
    EXPECT_EQ(delegate()->runState().exerciseNameForDB(), first);

    ExerciseViewController* menu = exercisesMenu();
    ASSERT_TRUE(menu->tableView()->tapRow(IndexPath {0, 2}));
    flush();
    // The detail screen opened above is gone and the same list object is the only entry, so
    // choosing groups doesn't pile up screens.
    EXPECT_EQ(detail->viewControllers(), QList<ViewController*> {all}) << "no second list";
    EXPECT_EQ(stackOf(TabRole::Exercises)->viewControllers(), QList<ViewController*> {menu});
    EXPECT_EQ(all->muscleGroup(), "Arms");
    EXPECT_EQ(all->title(), "Arms");
    EXPECT_EQ(detail->navigationBar()->titleText(), "Arms");
    EXPECT_EQ(all->tableView()->numberOfSections(), 3);
    EXPECT_EQ(all->tableView()->headerTitleForSection(2), "Forearms");

    // Shown already: the group changes in place.
    ASSERT_TRUE(menu->tableView()->tapRow(IndexPath {0, 4}));
    flush();
    EXPECT_EQ(tolvane::test::shownRows(all->tableView()), QList<QStringList> {namesOfGroup("Chest")});
    ASSERT_TRUE(menu->tableView()->tapRow(IndexPath {0, 0}));
    // Read without a flush: the new title and row count are there as soon as the tap returns.
    EXPECT_EQ(all->title(), "All");
    EXPECT_EQ(all->tableView()->numberOfRowsInSection(0), namesOfGroup("All").size());

    // The menu's "+" opens the form on the detail side.
    EXPECT_TRUE(stackOf(TabRole::Exercises)->tapBarButton("Add"));
    flush();
    EXPECT_NE(topOf<ExerciseAddViewController>(detail), nullptr);
    // The menu's stack must still hold nothing but the menu. On the phone the form lands on that
    // stack instead.
    EXPECT_EQ(stackOf(TabRole::Exercises)->viewControllers(), QList<ViewController*> {menu});
}
