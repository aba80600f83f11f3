/*
 * Drives the exercise list through its screen: the tests open a group from the menu, then type,
 * tap, swipe and scroll as a user would, and compare what the tables show with queries on the
 * database. Some tests change the database directly while the list is open, to see whether the
 * screen copes with rows that are no longer there. The main table and the search results are
 * separate tables over the same exercises, so a delete has to reach both. Tips and messages depend
 * on time, which the tests move forward through a clock of their own.
 */
#include "CatalogueScreenTest.h"

#include "catalogue/ExerciseAddViewController.h"
#include "catalogue/ExerciseDetailViewController.h"
#include "core/db/DBConnection.h"

#include "platform/foundation/FileLocations.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/gestures/PopTipView.h"
#include "platform/ui/table/SearchBar.h"
#include "platform/ui/table/SearchDisplayController.h"
#include "platform/ui/table/TableViewCell.h"

#include <QDir>

using namespace platform;
using tolvane::test::execute;
using tolvane::test::tableRows;

class ExerciseListScreenTest : public CatalogueScreenTest
{
protected:
    // The Exercises tab's list of a menu row, on a phone.
    ExerciseListViewController* browse(int row)
    {
        // The app has to be launched before its menu can be asked for. Tests that add exercises or
        // workouts first call launch() themselves, put the rows in and then open the group.
        launch();
        return openGroup(exercisesMenu(), row);
    }
    // Gives an empty list both when no search is showing and when a search finds nothing. A test
    // that cares about the difference has to ask isShowingSearchResults() as well.
    static QStringList results(ExerciseListViewController* list)
    {
        if (!list->searchDisplayController()->isShowingSearchResults())
            return {};
        return tolvane::test::shownRows(list->searchResultsTableView()).value(0);
    }
    // Looks through every section of the main table, even while the search results are on show, so
    // a test can check the list behind the results.
    static bool listed(ExerciseListViewController* list, const QString& name)
    {
        for (const QStringList& section : tolvane::test::shownRows(list->tableView()))
            if (section.contains(name))
                return true;
        return false;
    }
};

TEST_F(ExerciseListScreenTest, ASearchFindsInTheWholeGroupIgnoringCaseButNotAccentsAndFollowsTheGroup)
{
    launch();
    // Added before the list is opened, so that its first read includes it. The name joins an
    // accented word with "Curl", which lets the one row serve the plain and the accented searches.
    ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, musclegroup, primary_muscle, icon, id) "
                        "VALUES ('Écarté Curl', 'Arms', 'Brachioradialis', 'icon', 'id')"));
    ExerciseListViewController* arms = openGroup(exercisesMenu(), 2);
    ASSERT_NE(arms, nullptr);
    SearchBar* bar = arms->searchBar();
    // The database's LIKE ignores the case of the letters a to z.
    const QStringList curls = namesOfGroup("Arms", "name LIKE '%curl%'");
    // The expected names come from the database itself, so the test does not depend on which
    // exercises the catalogue holds.
    const QStringList dumbbells = namesOfGroup("Arms", "name LIKE '%dumbbell%'");
    ASSERT_TRUE(curls.contains("Écarté Curl"));
    // The accented cases are written out by hand because LIKE ignores case for a to z alone and
    // would not match "É" with "é".
    const struct
    {
        QString text;
        QStringList found;
    } cases[] = {
        {"curl", curls},
        {"CURL", curls},
        {"dumbBELL", dumbbells},
        {"écarté", {"Écarté Curl"}},
        {"ÉCARTÉ", {"Écarté Curl"}},
        {"ecarte", {}},
        {"Crunch", {}}, // another group's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Typing adds to what is in the bar, so the text of the case before has to go first.
        bar->clearText();
        bar->typeText(c.text);
        // This holds for a text without matches too: "ecarte" shows a results table, with its
        // no-results notice.
        ASSERT_TRUE(arms->searchDisplayController()->isShowingSearchResults());
        QStringList found = results(arms);
        // Both sides are sorted because this loop checks which exercises are found, not their
        // order.
        std::sort(found.begin(), found.end());
        QStringList expected = c.found;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
        EXPECT_EQ(arms->searchResultsTableView()->numberOfSections(), 1);
        EXPECT_EQ(arms->searchDisplayController()->showsNoResults(), c.found.isEmpty());
    }
    // The results come from all three sections of the main table.
    int sectionsFound = 0;
    // Each section adds 1 if it holds at least one dumbbell exercise. A sum of 3 means that the
    // "dumbBELL" case above could not have passed by searching a single section.
    for (const QStringList& section : tolvane::test::shownRows(arms->tableView()))
        sectionsFound += std::any_of(section.begin(), section.end(), [&](const QString& n) { return dumbbells.contains(n); });
    EXPECT_EQ(sectionsFound, 3);
    bar->clearText();
    bar->typeText("curl");

    // Deleting every letter matches nothing: the list is dimmed again, no results.
    for (int i = 0; i < 4; ++i)
        bar->tapDeleteKey();
    // Four taps remove the four letters of "curl". An empty text ends the results, whereas a text
    // without matches shows an empty table.
    EXPECT_FALSE(arms->searchDisplayController()->isShowingSearchResults());
    EXPECT_TRUE(arms->filteredExercisesArray().isEmpty());

    // Open results follow the group when the list comes back: an exercise gone meanwhile is gone.
    bar->typeText("curl");
    bar->tapSearchButton();
    ASSERT_TRUE(tapNamed(arms->searchResultsTableView(), "Écarté Curl"));
    flush();
    ASSERT_NE(top<ExerciseDetailViewController>(), nullptr);
    // The row is removed behind the list's back, so the list can learn of it only by reading again
    // when it returns.
    ASSERT_TRUE(execute("DELETE FROM EXERCISE WHERE name = 'Écarté Curl'"));
    ASSERT_TRUE(tapBackButton());
    flush();
    // The text is not typed again, so the open search has to be run anew on the fresh rows.
    // Nothing is sorted here: the order must match too.
    EXPECT_EQ(results(arms), namesOfGroup("Arms", "name LIKE '%curl%'"));
    // Rules out a match between two empty lists: exactly one exercise has gone.
    EXPECT_EQ(results(arms).size(), curls.size() - 1);
}

