/*
 * Puts a RowsScreen in the test window and reads the table back through Qt's accessibility tree,
 * where rows are list items, section headers are headings and editing controls are buttons.
 * Actions go in by the same route, and the tests then compare the screen's recorded calls or its
 * row data. Once a row has been moved, deleted or inserted, the tree is built again from the
 * window before the next lookup.
 */
#include "platform/ui/table/TableTestScreens.h"
#include "support/AccessibleTree.h"

#include "platform/ui/accessibility/TableViewAccessibility.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/table/SearchBar.h"

using namespace platform;
using tolvane::test::AccessibleTree;

namespace {

IndexPath at(int section, int row) { return IndexPath {section, row}; }

} // namespace

class TableAccessibilityTest : public TableTest
{
protected:
    // Hides the base class's show, so the call inside has to be qualified. The screen comes back
    // already showing, and tests go on to change it through the returned pointer.
    RowsScreen* show(const QList<QStringList>& sections, TableViewStyle style = TableViewStyle::Plain)
    {
        return TableTest::show(new RowsScreen(sections, style));
    }
};

TEST_F(TableAccessibilityTest, ATableScreenListsItsVisibleRowsByTextAndAPressSelects)
{
    RowsScreen* screen = show({{"Bench Press", "Squat"}, {"Deadlift"}}, TableViewStyle::Grouped);
    // The screen is already showing when these are set, so reloadData must follow them and come
    // before the tree is read.
    screen->headers = {"Upper body", "Legs"};
    screen->cellStyle = TableViewCellStyle::Value1;
    screen->details[at(0, 1)] = "5 x 5";
    screen->accessories[at(0, 0)] = TableViewCellAccessoryType::Checkmark;
    screen->tableView()->setTableHeaderView(new SearchBar);
    screen->tableView()->reloadData();

    AccessibleTree tree(&window());
    // A row's name joins its text and its detail with a comma: "Squat" with "5 x 5" becomes
    // "Squat, 5 x 5", and later lookups need that whole name.
    EXPECT_EQ(tree.names(QAccessible::ListItem), (QStringList {"Bench Press", "Squat, 5 x 5", "Deadlift"}));
    EXPECT_EQ(tree.names(QAccessible::Heading), (QStringList {"Upper body", "Legs"}));
    EXPECT_EQ(tree.names(QAccessible::EditableText), QStringList {"Search"}) << "the search field";
    QAccessibleInterface* bench = tree.find(QAccessible::ListItem, "Bench Press");
    ASSERT_NE(bench, nullptr);
    EXPECT_TRUE(bench->state().checked) << "the checkmark";
    EXPECT_FALSE(tree.find(QAccessible::ListItem, "Deadlift")->state().checked);
    EXPECT_EQ(bench->parent()->role(), QAccessible::List);

    EXPECT_TRUE(tree.act(QAccessible::ListItem, "Squat, 5 x 5", QAccessibleActionInterface::pressAction()));
    // "0.1" is section 0, row 1. Comparing the whole list also shows that the press made no second
    // call.
    EXPECT_EQ(screen->calls, QStringList {"select 0.1"});
    EXPECT_TRUE(tree.find(QAccessible::ListItem, "Squat, 5 x 5")->state().selected);
}

TEST_F(TableAccessibilityTest, InEditingRowsOfferDeleteInsertAndMoveAndTheControlsAreButtons)
{
    RowsScreen* screen = show({{"A", "B", "C"}, {"D"}});
    screen->editingStyle = [](IndexPath p) {
        return p.section == 1 ? TableViewCellEditingStyle::Insert : TableViewCellEditingStyle::Delete;
    };
    screen->canMove = [](IndexPath p) { return p.section == 0; };
    QAccessibleInterface* a = AccessibleTree(&window()).find(QAccessible::ListItem, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->actionInterface()->actionNames(),
              (QStringList {QAccessibleActionInterface::pressAction(), TableViewAccessibility::deleteAction()}))
        << "outside editing a row can still be deleted (the swipe)";

    screen->setEditing(true, false);
    AccessibleTree tree(&window());
    // B lies between A and C, so it has a neighbour on each side and both moves are expected.
    EXPECT_EQ(tree.find(QAccessible::ListItem, "B")->actionInterface()->actionNames(),
              (QStringList {QAccessibleActionInterface::pressAction(), TableViewAccessibility::deleteAction(),
                            TableViewAccessibility::moveUpAction(), TableViewAccessibility::moveDownAction()}));
    EXPECT_TRUE(tree.find(QAccessible::Button, "Delete B")) << "the delete control";
    EXPECT_TRUE(tree.find(QAccessible::Button, "Insert D"));

    // The rows go from A, B, C to B, A, C, then lose C, while the insert on D adds "New" below it.
    EXPECT_TRUE(tree.act(QAccessible::ListItem, "A", TableViewAccessibility::moveDownAction()));
    EXPECT_TRUE(AccessibleTree(&window()).act(QAccessible::ListItem, "C", TableViewAccessibility::deleteAction()));
    EXPECT_TRUE(AccessibleTree(&window()).act(QAccessible::ListItem, "D", TableViewAccessibility::insertAction()));
    EXPECT_EQ(screen->sections, (QList<QStringList> {{"B", "A"}, {"D", "New"}}));
    EXPECT_EQ(AccessibleTree(&window()).names(QAccessible::ListItem), (QStringList {"B", "A", "D", "New"}));
}

TEST_F(TableAccessibilityTest, AVirtualisedTableExposesTheRowsInView)
{
    RowsScreen* screen = show({numberedRows(5000)});
    TableView* table = screen->tableView();
    const QStringList first = AccessibleTree(&window()).names(QAccessible::ListItem);
    EXPECT_EQ(first, table->visibleRowTexts());
    EXPECT_EQ(first.first(), "Row 0");
    table->scrollToRowAtIndexPath(at(0, 3000), TableViewScrollPosition::Top, false);
    const QStringList later = AccessibleTree(&window()).names(QAccessible::ListItem);
    EXPECT_EQ(later.first(), "Row 3000");
    // The count depends on the height of the view and not on the scroll position, so row 3000 at
    // the top gives as many items as row 0 did.
    EXPECT_EQ(later.size(), first.size());
}
