// A table of 5,000 rows on a 4.7-inch phone (375 × 603 points under the bars): reloading it (row
// heights asked for every row, cells made for the rows in view), scrolling through all of it (cells
// recycled as rows come and go) and one scroll frame with its painting.
#include "support/BenchEnvironment.h"

#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QApplication>
#include <QImage>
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

} // namespace

int main(int argc, char** argv) { return tolvane::bench::runWidgetBenchmarks(argc, argv); }
