/*
 * Checks the editing of a table in two ways: through the table's own calls for swipes, taps and
 * moves, and through mouse events sent to its widgets. One loop runs a list of cases; for each it
 * builds a fresh screen, sets the case's rules, switches editing on or off, performs the action
 * and compares the result. The screen is both data source and delegate: it changes its sections
 * and records the calls it gets. The rows shown are compared with the sections as well, to find a
 * table and a source that have drifted apart.
 */
#include "TableTestScreens.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

using namespace platform;

namespace {

// One entry in the list of cases. rules may be empty; done is the value act must return, which for
// a refused action is false. rows and calls are the complete lists expected afterwards, so an
// extra call fails the case too.
struct EditingCase
{
    const char* name;
    bool editing;
    std::function<void(RowsScreen&)> rules;
    std::function<bool(TableView&)> act;
    bool done;
    QList<QStringList> rows;
    QStringList calls;
    QString console = {}; // a line the case reports
};

// Used both as the rows at the start and as the expected result of cases that change nothing.
const QList<QStringList> kStart {{"A", "B", "C", "D"}, {"E", "F"}};

IndexPath at(int section, int row) { return IndexPath {section, row}; }

void sameSectionOnly(RowsScreen& s)
{
    // Returning the row's own path sends it back: for 0.1 proposed at 1.1 the answer is 0.1, and
    // no move is recorded.
    s.target = [](IndexPath from, IndexPath proposed) { return proposed.section == from.section ? proposed : from; };
}

const QList<EditingCase> kCases {
    {"swipe to delete", false, {}, [](TableView& t) { return t.swipeDelete(at(0, 1)); }, true,
     {{"A", "C", "D"}, {"E", "F"}}, {"swipe 0.1", "commit Delete 0.1", "end swipe 0.1"}},
    {"swipe on a row that cannot be edited", false,
     [](RowsScreen& s) { s.canEdit = [](IndexPath p) { return p != at(0, 1); }; },
     [](TableView& t) { return t.swipeDelete(at(0, 1)); }, false, kStart, {}},
    {"no swipe while editing", true, {}, [](TableView& t) { return t.swipeRow(at(0, 1)); }, false, kStart, {}},
    {"no swipe on a row that inserts", false,
     [](RowsScreen& s) { s.editingStyle = [](IndexPath) { return TableViewCellEditingStyle::Insert; }; },
     [](TableView& t) { return t.swipeRow(at(0, 0)); }, false, kStart, {}},
    {"delete by the control and its button", true, {},
     [](TableView& t) {
         // The order of the steps counts: the control has to bring up the button before its title
         // can be read and the button tapped. A step that fails ends the chain, and the case
         // returns false.
         return t.tapDeleteControl(at(1, 0)) && t.deleteConfirmationRow() == at(1, 0)
             && t.deleteConfirmationTitle() == "Delete" && t.tapDeleteConfirmation();
     },
     true, {{"A", "B", "C", "D"}, {"F"}}, {"commit Delete 1.0"}},
    {"the delete button with the data source's title", false, [](RowsScreen& s) { s.deleteTitle = "Remove"; },
     [](TableView& t) { return t.swipeRow(at(0, 0)) && t.deleteConfirmationTitle() == "Remove" && t.tapDeleteConfirmation(); },
     true, {{"B", "C", "D"}, {"E", "F"}}, {"swipe 0.0", "commit Delete 0.0", "end swipe 0.0"}},
    {"a second tap on the control puts the button away", true, {},
     [](TableView& t) {
         // Tapping the control succeeds both times, but the second tap hides the button, so there
         // is no row to confirm and no button to tap. True is expected although no row goes.
         return t.tapDeleteControl(at(0, 2)) && t.tapDeleteControl(at(0, 2)) && !t.deleteConfirmationRow()
             && !t.tapDeleteConfirmation();
     },
     true, kStart, {}},
    {"a tap elsewhere puts the button away and selects nothing", false, {},
     [](TableView& t) { return t.swipeRow(at(0, 0)) && !t.tapRow(at(0, 3)) && !t.deleteConfirmationRow(); }, true,
     kStart, {"swipe 0.0", "end swipe 0.0"}},
    {"move within a section", true, {}, [](TableView& t) { return t.moveRow(at(0, 0), at(0, 2)) == at(0, 2); }, true,
     {{"B", "C", "A", "D"}, {"E", "F"}}, {"move 0.0 -> 0.2"}},
    {"move into another section", true, {}, [](TableView& t) { return t.moveRow(at(0, 3), at(1, 0)) == at(1, 0); },
     true, {{"A", "B", "C"}, {"D", "E", "F"}}, {"move 0.3 -> 1.0"}},
    {"a move the delegate turns back", true, [](RowsScreen& s) { sameSectionOnly(s); },
     [](TableView& t) { return t.moveRow(at(0, 1), at(1, 1)) == at(0, 1); }, true, kStart, {}},
    {"a drop past the last row lands on the last row", true, {},
     [](TableView& t) { return t.moveRow(at(0, 0), at(0, 99)) == at(0, 3); }, true, {{"B", "C", "D", "A"}, {"E", "F"}},
     {"move 0.0 -> 0.3"}},
    {"a delegate's target that is no place leaves the row", true,
     [](RowsScreen& s) { s.target = [](IndexPath, IndexPath) { return at(5, 0); }; },
     [](TableView& t) { return t.moveRow(at(0, 1), at(0, 2)) == at(0, 1); }, true, kStart, {},
     "TableView: row 0.1 cannot go to 5.0; it stays where it was."},
    {"a row that cannot move", true, [](RowsScreen& s) { s.canMove = [](IndexPath p) { return p != at(0, 0); }; },
     [](TableView& t) { return t.moveRow(at(0, 0), at(0, 2)).has_value(); }, false, kStart, {}},
    {"no moving outside editing", false, {}, [](TableView& t) { return t.moveRow(at(0, 0), at(0, 2)).has_value(); },
     false, kStart, {}},
    {"the insert control", true,
     [](RowsScreen& s) {
         // Section 1 inserts and section 0 deletes, so the insert control is there for 1.1 but not
         // for 0.0. The new row goes in after F, the row tapped.
         s.editingStyle = [](IndexPath p) {
             return p.section == 1 ? TableViewCellEditingStyle::Insert : TableViewCellEditingStyle::Delete;
         };
     },
     [](TableView& t) { return t.tapInsertControl(at(1, 1)) && !t.tapInsertControl(at(0, 0)); }, true,
     {{"A", "B", "C", "D"}, {"E", "F", "New"}}, {"commit Insert 1.1"}},
    {"selection during editing when allowed", true,
     [](RowsScreen& s) { s.tableView()->setAllowsSelectionDuringEditing(true); },
     [](TableView& t) { return t.tapRow(at(0, 2)) && t.indexPathForSelectedRow() == at(0, 2); }, true, kStart,
     {"select 0.2"}},
    {"no selection during editing otherwise", true, {},
     [](TableView& t) { return t.tapRow(at(0, 2)) || t.indexPathForSelectedRow(); }, false, kStart, {}},
};

} // namespace