TEST_F(ExerciseListScreenTest, BrowsingARowOpensItsDetailAndInTheEditingStateItsEditor)
{
    ExerciseListViewController* chest = browse(4);
    ASSERT_NE(chest, nullptr);
    NavigationController* stack = chest->navigationController();
    const QStringList names = namesOfGroup("Chest");

    // Chest has a single section, so the row number is also the index into names: row 1 is
    // names[1].
    ASSERT_TRUE(chest->tableView()->tapRow(IndexPath {0, 1}));
    flush();
    auto* detail = topOf<ExerciseDetailViewController>(stack);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->title(), "Exercise Details");
    // Browsing from the Exercises tab belongs to no workout, so the detail screen gets no workout
    // name; the tapped exercise is handed on through the run state.
    EXPECT_EQ(detail->workoutName(), QString());
    EXPECT_EQ(delegate()->runState().exerciseNameForDB(), names[1]);
    ASSERT_TRUE(stack->tapBackButton());
    flush();

    // Edit: Done on the right, "+" on the left; a tap opens the row's editor and editing ends.
    ASSERT_TRUE(stack->tapBarButton("Edit"));
    EXPECT_EQ(rightButtons(chest), QStringList {"Done"});
    EXPECT_EQ(leftButtons(chest), QStringList {"New exercise"});
    EXPECT_TRUE(chest->tableView()->isEditing());
    // Both tables switch together, so that a tap means "edit" in the search results as well.
    EXPECT_TRUE(chest->searchResultsTableView()->isEditing());
    ASSERT_TRUE(chest->tableView()->tapRow(IndexPath {0, 2}));
    flush();
    auto* editor = topOf<ExerciseAddViewController>(stack);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "Edit");
    ASSERT_TRUE(editor->exerciseDetails().has_value());
    // The editor gets the full ten-column record, not the six texts of a list row. The SELECT
    // names its columns in the order of texts(), and the record is wrapped in a list to compare it
    // with a one-row result.
    EXPECT_EQ(QList<QStringList> {editor->exerciseDetails()->texts()},
              tableRows("SELECT name, musclegroup, primary_muscle, secondary_muscle, icon, image, video, description, "
                        "skill_level, id FROM EXERCISE WHERE name = ?",
                        {names[2]}));
    // Editing ended when the editor opened, not on the way back, so the next step has to tap Edit
    // again.
    EXPECT_FALSE(chest->tableView()->isEditing());
    EXPECT_EQ(rightButtons(chest), QStringList {"Edit"});
    EXPECT_TRUE(leftButtons(chest).isEmpty());
    ASSERT_TRUE(stack->tapBackButton());
    flush();

    // An exercise that went meanwhile opens no form that would edit nothing.
    ASSERT_TRUE(stack->tapBarButton("Edit"));
    // The table still shows names[0] in row 0, because the list has not been read since; the tap
    // below therefore lands on an exercise that the database no longer has.
    ASSERT_TRUE(execute("DELETE FROM EXERCISE WHERE name = ?", {names[0]}));
    ASSERT_TRUE(chest->tableView()->tapRow(IndexPath {0, 0}));
    flush();
    // The refused tap also leaves the list in its editing state, which is why "Add" can be tapped
    // next without another "Edit".
    EXPECT_EQ(stack->topViewController(), chest);

    // "+" while editing: the form of a new exercise; the list leaves editing.
    ASSERT_TRUE(stack->tapBarButton("Add"));
    flush();
    editor = topOf<ExerciseAddViewController>(stack);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "New Exercise");
    // The absence of details is what tells the form for a new exercise from the editor of an
    // existing one.
    EXPECT_FALSE(editor->exerciseDetails().has_value());
    EXPECT_FALSE(chest->tableView()->isEditing());
}

