/*
 * Drives table screens through real taps, swipes and edits and takes a picture after each state
 * worth seeing. The first test runs once per profile and shows three screens in turn, each
 * replacing the root: a plain table, a grouped one in the editing state and an exercise list with
 * its search. The second builds a tab shell on one phone profile and pictures its More list and
 * the sheet for rearranging tabs. The pictures are only checked for not being empty, so the order
 * of the steps decides what each one shows.
 */
#include "TableTestScreens.h"

#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/containers/TabBarItem.h"

#include <QImage>
#include <QPushButton>

using namespace platform;

namespace {

IndexPath at(int section, int row) { return IndexPath {section, row}; }

// Each name serves twice: as the profile the application starts with and as the end of the
// picture's name.
const char* const kProfiles[] = {"phone-4.7", "tablet"};

} // namespace

// Tables as the user sees them, on a phone and a tablet: rows with accessories and a swiped row,
// a plain and a grouped table in the editing state, and a search with its results.
class TableScreenshotTest : public TableTest
{
protected:
    void shoot(const QString& name, const QString& profile)
    {
        // "table-plain" on the tablet becomes "table-plain-tablet", so the runs for the two
        // profiles don't share a name.
        const QImage image(screenshot(name + "-" + profile));
        EXPECT_FALSE(image.isNull());
    }
};

TEST_F(TableScreenshotTest, PlainAndGroupedTablesAndASearch)
{
    for (const char* profile : kProfiles) {
        startApplication(profile);

        auto* rows = new RowsScreen({{"Bench Press", "Incline Dumbbell Press", "Shoulder Press", "Triceps Pushdown",
                                      "Cable Fly", "Dips"}});
        rows->setTitle("Push Day");
        rows->cellStyle = TableViewCellStyle::Subtitle;
        // Gives varied second lines: row 0 reads "3 x 8", row 1 "4 x 10" and row 5 "4 x 18".
        for (int r = 0; r < 6; ++r)
            rows->details[at(0, r)] = QString("%1 x %2").arg(3 + r % 2).arg(8 + 2 * r);
        rows->accessories[at(0, 0)] = TableViewCellAccessoryType::Checkmark;
        rows->accessories[at(0, 1)] = TableViewCellAccessoryType::DisclosureIndicator;
        rows->accessories[at(0, 2)] = TableViewCellAccessoryType::DetailDisclosureButton;
        rows->accessories[at(0, 3)] = TableViewCellAccessoryType::DetailButton;
        rows->navigationItem()->setRightBarButtonItem(rows->editButtonItem());
        show(rows);
        rows->tableView()->setRowHeight(55);
        rows->tableView()->reloadData();
        rows->tableView()->tapRow(at(0, 1));
        rows->tableView()->swipeRow(at(0, 4));
        shoot("table-plain", profile);

        // Confirms the delete that the swipe on row 4 brought up. The screen then drops "Cable
        // Fly" from its texts, and the editing picture starts from five rows.
        rows->tableView()->tapDeleteConfirmation();
        rows->setEditing(true, false);
        rows->tableView()->tapDeleteControl(at(0, 2));
        shoot("table-plain-editing", profile);

        auto* grouped = new RowsScreen({{"Body weight", "Body fat", "Add measurement"}, {"Units", "Language"}},
                                       TableViewStyle::Grouped);
        grouped->setTitle("Body Stats");
        grouped->headers = {"Measurements", "General"};
        // Footers are looked up by section number, so the empty first entry keeps the sentence at
        // section 1.
        grouped->footers = {"", "Changes to the units apply to every screen."};
        grouped->cellStyle = TableViewCellStyle::Value1;
        grouped->details[at(0, 0)] = "80.5 Kg";
        grouped->details[at(0, 1)] = "14 %";
        grouped->details[at(1, 0)] = "Kg, Km, kcal, cm";
        // The first two measurements may be reordered. "Add measurement" at 0.2 stays put and, by
        // the rule below, gets the insert control where the other rows get delete.
        grouped->canMove = [](IndexPath p) { return p.section == 0 && p.row < 2; };
        grouped->editingStyle = [](IndexPath p) {
            return p == at(0, 2) ? TableViewCellEditingStyle::Insert : TableViewCellEditingStyle::Delete;
        };
        grouped->navigationItem()->setRightBarButtonItem(grouped->editButtonItem());
        show(grouped);
        grouped->setEditing(true, false);
        shoot("table-grouped-editing", profile);

        auto* exercises = new ExercisesScreen({"Barbell Curl", "Bench Press", "Cable Crossover", "Deadlift",
                                               "Dumbbell Press", "Incline Bench Press", "Leg Press", "Military Press",
                                               "Pull Up", "Squat"});
        exercises->setTitle("All");
        show(exercises);
        // The bar is made in viewDidLoad and is null before that, so the screen has to be shown
        // first.
        exercises->bar->tapSearchField();
        shoot("table-search-begun", profile);
        // Matches five of the ten names, from "Bench Press" to "Military Press", whatever their
        // case.
        exercises->bar->typeText("press");
        shoot("table-search-results", profile);
    }
}

TEST_F(TableScreenshotTest, TheMoreListAndItsEditSheet)
{
    // None of the six tabs is called "More"; the tab tapped below is one the controller adds
    // itself.
    QList<ViewController*> tabs;
    for (const char* name : {"Exercises", "Workouts", "Logs", "Extras", "Body Stats", "Settings"}) {
        auto* screen = new RowsScreen(QList<QStringList> {{name}});
        screen->setTitle(name);
        auto* nav = new NavigationController(screen);
        nav->tabBarItem()->setTitle(name);
        tabs << nav;
    }
    auto* shell = showRoot(new TabBarController);
    shell->setViewControllers(tabs);
    shell->tapTab("More");
    shoot("table-more-list", "phone-4.7");
    shell->beginCustomizingTabBar();
    shell->customizingSheet()->tableView()->tapDeleteControl(IndexPath {0, 0});
    EXPECT_FALSE(shell->customizingSheet()->tableView()->deleteConfirmationRow()) << "tabs are moved, never deleted";
    shoot("table-tab-sheet", "phone-4.7");
}
