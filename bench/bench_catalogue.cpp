// The exercise list of all exercises (the whole catalogue, 408 rows after the three imports) on a
// 4.7-inch phone: opening it (the group read, row heights for every row, cells for the rows in
// view, the search bar), a drag from its first row to its last, and one scroll frame with painting.
// The floors, in the same run: the same rows' pictures and names painted directly (a frame), and a
// QListView of the same rows dragged by the same step.
#include "support/BenchEnvironment.h"
#include "support/ListFloors.h"
#include "support/SilentStartupHost.h"

#include "catalogue/CatalogueTableLook.h"
#include "catalogue/ExerciseListViewController.h"
#include "core/widgets/AppLook.h"
#include "core/db/DBConnection.h"
#include "core/startup/DBversionChain.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ApplicationServices.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/DeviceProfile.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QListView>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace platform;
using tolvane::bench::ListFloorLook;
using tolvane::bench::ListFloorRow;

namespace {

// The application on a phone with the catalogue imported, a stack to push the list onto.
struct Phone
{
    Phone()
    {
        UserDefaults::resetForTesting();
        DBConnection connection(DBConnection::OpenReport::None);
        tolvane::bench::SilentStartupHost host;
        DBversionChain chain(connection, host);
        chain.runStartupThreadWork();
        chain.runMainThreadSteps();
        Dispatch::settle();
        app = std::make_unique<Application>(*DeviceProfile::named("phone-4.7"));
        platform::ApplicationServices::attachTo(*app);
        app->launch();
        stack = new NavigationController(new ViewController);
        app->window()->setRootViewController(stack);
    }
    ExerciseListViewController* open()
    {
        auto* list = new ExerciseListViewController;
        list->setMuscleGroup(QStringLiteral("All"));
        stack->pushViewController(list, false);
        return list;
    }
    void close()
    {
        stack->popViewController(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::unique_ptr<Application> app;
    NavigationController* stack = nullptr;
};

std::unique_ptr<Phone> g_phone; // made at the first use, gone before the QApplication

Phone& phone()
{
    if (!g_phone)
        g_phone = std::make_unique<Phone>();
    return *g_phone;
}

void BM_OpenAllExercises(benchmark::State& state)
{
    Phone& p = phone();
    int rows = 0;
    int cells = 0;
    for (auto _ : state) {
        ExerciseListViewController* list = p.open();
        state.PauseTiming();
        rows = list->tableView()->numberOfRowsInSection(0);
        cells = int(list->tableView()->findChildren<TableViewCell*>().size());
        p.close();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["cells"] = cells;
}
BENCHMARK(BM_OpenAllExercises)->Unit(benchmark::kMillisecond);

// From the first row to the last in steps of 44 points, as a steady drag does. One drag goes first,
// untimed: the list reads each picture once, and the floor has its pictures read before it runs.
// Between drags the events that the steps posted are delivered, untimed, as the event loop of the
// program does; left waiting, they make each later post search a longer queue.
void BM_ScrollThroughAllExercises(benchmark::State& state)
{
    Phone& p = phone();
    TableView* table = p.open()->tableView();
    const int end = table->contentSize().height() - table->viewport()->height();
    for (int y = 0; y <= end; y += 44)
        table->setContentOffset(QPoint(0, y));
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        table->setContentOffset(QPoint(0, 0));
        for (int y = 0; y <= end; y += 44) {
            table->setContentOffset(QPoint(0, y));
            ++steps;
        }
    }
    state.counters["per step"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cells"] = double(table->findChildren<TableViewCell*>().size());
    p.close();
}
BENCHMARK(BM_ScrollThroughAllExercises)->Unit(benchmark::kMillisecond);

// One frame of a drag in the middle of the list: 20 points further, then painted.
void BM_ScrollFrame(benchmark::State& state)
{
    Phone& p = phone();
    TableView* table = p.open()->tableView();
    const int middle = table->contentSize().height() / 2;
    table->setContentOffset(QPoint(0, middle));
    QImage image(table->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 20;
    for (auto _ : state) {
        const int y = table->contentOffset().y();
        if (y > middle + 4000 || y < middle - 4000)
            step = -step;
        table->scrollBy(step);
        QPainter painter(&image);
        table->render(&painter);
    }
    p.close();
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

// The list's rows as the floors show them: the picture at the list's size, the name.
QList<ListFloorRow> floorRows(ExerciseListViewController* list)
{
    const int side = CatalogueTableLook::kRowHeight - 10;
    QHash<QString, QPixmap> icons;
    QList<ListFloorRow> rows;
    for (const Exercise& exercise : list->listData().sections().value(0)) {
        auto icon = icons.find(exercise.icon);
        if (icon == icons.end())
            icon = icons.insert(exercise.icon, Image::pixmap(exercise.icon, QSize(side, side)));
        rows << ListFloorRow {*icon, exercise.name, {}};
    }
    return rows;
}

ListFloorLook floorLook()
{
    ListFloorLook look;
    look.rowHeight = CatalogueTableLook::kRowHeight;
    look.font = AppLook::helveticaNeue(17);
    look.textColor = AppLook::darkGrayText();
    look.rowColor = AppLook::cellBackground();
    look.wrap = true;
    return look;
}

// Floor of BM_ScrollFrame: the rows in view at the same offsets painted straight onto the picture.
void BM_DirectPaintFrame(benchmark::State& state)
{
    Phone& p = phone();
    ExerciseListViewController* list = p.open();
    TableView* table = list->tableView();
    const QList<ListFloorRow> rows = floorRows(list);
    const ListFloorLook look = floorLook();
    const int middle = table->contentSize().height() / 2;
    QImage image(table->size(), QImage::Format_ARGB32_Premultiplied);
    int y = middle;
    int step = 20;
    for (auto _ : state) {
        if (y > middle + 4000 || y < middle - 4000)
            step = -step;
        y += step;
        QPainter painter(&image);
        tolvane::bench::paintRowsDirectly(painter, image.size(), y, rows, look);
    }
    state.counters["rows"] = double(rows.size());
    p.close();
}
BENCHMARK(BM_DirectPaintFrame)->Unit(benchmark::kMicrosecond);

// Floor of BM_ScrollThroughAllExercises: a QListView of the same rows, as tall as the list's
// viewport, from its first row to its last in the same steps; shown (1) or not (0).
void BM_ListViewScrollThrough(benchmark::State& state)
{
    Phone& p = phone();
    ExerciseListViewController* list = p.open();
    tolvane::bench::ListViewFloor floor(floorRows(list), floorLook(), list->tableView()->viewport()->size(),
                                        state.range(0) != 0);
    p.close();
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        steps += floor.scrollThrough(44);
    }
    state.counters["per step"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ListViewScrollThrough)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return tolvane::bench::runWidgetBenchmarks(argc, argv, {.finish = [] { g_phone.reset(); }});
}
