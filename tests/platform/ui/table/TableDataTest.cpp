/*
 * Checks that the table goes on showing what its data source holds: through batches of updates,
 * updates that do not fit, bad answers, changes made in the middle of a layout, and long lists. A
 * test changes the screen's sections along with telling the table, since the table compares its
 * row counts with the data source after an update. The rows shown are then read back and set
 * against those same sections. Cell pointers and counts of asks tell whether cells were moved,
 * reused or made anew, and the console log holds the reports of refused updates.
 */
#include "TableTestScreens.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/ui/containers/NavigationController.h"

#include <QLabel>
#include <QPointer>

using namespace platform;

namespace {

IndexPath at(int section, int row) { return IndexPath {section, row}; }

// The search goes through the whole tree below the viewport and finds hidden cells too, so cells
// waiting there for reuse count as well.
int cellWidgets(TableView* table) { return int(table->viewport()->findChildren<TableViewCell*>().size()); }

// Header views that the screen makes anew for each ask, kept track of.
class HeaderScreen : public RowsScreen
{
public:
    using RowsScreen::RowsScreen;
    // The size counts the asks, and an entry turns null once its view is destroyed.
    QList<QPointer<QLabel>> made;
    int tableViewHeightForHeaderInSection(TableView*, int section) override { return section == 1 ? 0 : 30; }
    QWidget* tableViewViewForHeaderInSection(TableView*, int section) override
    {
        auto* label = new QLabel(QStringLiteral("Header %1").arg(section));
        made << label;
        return label;
    }
};

} // namespace

class TableDataTest : public TableTest
{
protected:
    // This hides the base class's show(), hence the qualified call below. A test can name a screen
    // class of its own as the template argument; its constructor has to take the sections and a
    // style.
    template <typename Screen = RowsScreen>
    Screen* show(const QList<QStringList>& sections, TableViewStyle style = TableViewStyle::Plain)
    {
        return TableTest::show(new Screen(sections, style));
    }
};