TEST_F(ExerciseListScreenTest, ASwipeDeleteInTheResultsTakesTheExerciseWithItsWorkoutEntriesFromBothTables)
{
    launch();
    // Covers the kinds of row that must be told apart: a row without an exercise, an entry, a
    // separator with the same title, and an entry in a second workout.
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator) VALUES "
                        "('Arms Day', NULL, '0', 'NO'), ('Arms Day', 'Barbell Curl', '1', 'NO'), "
                        "('Arms Day', 'Barbell Curl', '2', 'YES'), ('Pull', 'Barbell Curl', '4', 'NO')"));
    ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, date) "
                        "VALUES ('Barbell Curl', 'Arms Day', '2026-03-01 10:00:00 +0000')"));
    // An empty file is enough, since the test asks only whether it still exists after the delete.
    const QString picture = QDir(FileLocations::documentsDirectory()).filePath("Barbell Curl.png");
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ExerciseListViewController* arms = openGroup(exercisesMenu(), 2);
    ASSERT_NE(arms, nullptr);
    ASSERT_TRUE(listed(arms, "Barbell Curl"));
    arms->searchBar()->typeText("barbell");
    TableView* found = arms->searchResultsTableView();
    const std::optional<IndexPath> row = rowNamed(found, "Barbell Curl");
    ASSERT_TRUE(row);
    // Taken before the failing delete, so the same number serves both outcomes: unchanged first,
    // one less afterwards.
    const qsizetype before = results(arms).size();

    // The delete fails: the row stays and the user is told.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("DELETE FROM EXERCISE"); });
    // swipeDelete returns true here although the exercise stays, so its result does not tell
    // whether the delete worked; the message and the tables do.
    EXPECT_TRUE(found->swipeDelete(*row));
    DBConnection::setStatementHookForTesting({});
    EXPECT_EQ(StatusBarMessage::visibleMessage(), "The exercise could not be deleted.");
    EXPECT_EQ(results(arms).size(), before);
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE WHERE name = 'Barbell Curl'"), QList<QStringList> {{"1"}});

    // The same index path can be used again because the failed delete left the rows as they were.
    EXPECT_TRUE(found->swipeDelete(*row));
    EXPECT_EQ(StatusBarMessage::visibleMessage(), "If you added this exercise to a workout it was also removed there!");
    EXPECT_EQ(StatusBarMessage::lastStyleName(), "TolvaneShared");
    EXPECT_FALSE(results(arms).contains("Barbell Curl"));
    EXPECT_EQ(results(arms).size(), before - 1);
    // The main table lies behind the results and must lose the row in the same step, not first
    // when the search ends.
    EXPECT_FALSE(listed(arms, "Barbell Curl"));
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE WHERE name = 'Barbell Curl'"), QList<QStringList> {{"0"}});
    // Pull had a single entry and so gives no row any more. The filter on two workouts keeps other
    // workouts in the database out of the comparison.
    EXPECT_EQ(tableRows("SELECT workout_name, workout_exercise_name, is_separator FROM WORKOUT WHERE workout_name "
                        "IN ('Arms Day', 'Pull') ORDER BY workout_id"),
              (QList<QStringList> {{"Arms Day", "", "NO"}, {"Arms Day", "Barbell Curl", "YES"}}))
        << "the entries go, a header of the same title stays";
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM LOG WHERE exercise_name = 'Barbell Curl'"), QList<QStringList> {{"1"}});
    EXPECT_FALSE(QFile::exists(picture));
    clock().advance(3000);
    EXPECT_FALSE(StatusBarMessage::isVisible());

    // Cancelling the search brings nothing back; neither does a swipe in the main table of another.
    arms->searchBar()->tapCancelButton();
    EXPECT_FALSE(listed(arms, "Barbell Curl"));
    // The name is read before the swipe, as row 0 shows another exercise afterwards.
    const QString first = tolvane::test::shownRows(arms->tableView()).value(0).value(0);
    EXPECT_TRUE(arms->tableView()->swipeDelete(IndexPath {0, 0}));
    EXPECT_FALSE(listed(arms, first));
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE WHERE name = ?", {first}), QList<QStringList> {{"0"}});
}