class TableEditingTest : public TableTest
{
protected:
    RowsScreen* show(const QList<QStringList>& sections) { return TableTest::show(new RowsScreen(sections)); }

    // A press, moves in steps and a release, sent where a real mouse would send them.
    static void drag(QWidget* viewport, QPoint from, QPoint to, int steps = 6)
    {
        // The widget under the press gets the moves and the release too, wherever the pointer
        // goes, as Qt does with the widget that took the press. childAt() gives null where the
        // viewport has no child, and the viewport itself is the target there.
        QWidget* target = viewport->childAt(from);
        if (!target)
            target = viewport;
        auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
            // A mouse event carries its place in the coordinates of the widget that receives it,
            // so each point is mapped from the viewport.
            const QPointF local = target->mapFrom(viewport, QPointF(p));
            QMouseEvent e(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // The points are spread evenly and the last one is exactly the end: from 400 to 100 in 6
        // steps gives 350, 300, 250, 200, 150, 100. With 0 steps there is no move and the drag is
        // a click.
        for (int i = 1; i <= steps; ++i)
            send(QEvent::MouseMove, from + (to - from) * i / steps, Qt::LeftButton);
        // The buttons are those still held after the event, so none is left at the release.
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

TEST_F(TableEditingTest, DeletingMovingInsertingAndSelectingWhileEditing)
{
    for (const EditingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ConsoleLog::clearForTesting();
        RowsScreen* screen = show(kStart);
        TableView* table = screen->tableView();
        // Calling an empty function would throw, hence the test. The rules go in before editing is
        // switched on, so that they hold from its start.
        if (c.rules)
            c.rules(*screen);
        screen->setEditing(c.editing, true);
        ASSERT_EQ(table->isEditing(), c.editing);
        EXPECT_EQ(c.act(*table), c.done);
        EXPECT_EQ(screen->sections, c.rows);
        EXPECT_EQ(tolvane::test::shownRows(table), c.rows) << "the table shows what the data source holds";
        EXPECT_EQ(screen->calls, c.calls);
        if (!c.console.isEmpty()) {
            EXPECT_TRUE(ConsoleLog::recentLines().contains(c.console)) << ConsoleLog::recentLines().join("\n").toStdString();
        }
        EXPECT_FALSE(table->deleteConfirmationRow()) << "no delete button is left behind";
    }
}

TEST_F(TableEditingTest, TheEditItemPutsTheTableIntoEditingAndTheControlsShow)
{
    RowsScreen* screen = show(kStart);
    screen->canMove = [](IndexPath p) { return p.section == 0; };
    TableView* table = screen->tableView();
    BarButtonItem* edit = screen->editButtonItem();
    EXPECT_EQ(edit->displayTitle(), "Edit");
    edit->tap();
    EXPECT_TRUE(table->isEditing());
    EXPECT_EQ(edit->displayTitle(), "Done");
    TableViewCell* first = table->cellForRowAtIndexPath(at(0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isEditing());
    EXPECT_EQ(first->editingStyle(), TableViewCellEditingStyle::Delete);
    EXPECT_TRUE(first->showsReorderControl());
    EXPECT_FALSE(table->cellForRowAtIndexPath(at(1, 0))->showsReorderControl()) << "section 1 cannot move";
    EXPECT_GT(first->contentView()->x(), 0) << "the content makes room for the control";
    edit->tap();
    EXPECT_FALSE(table->isEditing());
    EXPECT_EQ(first->contentView()->x(), 0);
}

TEST_F(TableEditingTest, TheMouseSelectsScrollsSwipesAndDragsRows)
{
    QList<QStringList> rows {numberedRows(40)};
    RowsScreen* screen = show(rows);
    TableView* table = screen->tableView();
    QWidget* viewport = table->viewport();
    // Worked out anew on each call, so the centre follows the current scroll offset.
    auto centreOf = [&](IndexPath p) { return table->mapFromContent(table->rectForRowAtIndexPath(p)).center(); };

    // A click selects.
    drag(viewport, centreOf(at(0, 1)), centreOf(at(0, 1)), 0);
    EXPECT_EQ(screen->calls, QStringList {"select 0.1"});

    // A vertical drag scrolls and selects nothing.
    drag(viewport, QPoint(100, 400), QPoint(100, 100));
    // The pointer went up by 300, from 400 to 100, and the content follows it point for point. The
    // number of calls stays at the one from the click.
    EXPECT_EQ(table->contentOffset().y(), 300);
    EXPECT_EQ(screen->calls.size(), 1);
    // So does the wheel.
    QWheelEvent wheel(QPointF(100, 100), viewport->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // A positive vertical delta scrolls up, so the offset falls.
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_LT(table->contentOffset().y(), 300);
    // Back to the top, as row 2 has to be in view to be dragged at its centre.
    table->setContentOffset(QPoint(0, 0));

    // A drag to the left reveals the delete button; its click deletes.
    drag(viewport, centreOf(at(0, 2)), centreOf(at(0, 2)) - QPoint(120, 0));
    ASSERT_EQ(table->deleteConfirmationRow(), at(0, 2));
    TableViewCell* cell = table->cellForRowAtIndexPath(at(0, 2));
    QAbstractButton* button = nullptr;
    for (QWidget* w : cell->controlWidgets())
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text() == "Delete")
            button = b;
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(screen->sections[0].mid(0, 3), (QStringList {"Row 0", "Row 1", "Row 3"}));

    // In editing, a drag by the reorder control moves the row two places down.
    screen->calls.clear();
    screen->setEditing(true, false);
    // The grip's rectangle is in the cell's own coordinates, so its centre is added to the cell's
    // top left corner in the viewport to get the point to press.
    const QRect grip = table->cellForRowAtIndexPath(at(0, 0))->reorderControlRect();
    ASSERT_FALSE(grip.isEmpty());
    const QPoint from = table->mapFromContent(table->rectForRowAtIndexPath(at(0, 0))).topLeft() + grip.center();
    // Two rows of 44 are 88 points, which takes the row from 0 to 2. The row named Row 2 was
    // deleted above, so Row 0 passes Row 1 and Row 3.
    drag(viewport, from, from + QPoint(0, 2 * 44));
    EXPECT_EQ(screen->calls, QStringList {"move 0.0 -> 0.2"});
    EXPECT_EQ(screen->sections[0].mid(0, 3), (QStringList {"Row 1", "Row 3", "Row 0"}));
    EXPECT_EQ(tolvane::test::shownRows(table)[0].mid(0, 3), screen->sections[0].mid(0, 3));
}

TEST_F(TableEditingTest, RowsThatComeIntoViewDuringADragShowTheirOwnTexts)
{
    RowsScreen* screen = show({numberedRows(60)});
    TableView* table = screen->tableView();
    screen->setEditing(true, false);
    // The first row leaves the screen: the row below the last one comes into view while the data
    // source still has the old order.
    ASSERT_EQ(table->moveRow(at(0, 0), at(0, 40)), at(0, 40));
    const QStringList shown = table->visibleRowTexts();
    // As many rows are compared as are in view, so the check does not depend on the screen's
    // height. Row 1 comes first because Row 0 has left and the list is still at its top.
    EXPECT_EQ(shown, screen->sections[0].mid(0, shown.size()));
    EXPECT_EQ(shown.first(), "Row 1");
}