TEST_F(TableDataTest, UpdatesMoveTheRowsThatStayWithTheirCellsAndAskOnlyForNewRows)
{
    RowsScreen* screen = show({{"A", "B", "C", "D"}, {"E"}});
    TableView* table = screen->tableView();
    TableViewCell* c = table->cellForRowAtIndexPath(at(0, 2));
    TableViewCell* e = table->cellForRowAtIndexPath(at(1, 0));
    ASSERT_TRUE(c && e);
    table->selectRowAtIndexPath(at(0, 2), false, TableViewScrollPosition::None);
    const int asked = screen->cellsAsked;

    // Deletes name the rows before the batch, inserts the rows after it.
    screen->sections = {{"X", "A", "C", "D"}, {"E", "Y"}};
    // With A B C D, deleting 0.1 takes B and leaves A C D; inserting at 0.0 then gives X A C D. C
    // is at 0.2 before and after, which is why the checks use the same path twice. The source
    // already holds the result when the batch starts.
    table->beginUpdates();
    table->deleteRowsAtIndexPaths({at(0, 1)}, TableViewRowAnimation::Fade);
    table->insertRowsAtIndexPaths({at(0, 0), at(1, 1)}, TableViewRowAnimation::Fade);
    table->endUpdates();
    EXPECT_EQ(tolvane::test::shownRows(table), screen->sections);
    EXPECT_EQ(table->cellForRowAtIndexPath(at(0, 2)), c) << "C keeps its cell";
    EXPECT_EQ(table->cellForRowAtIndexPath(at(1, 0)), e);
    EXPECT_EQ(screen->cellsAsked - asked, 2) << "only X and Y were asked for";
    EXPECT_EQ(table->indexPathForSelectedRow(), at(0, 2)) << "the selection follows its row";

    // Sections come and go; a reloaded row gets a new cell, a moved one keeps its own.
    screen->sections = {{"New"}, {"X", "C", "A", "D"}};
    table->beginUpdates();
    table->deleteSections({1}, TableViewRowAnimation::Fade);
    table->insertSections({0}, TableViewRowAnimation::Fade);
    // The same reading for a move: 0.1 is A before the batch, 1.2 its place after it. The old
    // section 0 has become section 1 through the insert in front of it, so C is now at 1.1.
    table->moveRowAtIndexPathToIndexPath(at(0, 1), at(1, 2));
    table->endUpdates();
    EXPECT_EQ(tolvane::test::shownRows(table), screen->sections);
    EXPECT_EQ(table->cellForRowAtIndexPath(at(1, 1)), c);
    screen->sections[1][1] = "C2";
    table->reloadRowsAtIndexPaths({at(1, 1)}, TableViewRowAnimation::None);
    EXPECT_EQ(table->textsOfRow(at(1, 1)), QStringList {"C2"});

    // reloadData asks again for everything and clears the selection.
    table->reloadData();
    EXPECT_EQ(tolvane::test::shownRows(table), screen->sections);
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST_F(TableDataTest, UpdatesThatDoNotFitAreReportedAndTheTableReloads)
{
    struct Case
    {
        const char* name;
        std::function<void(RowsScreen&, TableView&)> update;
        QString line;
    };
    // In the first case the source still has three rows while the table has counted down to two.
    // The other three name a row or section that is not there to be changed, and are refused.
    const QList<Case> cases {
        {"a delete the data source did not make",
         [](RowsScreen&, TableView& t) { t.deleteRowsAtIndexPaths({at(0, 0)}, TableViewRowAnimation::Fade); },
         "TableView: after an update the data source has 3 rows in section 0, the table 2; the table reloads."},
        {"a delete of a row that is not there",
         [](RowsScreen& s, TableView& t) {
             // The source does lose a row here, so the reload has to end with A and B, although
             // the update named another row.
             s.sections[0].removeLast();
             t.deleteRowsAtIndexPaths({at(0, 7)}, TableViewRowAnimation::Fade);
         },
         "TableView: an update was refused (row 0.7 cannot be deleted); the table reloads."},
        {"an insert into a section that is not there",
         [](RowsScreen&, TableView& t) { t.insertRowsAtIndexPaths({at(3, 0)}, TableViewRowAnimation::Fade); },
         "TableView: an update was refused (row 3.0 cannot be inserted); the table reloads."},
        {"a section deleted twice",
         [](RowsScreen&, TableView& t) { t.deleteSections({0, 0}, TableViewRowAnimation::Fade); },
         "TableView: an update was refused (section 0 cannot be deleted); the table reloads."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log outlasts a case, so without this a line from an earlier one could satisfy the
        // check.
        ConsoleLog::clearForTesting();
        RowsScreen* screen = show({{"A", "B", "C"}});
        c.update(*screen, *screen->tableView());
        EXPECT_TRUE(ConsoleLog::recentLines().contains(c.line)) << ConsoleLog::recentLines().join("\n").toStdString();
        EXPECT_EQ(tolvane::test::shownRows(screen->tableView()), screen->sections) << "the table shows the data source";
    }
}

TEST_F(TableDataTest, ADataSourceWithoutACellOrWithNegativeCountsIsReportedNotFollowed)
{
    // Row 1 has no cell, row 2 gets the one that row 0 shows, and section 1 has a count below
    // zero. Rows 0 and 3 are answered properly, to show that the table goes on past the bad ones.
    struct Broken : RowsScreen
    {
        using RowsScreen::RowsScreen;
        TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override
        {
            if (path.row == 1)
                return nullptr;
            if (path.row == 2)
                return table->cellForRowAtIndexPath(at(0, 0)); // a cell that another row shows
            return RowsScreen::tableViewCellForRowAtIndexPath(table, path);
        }
        int tableViewNumberOfRowsInSection(TableView* table, int section) override
        {
            return section == 1 ? -4 : RowsScreen::tableViewNumberOfRowsInSection(table, section);
        }
    };
    ConsoleLog::clearForTesting();
    auto* screen = show<Broken>({{"A", "B", "C", "D"}, {"E"}});
    TableView* table = screen->tableView();
    EXPECT_EQ(table->visibleRowTexts(), (QStringList {"A", "", "", "D"}));
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    const QStringList lines = ConsoleLog::recentLines();
    EXPECT_TRUE(lines.contains("TableView: the data source gave -4 rows for section 1; none are shown."));
    EXPECT_TRUE(lines.contains("TableView: the data source gave no cell for row 0.1; the row stays empty."));
    EXPECT_TRUE(lines.contains(
        "TableView: the data source gave row 0.2 a cell that another row shows; the row stays empty."));
}

TEST_F(TableDataTest, ChangesMadeWhileACellIsMadeWaitForTheLayoutToEnd)
{
    struct Eager : RowsScreen
    {
        using RowsScreen::RowsScreen;
        bool changed = false;
        TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override
        {
            // The flag is set in the same step that reads it, so the change is made once. Asking
            // again for row 2 after the update would otherwise take away another row each time.
            if (path.row == 2 && !std::exchange(changed, true)) {
                sections[0].removeFirst();
                table->deleteRowsAtIndexPaths({at(0, 0)}, TableViewRowAnimation::Fade);
                table->reloadRowsAtIndexPaths({at(0, 1)}, TableViewRowAnimation::None);
            }
            return RowsScreen::tableViewCellForRowAtIndexPath(table, path);
        }
    };
    auto* screen = show<Eager>({numberedRows(30)});
    EXPECT_TRUE(screen->changed);
    // Row 0 was removed while row 2 was being made, so the list starts with Row 1.
    EXPECT_EQ(screen->tableView()->visibleRowTexts().mid(0, 3), (QStringList {"Row 1", "Row 2", "Row 3"}));
    EXPECT_EQ(tolvane::test::shownRows(screen->tableView()), screen->sections);
}

TEST_F(TableDataTest, FiveThousandRowsBuildAboutAScreenfulOfCellsWhereverTheyAreScrolled)
{
    RowsScreen* screen = show({numberedRows(5000)});
    TableView* table = screen->tableView();
    // A screenful is the rows that fit plus one cut off at each edge: at a height of 500, 500 / 44
    // is 11, and 13 with the two.
    const int perScreen = table->viewport()->height() / 44 + 2;
    EXPECT_EQ(table->contentSize().height(), 5000 * 44);
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), table->viewport()->height() / 44 + 1);

    int most = 0;
    // 97 is two rows and 9 points, so each step cuts the rows at a different place than the one
    // before. The last offset is 219996, which lies within the last row.
    for (int y = 0; y < 5000 * 44; y += 97) {
        table->setContentOffset(QPoint(0, y));
        flush();
        most = std::max(most, cellWidgets(table));
    }
    EXPECT_LE(most, perScreen + 2) << "cells are reused, never one per row";
    EXPECT_LE(screen->cellsMade, perScreen + 2);
    EXPECT_EQ(table->visibleRowTexts().last(), "Row 4999");

    table->scrollToRowAtIndexPath(at(0, 2500), TableViewScrollPosition::Middle, true);
    const QRect middle = table->mapFromContent(table->rectForRowAtIndexPath(at(0, 2500)));
    EXPECT_LE(std::abs(middle.center().y() - table->viewport()->height() / 2), 1);
    table->scrollToRowAtIndexPath(at(0, 10), TableViewScrollPosition::Top, false);
    EXPECT_EQ(table->indexPathsForVisibleRows().first(), at(0, 10));
    // Row 10 starts at 440; 45 further down is 485, just inside row 11, which begins at 484.
    EXPECT_EQ(table->indexPathForRowAtPoint(table->contentOffset() + QPoint(5, 45)), at(0, 11));

    // Rows out of view are brought into view to be read, as a user would scroll to them.
    EXPECT_EQ(table->textsOfRow(at(0, 4000)), QStringList {"Row 4000"});
    EXPECT_TRUE(table->indexPathsForVisibleRows().contains(at(0, 4000)));
}

