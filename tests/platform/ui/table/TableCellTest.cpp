/*
 * Drives table cells through a shown screen and checks where their texts and accessories land, who
 * gets an accessory's tap, and how long a cell and its selection last. The screen supplies the
 * cells, the table lays them out, and the tests read back geometry, texts and the calls the screen
 * recorded. CellsScreen leaves the making of cells to a function set by the test, so that function
 * has to be in place before the screen is shown. A cell recycled by its identifier may come from
 * another row and has to be filled completely on each ask.
 */
#include "TableTestScreens.h"

#include "platform/ui/containers/NavigationController.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

using namespace platform;

namespace {

IndexPath at(int section, int row) { return IndexPath {section, row}; }

// A cell with its own four labels, placed by itself after the platform's layout.
class SetCell : public TableViewCell
{
public:
    SetCell()
        : TableViewCell(TableViewCellStyle::Default, QStringLiteral("Cell"))
    {
        // The loop runs over the addresses of the members, so each pointer itself is set. The
        // labels are children of the content view, which deletes them and whose coordinates
        // layoutSubviews uses.
        for (auto** label : {&sets, &notes, &time, &calories})
            *label = new TableViewCellLabel(contentView());
    }
    void layoutSubviews() override
    {
        // The platform's layout comes first because it settles the content view's width, which an
        // accessory makes smaller, and the places below are worked out from that width.
        TableViewCell::layoutSubviews();
        const int w = contentView()->width();
        // With a content width of 320 the left column runs from 15 to 235 and the right one from
        // 240 to 310, which leaves 5 points between them. The upper pair starts at 2 and 4, the
        // lower pair at 24.
        sets->setGeometry(15, 2, w - 100, 22);
        notes->setGeometry(15, 24, w - 100, 18);
        time->setGeometry(w - 80, 4, 70, 16);
        calories->setGeometry(w - 80, 24, 70, 16);
    }
    TableViewCellLabel* sets = nullptr;
    TableViewCellLabel* notes = nullptr;
    TableViewCellLabel* time = nullptr;
    TableViewCellLabel* calories = nullptr;
};

// Moves its accessory view 15 points to the right after the platform's layout.
class ShiftedAccessoryCell : public TableViewCell
{
public:
    using TableViewCell::TableViewCell;
    void layoutSubviews() override
    {
        // The shift is counted from the place the platform's layout gives the view, so that layout
        // has to run before it.
        TableViewCell::layoutSubviews();
        if (QWidget* a = accessoryView())
            a->move(a->x() + 15, a->y());
    }
};

// A screen whose rows are given as cells made by the test.
class CellsScreen : public TableViewController
{
public:
    std::function<TableViewCell*(TableView*, const IndexPath&)> make;
    int rows = 1;
    QStringList calls;
    int tableViewNumberOfRowsInSection(TableView*, int) override { return rows; }
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override
    {
        return make(table, path);
    }
    void tableViewAccessoryButtonTappedForRowWithIndexPath(TableView*, const IndexPath& path) override
    {
        calls << "accessory " + path.toString();
    }
};

} // namespace

class TableCellTest : public TableTest
{
};

