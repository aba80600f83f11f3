/*
 * Walks the catalogue screens through one long session on a phone and one on a tablet, and saves a
 * picture after chosen steps. Nothing here compares the pictures; the assertions just stop a
 * session when a group's list did not open. Each step starts from what the step before it left
 * behind, so moving, adding or dropping one changes the later pictures.
 */
#include "CatalogueScreenTest.h"

#include "platform/ui/table/SearchBar.h"
#include "platform/ui/table/SearchDisplayController.h"

using namespace platform;

// Screenshots of the catalogue screens on a phone and a tablet, to look at.
class CatalogueScreenshotTest : public CatalogueScreenTest
{
};

TEST_F(CatalogueScreenshotTest, Phone)
{
    launch("phone-4.7");
    screenshot("catalogue-phone-menu");
    ExerciseListViewController* arms = openGroup(exercisesMenu(), 2);
    ASSERT_NE(arms, nullptr);
    screenshot("catalogue-phone-arms");
    arms->tableView()->swipeRow(IndexPath {0, 1});
    screenshot("catalogue-phone-swipe");
    arms->tableView()->tapRow(IndexPath {0, 3}); // puts the delete button away
    arms->startEeditingTable();
    screenshot("catalogue-phone-editing");
    // The longest name of the catalogue, beside the delete control.
    if (const std::optional<IndexPath> longest = rowNamed(arms->tableView(), "Seated Overhead Barbell Triceps Extension")) {
        arms->tableView()->scrollToRowAtIndexPath(*longest, TableViewScrollPosition::Middle, false);
        screenshot("catalogue-phone-editing-long-name");
        // Back to the first row, so that the pictures after this one do not start from the
        // scrolled position.
        arms->tableView()->scrollToRowAtIndexPath(IndexPath {0, 0}, TableViewScrollPosition::Top, false);
    }
    arms->stopEeditingTable();
    arms->searchBar()->typeText("curl");
    screenshot("catalogue-phone-search");
    arms->searchBar()->tapCancelButton();

    ExerciseViewController* menu = openPicking("Beginner Workout");
    screenshot("catalogue-phone-pick-menu");
    ExerciseListViewController* chest = openGroup(menu, 4);
    ASSERT_NE(chest, nullptr);
    chest->tableView()->tapRow(IndexPath {0, 0});
    chest->tableView()->tapRow(IndexPath {0, 2});
    screenshot("catalogue-phone-pick-list");
    chest->tableView()->swipeDelete(IndexPath {0, 1});
    screenshot("catalogue-phone-deleted");
    clock().advance(3500);
    chest->startEeditingTable();
    chest->navigationItem()->leftBarButtonItem()->tap();
    flush();
    screenshot("catalogue-phone-create-while-picking-menu");

    // Tips are switched on only near the end, so the earlier pictures are taken before the setting
    // changes. The stack is then popped to its root and a group opened afresh, and the clock moves
    // on 600 ms to give a delayed tip time to appear.
    UserDefaults::standard().setBool("ShowTipps", true);
    tabs()->tapTab(TabBarViewController::tabTitle(TabRole::Exercises));
    stackOf(TabRole::Exercises)->popToRootViewController(false);
    flush();
    openGroup(exercisesMenu(), 5);
    clock().advance(600);
    screenshot("catalogue-phone-tips");
}

TEST_F(CatalogueScreenshotTest, Tablet)
{
    launch("tablet");
    screenshot("catalogue-tablet-all");
    exercisesMenu()->tableView()->tapRow(IndexPath {0, 2});
    flush();
    screenshot("catalogue-tablet-arms");
    ExerciseViewController* menu = openPicking("Beginner Workout");
    ExerciseListViewController* back = openGroup(menu, 3);
    ASSERT_NE(back, nullptr);
    back->tableView()->tapRow(IndexPath {0, 1});
    back->searchBar()->typeText("row");
    // The results are a table of their own, so row 0 counts among the matches for "row" and not in
    // the group's full list. Together with the row tapped before the search, one pick comes from
    // each table.
    back->searchDisplayController()->searchResultsTableView()->tapRow(IndexPath {0, 0});
    back->searchBar()->tapSearchButton();
    screenshot("catalogue-tablet-pick-search");
    back->searchBar()->tapCancelButton();
    back->startEeditingTable();
    back->navigationItem()->leftBarButtonItem()->tap();
    flush();
    screenshot("catalogue-tablet-create-while-picking-menu");
}