TEST_F(TableDataTest, RowHeightsAndHeaderAndFooterHeightsPlaceTheRows)
{
    RowsScreen* screen = show({{"A", "B"}, {"C"}, {"D"}}, TableViewStyle::Grouped);
    screen->headers = {"First", "", "Third"};
    screen->footers = {"", "A note below the second section.", ""};
    // The row is its place within its section: A, C and D are row 0 and take the table's own
    // height, and B alone is 25 high.
    screen->rowHeight = [](IndexPath p) { return p.row == 1 ? 25 : TableView::automaticDimension; };
    TableView* table = screen->tableView();
    table->reloadData();
    // Grouped: a titled header 38, an untitled one 35 at the top and 17 further down, 17 below a section.
    EXPECT_EQ(table->rectForHeaderInSection(0), QRect(0, 0, table->viewport()->width(), 38));
    EXPECT_EQ(table->rectForRowAtIndexPath(at(0, 0)).top(), 38);
    EXPECT_EQ(table->rectForRowAtIndexPath(at(0, 1)).height(), 25);
    EXPECT_EQ(table->rectForFooterInSection(0).height(), 17);
    EXPECT_EQ(table->rectForHeaderInSection(1).height(), 17);
    EXPECT_GT(table->rectForFooterInSection(1).height(), 17) << "a wrapped footer title is as high as its text";
    EXPECT_EQ(table->headerTitleForSection(2), "Third");
    EXPECT_EQ(table->footerTitleForSection(1), "A note below the second section.");
}

TEST_F(TableDataTest, HeaderViewsFollowTheirSectionsAndPlainHeadersStayOnTop)
{
    auto* screen = show<HeaderScreen>({numberedRows(30, "A"), numberedRows(30, "B"), numberedRows(30, "C")});
    TableView* table = screen->tableView();
    ASSERT_NE(table->headerViewForSection(0), nullptr);
    EXPECT_EQ(static_cast<QLabel*>(table->headerViewForSection(0))->text(), "Header 0");
    EXPECT_EQ(table->headerViewForSection(1), nullptr) << "a height of 0 shows no header";

    // Half-way through the first section its header stays at the top of the table.
    table->setContentOffset(QPoint(0, 15 * 44));
    QWidget* header = table->headerViewForSection(0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->mapTo(table, QPoint(0, 0)).y(), 0);

    // Scrolled away, the view is gone; back in view, the delegate is asked again.
    table->scrollToRowAtIndexPath(at(2, 29), TableViewScrollPosition::Bottom, false);
    flush();
    EXPECT_TRUE(screen->made.first().isNull());
    EXPECT_EQ(static_cast<QLabel*>(table->headerViewForSection(2))->text(), "Header 2");
    table->setContentOffset(QPoint(0, 0));
    // Three asks in all: section 0, section 2, then section 0 again. Section 1 is not asked
    // because of its height of 0, and the stop at 660 made no second view.
    EXPECT_EQ(screen->made.size(), 3);
}
