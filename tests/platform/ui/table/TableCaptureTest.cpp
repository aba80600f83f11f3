#include "TableTestScreens.h"

#include "platform/ui/table/TableViewCell.h"

#include <QImage>

using namespace platform;

namespace {

QColor colourOfRow(int row) { return QColor::fromHsv((row * 9) % 360, 200, 230); }

bool near(QColor a, QColor b) { return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12; }

// Rows painted each in a colour of its own, so a picture tells which rows it holds and where.
class ColouredRowsScreen : public RowsScreen
{
public:
    using RowsScreen::RowsScreen;
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override
    {
        TableViewCell* cell = RowsScreen::tableViewCellForRowAtIndexPath(table, path);
        cell->setBackgroundColor(colourOfRow(path.row));
        return cell;
    }
};

} // namespace

class TableCaptureTest : public TableTest
{
};

TEST_F(TableCaptureTest, TheWholeContentIsDrawnAtTheScaleAndTheListIsPutBackAsItWas)
{
    auto* screen = show(new ColouredRowsScreen({numberedRows(40)}));
    screen->headers = {"Section"};
    screen->rowHeight = [](IndexPath path) { return path.row % 3 == 0 ? 60 : 44; };
    TableView* table = screen->tableView();
    table->reloadData();
    flush();
    ASSERT_GT(table->contentSize().height(), 3 * table->height()) << "a list longer than the screen";
    table->setContentOffset(QPoint(0, 700));
    flush();
    const QPoint offset = table->contentOffset();
    const QStringList shown = table->visibleRowTexts();
    const QSize frame = table->size();
    const int cellsMade = screen->cellsMade;

    for (int scale : {2, 3}) {
        SCOPED_TRACE(scale);
        const QImage image = table->renderWholeContent(scale);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), table->contentSize() * scale);
        EXPECT_FALSE(image.hasAlphaChannel());
        // Every row, in its place: the middle of each row has that row's colour.
        for (int row = 0; row < 40; ++row) {
            const QRect r = table->rectForRowAtIndexPath(IndexPath::forRow(row, 0));
            const QColor found = image.pixelColor(5 * scale, (r.top() + r.height() / 2) * scale);
            EXPECT_TRUE(near(found, colourOfRow(row))) << "row " << row << " " << found.name().toStdString();
        }
        // The section header at the top of the content, not where the list was scrolled to.
        const QRect header = table->rectForHeaderInSection(0);
        EXPECT_FALSE(near(image.pixelColor(5 * scale, header.center().y() * scale), colourOfRow(0)));

        EXPECT_EQ(table->contentOffset(), offset);
        EXPECT_EQ(table->visibleRowTexts(), shown);
        EXPECT_EQ(table->size(), frame);
    }
    flush();
    // The cells made for the picture do not stay: a screenful and the pool's two, no more.
    EXPECT_LE(table->findChildren<TableViewCell*>().size(), 2 * shown.size() + 4);
    EXPECT_GE(screen->cellsMade - cellsMade, 40 - int(shown.size()) - 2);

    // Room below the rows (the day log's), and a picture too large to make.
    EXPECT_EQ(table->renderWholeContent(2, 100).height(), (table->contentSize().height() + 100) * 2);
    screen->sections = {numberedRows(100000)};
    screen->rowHeight = [](IndexPath) { return 44; };
    table->reloadData();
    EXPECT_TRUE(table->renderWholeContent(2).isNull());
    EXPECT_EQ(table->size(), frame);
    // And nothing to draw.
    screen->sections = {QStringList {}};
    screen->headers = {};
    table->reloadData();
    EXPECT_TRUE(table->renderWholeContent(2).isNull());
}
