// A table of 5,000 rows on a 4.7-inch phone (375 × 603 points under the bars): reloading it (row
// heights asked for every row, cells made for the rows in view), scrolling through all of it (cells
// recycled as rows come and go) and one scroll frame with its painting. The floors, in the same run:
// the same rows painted directly (a frame), and a QListView of the same rows dragged by the same step.
#include "support/BenchEnvironment.h"
#include "support/ListFloors.h"

#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

constexpr int kRows = 5000;
constexpr int kRowHeight = 55;

// Rows as the set list and the exercise list make them: a subtitle cell with a chevron.
class Rows : public TableViewDataSource, public TableViewDelegate
{
public:
    int tableViewNumberOfRowsInSection(TableView*, int) override { return kRows; }
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override
    {
        TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
        if (!cell)
            cell = new TableViewCell(TableViewCellStyle::Subtitle, QStringLiteral("Cell"));
        cell->textLabel()->setText(QStringLiteral("#%1: 60 Kg x 10 reps.").arg(path.row + 1));
        cell->detailTextLabel()->setText(QStringLiteral("2016-03-%1, felt easy").arg(1 + path.row % 28));
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    int tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) override { return kRowHeight; }
};

struct Table
{
    Rows rows;
    TableView view;
    Table()
    {
        view.setDataSource(&rows);
        view.setDelegate(&rows);
        view.resize(375, 603);
        view.show();
        view.reloadData();
    }
};

void BM_Reload(benchmark::State& state)
{
    Table table;
    for (auto _ : state)
        table.view.reloadData();
    state.counters["rows"] = kRows;
    state.counters["cells"] = double(table.view.viewport()->findChildren<TableViewCell*>().size());
}
BENCHMARK(BM_Reload)->Unit(benchmark::kMicrosecond);

// From the first row to the last in steps of 44 points, as a steady drag does.
void BM_ScrollThrough(benchmark::State& state)
{
    Table table;
    const int end = table.view.contentSize().height() - table.view.viewport()->height();
    int steps = 0;
    for (auto _ : state) {
        table.view.setContentOffset(QPoint(0, 0));
        for (int y = 0; y <= end; y += 44) {
            table.view.setContentOffset(QPoint(0, y));
            ++steps;
        }
    }
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
    state.counters["per step"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cells"] = double(table.view.viewport()->findChildren<TableViewCell*>().size());
}
BENCHMARK(BM_ScrollThrough)->Unit(benchmark::kMillisecond);

// One frame of a drag in the middle of the table: 20 points further, then painted.
void BM_ScrollFrame(benchmark::State& state)
{
    Table table;
    table.view.setContentOffset(QPoint(0, kRows / 2 * kRowHeight));
    QImage image(table.view.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 20;
    for (auto _ : state) {
        const int y = table.view.contentOffset().y();
        if (y > (kRows / 2 + 200) * kRowHeight || y < (kRows / 2 - 200) * kRowHeight)
            step = -step;
        table.view.scrollBy(step);
        QPainter painter(&image);
        table.view.render(&painter);
    }
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

QList<tolvane::bench::ListFloorRow> floorRows()
{
    QList<tolvane::bench::ListFloorRow> rows;
    for (int row = 0; row < kRows; ++row)
        rows << tolvane::bench::ListFloorRow {{},
                                              QStringLiteral("#%1: 60 Kg x 10 reps.").arg(row + 1),
                                              QStringLiteral("2016-03-%1, felt easy").arg(1 + row % 28)};
    return rows;
}

tolvane::bench::ListFloorLook floorLook()
{
    tolvane::bench::ListFloorLook look;
    look.rowHeight = kRowHeight;
    look.font.setPixelSize(17);
    look.detailFont.setPixelSize(12);
    look.accessory = 33; // the chevron
    return look;
}

// Floor of BM_ScrollFrame: the rows in view at the same offsets painted straight onto the picture.
void BM_DirectPaintFrame(benchmark::State& state)
{
    const QList<tolvane::bench::ListFloorRow> rows = floorRows();
    const tolvane::bench::ListFloorLook look = floorLook();
    QImage image(QSize(375, 603), QImage::Format_ARGB32_Premultiplied);
    int y = kRows / 2 * kRowHeight;
    int step = 20;
    for (auto _ : state) {
        if (y > (kRows / 2 + 200) * kRowHeight || y < (kRows / 2 - 200) * kRowHeight)
            step = -step;
        y += step;
        QPainter painter(&image);
        tolvane::bench::paintRowsDirectly(painter, image.size(), y, rows, look);
    }
}
BENCHMARK(BM_DirectPaintFrame)->Unit(benchmark::kMicrosecond);

// Floor of BM_ScrollThrough: a QListView of the same rows from the first to the last in the same steps.
void BM_ListViewScrollThrough(benchmark::State& state)
{
    tolvane::bench::ListViewFloor floor(floorRows(), floorLook(), QSize(375, 603));
    int steps = 0;
    for (auto _ : state)
        steps += floor.scrollThrough(44);
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
    state.counters["per step"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ListViewScrollThrough)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return tolvane::bench::runWidgetBenchmarks(argc, argv); }