TEST_F(ExerciseListScreenTest, AllExercisesOpenOnAFewCellsAndScrollToTheLast)
{
    ExerciseListViewController* all = browse(0);
    ASSERT_NE(all, nullptr);
    TableView* table = all->tableView();
    const QStringList names = namesOfGroup("All");
    // With a short list the limits on cells would hold even if each row had a cell of its own, so
    // the test insists on a long one.
    ASSERT_GT(names.size(), 400);
    ASSERT_EQ(table->numberOfRowsInSection(0), names.size());
    // Counts the cells that exist as children of the table, shown or not, while
    // indexPathsForVisibleRows() counts the rows on screen.
    const auto cells = [&] { return table->findChildren<TableViewCell*>().size(); };
    const qsizetype shown = table->indexPathsForVisibleRows().size();
    EXPECT_LE(cells(), shown + 2);
    // A drag through the whole list: a screenful of cells serves every row.
    for (int moved = 0; moved < names.size() * 55; moved += 400)
        table->scrollBy(400);
    EXPECT_EQ(table->visibleRowTexts().last(), names.last());
    // Allows two more than at the start, but no growth with the distance scrolled: a cell made for
    // each new row would end in hundreds.
    EXPECT_LE(cells(), shown + 4);
}

TEST_F(ExerciseListScreenTest, TipsComeOnlyWithShowTippsAfterAMomentAndGoWithTheList)
{
    launch();
    // Turns a missing tip into an empty text, so the checks below can use isEmpty() without
    // testing a pointer.
    const auto tipText = [](ExerciseListViewController* list, int number) {
        PopTipView* shown = list->tip(number);
        return shown ? shown->message() : QString();
    };
    UserDefaults::standard().setBool("ShowTipps", false);
    ExerciseListViewController* chest = openGroup(exercisesMenu(), 4);
    // Longer than the 600 after which tips do show further down, so their absence here is due to
    // the setting and not to the wait.
    clock().advance(1000);
    EXPECT_TRUE(tipText(chest, 1).isEmpty() && tipText(chest, 2).isEmpty());
    ASSERT_TRUE(tapBackButton());
    flush();

    UserDefaults::standard().setBool("ShowTipps", true);
    // The list is opened afresh with the setting on; the wait starts again from there.
    chest = openGroup(exercisesMenu(), 4);
    EXPECT_TRUE(tipText(chest, 1).isEmpty()) << "not at once";
    clock().advance(600);
    EXPECT_EQ(tipText(chest, 1), "Tap here to add new exercise or edit existing ones.");
    EXPECT_EQ(tipText(chest, 2), "You can disable tipps in settings.");
    EXPECT_EQ(chest->tip(2)->parentWidget(), tabs()->view()) << "at the tab bar's last item";
    ASSERT_TRUE(tapBarButton("Edit"));
    // Entering the editing state takes the two browsing tips down at once, and tip 3 replaces them
    // after the same wait. "Done" reverses this.
    EXPECT_TRUE(tipText(chest, 1).isEmpty() && tipText(chest, 2).isEmpty());
    clock().advance(600);
    EXPECT_EQ(tipText(chest, 3), "Tap here to add new exercise.");
    ASSERT_TRUE(tapBarButton("Done"));
    EXPECT_TRUE(tipText(chest, 3).isEmpty());
    clock().advance(600);
    EXPECT_EQ(tipText(chest, 1), "Tap here to add new exercise or edit existing ones.");
    ASSERT_TRUE(tapBackButton());
    flush();
    // Tip 2 hangs on the tab bar's view and not on the list's, so it does not go with the list by
    // itself. That is why the whole window is searched.
    EXPECT_TRUE(window().view()->findChildren<PopTipView*>().isEmpty()) << "no tip outlives its list";

    // The same tip numbers carry other texts when the list is opened to pick for a workout.
    ExerciseListViewController* picking = openGroup(openPicking("Push Day"), 4);
    clock().advance(600);
    EXPECT_EQ(tipText(picking, 1), "Don't forget to click the save button to add selected exercises to workout.");
    EXPECT_EQ(tipText(picking, 2), "Select exercises you want to add to your workout.");
}