TEST_F(TableCellTest, TheStylesPlaceTheirTextsAndAnAccessoryTakesItsRoom)
{
    // A style with its expected layout. check gets the geometry of the two labels and the
    // content's width; a style without a detail label gets an empty rectangle and 0 instead.
    struct Case
    {
        TableViewCellStyle style;
        bool detail;
        std::function<void(const QRect& text, const QRect& detail, int contentWidth)> check;
    };
    const QList<Case> cases {
        {TableViewCellStyle::Default, false, [](const QRect& t, const QRect&, int) { EXPECT_EQ(t.x(), 15); }},
        {TableViewCellStyle::Value1, true,
         [](const QRect& t, const QRect& d, int w) {
             EXPECT_GT(d.x(), t.x() + 40);
             // QRect::right() is x + width - 1, so 1 is added to get the edge: a detail at 200
             // with a width of 85 has right() 284 and ends at 285.
             EXPECT_EQ(d.right() + 1, w) << "the detail ends where the content ends (the accessory follows)";
         }},
        {TableViewCellStyle::Subtitle, true,
         [](const QRect& t, const QRect& d, int) {
             EXPECT_EQ(d.x(), t.x());
             EXPECT_GE(d.top(), t.bottom());
         }},
        {TableViewCellStyle::Value2, true,
         [](const QRect& t, const QRect& d, int) {
             EXPECT_EQ(t.width(), 67);
             EXPECT_GT(d.x(), t.right());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        auto* screen = show(new RowsScreen(QList<QStringList> {{"Bench Press", "Squat"}}));
        screen->cellStyle = c.style;
        screen->details[at(0, 0)] = "3 x 12";
        screen->accessories[at(0, 0)] = TableViewCellAccessoryType::DisclosureIndicator;
        TableView* table = screen->tableView();
        // Style, detail and accessory are set after the screen is already shown, so the table has
        // to ask for its cells again.
        table->reloadData();
        TableViewCell* withAccessory = table->cellForRowAtIndexPath(at(0, 0));
        TableViewCell* plain = table->cellForRowAtIndexPath(at(0, 1));
        ASSERT_TRUE(withAccessory && plain);
        EXPECT_EQ(withAccessory->detailTextLabel() != nullptr, c.detail);
        EXPECT_LT(withAccessory->contentView()->width(), plain->contentView()->width());
        EXPECT_EQ(table->textsOfRow(at(0, 0)),
                  c.detail ? QStringList({"Bench Press", "3 x 12"}) : QStringList {"Bench Press"});
        if (c.detail)
            c.check(withAccessory->textLabel()->geometry(), withAccessory->detailTextLabel()->geometry(),
                    withAccessory->contentView()->width());
        else
            c.check(withAccessory->textLabel()->geometry(), {}, 0);
    }
}

TEST_F(TableCellTest, AccessoriesReadBackAndTheirTapsReachTheScreenOrTheirControl)
{
    auto* screen = new CellsScreen;
    screen->rows = 5;
    int pressed = 0;
    QPointer<QCheckBox> toggle;
    screen->make = [&](TableView* table, const IndexPath& path) {
        TableViewCell* cell = table->dequeueReusableCellWithIdentifier("Cell");
        if (!cell)
            cell = new TableViewCell(TableViewCellStyle::Default, "Cell");
        cell->textLabel()->setText(QString("Row %1").arg(path.row));
        // A dequeued cell may still hold the button or check box of row 3 or 4. Clearing it for
        // each row keeps it from turning up in a row that should have just an accessory type.
        cell->setAccessoryView(nullptr);
        const TableViewCellAccessoryType types[] = {TableViewCellAccessoryType::Checkmark,
                                                    TableViewCellAccessoryType::DetailDisclosureButton,
                                                    TableViewCellAccessoryType::DisclosureIndicator};
        cell->setAccessoryType(path.row < 3 ? types[path.row] : TableViewCellAccessoryType::None);
        if (path.row == 3) {
            auto* button = new QPushButton("Log");
            QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
            cell->setAccessoryView(button);
        } else if (path.row == 4) {
            toggle = new QCheckBox;
            cell->setAccessoryView(toggle);
        }
        return cell;
    };
    show(screen);
    TableView* table = screen->tableView();
    EXPECT_EQ(table->accessoryTypeOfRow(at(0, 0)), TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(table->accessoryTypeOfRow(at(0, 2)), TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_FALSE(table->tapAccessory(at(0, 0))) << "a checkmark is no button";
    // The detail button's tap goes to the screen and is recorded with its row, while the push
    // button and the check box further down take the tap themselves.
    EXPECT_TRUE(table->tapAccessory(at(0, 1)));
    EXPECT_EQ(screen->calls, QStringList {"accessory 0.1"});
    EXPECT_TRUE(table->tapAccessory(at(0, 3)));
    EXPECT_EQ(pressed, 1);
    ASSERT_FALSE(toggle.isNull());
    EXPECT_TRUE(table->tapAccessory(at(0, 4)));
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(table->indexPathForWidget(toggle), at(0, 4)) << "a control finds its row";
    EXPECT_FALSE(table->indexPathForSelectedRow()) << "an accessory's tap selects nothing";

    // A replaced accessory view goes; the cell owns the new one.
    QPointer<QWidget> old = table->cellForRowAtIndexPath(at(0, 3))->accessoryView();
    // old is a QPointer, so it turns null once the button is destroyed. It is read after flush(),
    // so the view need not be gone at the moment of the replacement.
    table->cellForRowAtIndexPath(at(0, 3))->setAccessoryView(new QPushButton("Other"));
    flush();
    EXPECT_TRUE(old.isNull());
}

TEST_F(TableCellTest, CustomCellsPlaceTheirOwnLabelsAndReadInOrder)
{
    auto* screen = new CellsScreen;
    screen->rows = 2;
    screen->make = [](TableView* table, const IndexPath& path) -> TableViewCell* {
        if (path.row == 1) {
            auto* cell = new ShiftedAccessoryCell(TableViewCellStyle::Subtitle, QString());
            cell->textLabel()->setText("Push Day");
            auto* pencil = new QPushButton("Pencil");
            pencil->resize(60, 45);
            cell->setAccessoryView(pencil);
            return cell;
        }
        // The cast holds because SetCell is the one class made here with the identifier "Cell".
        auto* cell = static_cast<SetCell*>(table->dequeueReusableCellWithIdentifier("Cell"));
        if (!cell)
            cell = new SetCell;
        // The texts are set in an order unlike the one expected, and the labels were created in
        // yet another. The expected order goes by place: the upper line from left to right, then
        // the lower line.
        cell->calories->setText("120 kcal");
        cell->notes->setText("felt easy");
        cell->sets->setText("#1: 60 Kg x 10 reps.");
        cell->time->setText("1 Min.");
        return cell;
    };
    show(screen);
    TableView* table = screen->tableView();
    table->setRowHeight(45);
    table->reloadData();
    EXPECT_EQ(table->textsOfRow(at(0, 0)), (QStringList {"#1: 60 Kg x 10 reps.", "1 Min.", "felt easy", "120 kcal"}));
    TableViewCell* shifted = table->cellForRowAtIndexPath(at(0, 1));
    ASSERT_NE(shifted, nullptr);
    // In a viewport 320 wide the platform's place is 320 - 15 - 60 = 245; the cell's own 15 makes
    // it 260, so the view ends at the table's edge.
    EXPECT_EQ(shifted->accessoryView()->geometry(), QRect(table->viewport()->width() - 15 - 60 + 15, 0, 60, 45));
}

TEST_F(TableCellTest, ASelectionFollowsItsRowThroughScrollingAndGoesWhenTheScreenComesBack)
{
    auto* screen = show(new RowsScreen({numberedRows(100)}));
    TableView* table = screen->tableView();
    EXPECT_TRUE(table->tapRow(at(0, 1)));
    EXPECT_TRUE(table->cellForRowAtIndexPath(at(0, 1))->isSelected());
    EXPECT_TRUE(table->tapRow(at(0, 2)));
    // Selecting row 2 takes row 1's selection back first, and the screen hears of both in that
    // order.
    EXPECT_EQ(screen->calls, (QStringList {"select 0.1", "deselect 0.1", "select 0.2"}));
    // Going to the last row and back takes rows 1 and 2 out of view, so the selection has to
    // outlast the cell that showed it.
    table->scrollToRowAtIndexPath(at(0, 99), TableViewScrollPosition::Bottom, false);
    table->scrollToRowAtIndexPath(at(0, 0), TableViewScrollPosition::Top, false);
    EXPECT_TRUE(table->cellForRowAtIndexPath(at(0, 2))->isSelected());
    EXPECT_FALSE(table->cellForRowAtIndexPath(at(0, 1))->isSelected()) << "a reused cell carries no old selection";

    // Another screen over it and back: the selection is cleared on the way in.
    screen->navigationController()->pushViewController(new RowsScreen(QList<QStringList> {{"Detail"}}), false);
    EXPECT_TRUE(tapBackButton());
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_FALSE(table->cellForRowAtIndexPath(at(0, 2))->isSelected());

    table->setAllowsSelection(false);
    EXPECT_FALSE(table->tapRow(at(0, 3)));
}

TEST_F(TableCellTest, KeptCellsStayWhileOthersWithoutAnIdentifierGoWhenScrolledAway)
{
    auto* screen = new CellsScreen;
    screen->rows = 60;
    // QPointers tell which cells are still alive: they turn null when a cell is destroyed, where a
    // plain pointer would dangle.
    QPointer<TableViewCell> kept;
    QList<QPointer<TableViewCell>> loose;
    screen->make = [&](TableView*, const IndexPath& path) {
        if (path.row == 0) {
            if (!kept) {
                kept = new TableViewCell(TableViewCellStyle::Value1);
                kept->setKept(true);
                kept->textLabel()->setText("Backup");
            }
            return kept.data();
        }
        auto* cell = new TableViewCell;
        cell->textLabel()->setText(QString("Row %1").arg(path.row));
        loose << cell;
        return cell;
    };
    show(screen);
    TableView* table = screen->tableView();
    TableViewCell* first = table->cellForRowAtIndexPath(at(0, 0));
    table->scrollToRowAtIndexPath(at(0, 59), TableViewScrollPosition::Bottom, false);
    flush();
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(loose.first().isNull());
    table->scrollToRowAtIndexPath(at(0, 0), TableViewScrollPosition::Top, false);
    // The same object, not just an equal text, has to come back for row 0.
    EXPECT_EQ(table->cellForRowAtIndexPath(at(0, 0)), first);
    EXPECT_EQ(table->textsOfRow(at(0, 0)), QStringList {"Backup"});
}
