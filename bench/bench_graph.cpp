// The progress graph of one exercise with 5,000 logged sets in a ten-year log of 150,000 sets:
// reading and building the points against the same SELECT run through SQLite's C interface (the
// floor), opening the graph (read, build, scroll to the latest set, first paint) and the frames of
// a scroll.
//
// Peak memory (a process each, so that nothing else has raised the peak):
//   bench_graph --write-history=DIR   the reference history (SyntheticHistory) as an installation
//                                     at the final version in the data root DIR
//   bench_graph --open-busiest=DIR    the program launched on DIR up to its root, then the graph of
//                                     the exercise with the most sets, loaded and painted; prints
//                                     the peak resident memory after the root and after the graph,
//                                     and what is resident then, anonymous and file-backed apart
//   bench_graph --open-root=DIR       the same launch without the graph (the whole-process baseline)
// With GRAPH_EXERCISE=NAME the graph of another exercise opens ("none": the screen without sets);
// with GRAPH_STAGES=1 the points are first read, put into a graph and painted on the main thread,
// with the peak after each stage.
#include "support/BenchEnvironment.h"
#include "support/BenchTiming.h"
#include "support/SyntheticHistory.h"

#include "app/Tolvane2AppDelegate.h"
#include "core/graph/GraphController.h"
#include "core/graph/ZVGraphViewPlotView.h"
#include "core/startup/DBversionChain.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ApplicationServices.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/DeviceProfile.h"
#include "platform/ui/app/Window.h"

#include "core/db/DBConnection.h"
#include "core/db/DBTransaction.h"
#include "core/db/DatabaseSchema.h"
#include "core/graph/ExerciseGraphData.h"
#include "core/graph/ZVGraphView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const QString kExercise = QStringLiteral("Bench Press");
constexpr int kSets = 150000;
constexpr int kExercises = 30; // every 30th set is the bench press: 5,000 sets

void writeHistory()
{
    tolvane::bench::useTemporaryDataRoot();
    DBConnection c;
    {
        DBScope scope(c);
        DatabaseSchema::createTables(c);
        for (const char* column : {"exercise_musclegroup", "exercise_id", "superset", "workout_time", "calories"})
            c.exec(QStringLiteral("ALTER TABLE LOG ADD '%1' TEXT").arg(QLatin1String(column)));
        DBTransaction transaction(c);
        // One set every 35 minutes over ten years; weights stored with a decimal comma.
        c.exec(QStringLiteral(
                   "INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, "
                   "exercise_musclegroup, exercise_id, superset, workout_time, calories) "
                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                   "SELECT CASE WHEN i % ? = 0 THEN ? ELSE 'Exercise ' || (i % ?) END, 'Push', '1', "
                   "printf('%d,5', 40 + i % 50), printf('%d', 5 + i % 8), '', "
                   "strftime('%Y-%m-%d %H:%M:%S +0000', '2016-03-01', '+' || (i * 2100) || ' seconds'), "
                   "'Chest', '1', 'NO', NULL, '0' FROM n"),
               {kSets, kExercises, kExercise, kExercises});
        transaction.commit();
    }
    DatabaseSchema::createIndexes(c);
}

// The exercise graph on a 4-inch phone in landscape, filled in the order the graph screen uses.
void fill(ZVGraphView& graph, const ExerciseGraphPoints& points)
{
    graph.setTitle(kExercise);
    graph.setPointDistance(60);
    graph.setGraphWithDataPoints(points.points);
    graph.setGraphWithDataPoints2(points.points2);
    graph.setGoalShown(false);
    graph.scrollToPointAnimated(int(points.points.size()) - 1, false);
    graph.setWeightTracker(false);
}

void paint(ZVGraphView& graph, QImage& image)
{
    graph.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

void BM_ReadPoints(benchmark::State& state)
{
    for (auto _ : state) {
        ExerciseGraphData data;
        const ExerciseGraphPoints points = data.pointsForExercise(kExercise);
        if (points.points.size() != 5000)
            state.SkipWithError("unexpected number of sets");
        benchmark::DoNotOptimize(points.points.constData());
    }
}
BENCHMARK(BM_ReadPoints)->Unit(benchmark::kMillisecond);

// The floor: the graph's own SELECT on a handle of its own through SQLite's C interface, every
// column's text read where SQLite keeps it (open, prepare, step, finalize, close, as a read does).
int rawSelect(const QByteArray& path, const QByteArray& exercise)
{
    const QByteArray sql = ExerciseGraphData::logsForExerciseQuery().toUtf8();
    sqlite3* db = nullptr;
    int rows = 0;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, exercise.constData(), int(exercise.size()), SQLITE_STATIC);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (int i = 0; i < 4; ++i) {
                    benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(statement, i));
                }
                ++rows;
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The read and the floor in turn, so that both see the same machine; the counters give both
// medians, the median of the pairwise ratios and the read's cost a point.
void BM_ReadPointsAgainstTheRawSelect(benchmark::State& state)
{
    const QByteArray path = DBConnection::filePath().toUtf8();
    const QByteArray exercise = kExercise.toUtf8();
    std::vector<double> floorMs, readMs, ratios;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int rows = rawSelect(path, exercise);
        const auto between = std::chrono::steady_clock::now();
        ExerciseGraphData data;
        const ExerciseGraphPoints points = data.pointsForExercise(kExercise);
        const auto end = std::chrono::steady_clock::now();
        if (rows != 5000 || points.points.size() != 5000)
            state.SkipWithError("unexpected number of sets");
        const double floor = std::chrono::duration<double, std::milli>(between - start).count();
        const double read = std::chrono::duration<double, std::milli>(end - between).count();
        state.SetIterationTime(read / 1000);
        floorMs.push_back(floor);
        readMs.push_back(read);
        ratios.push_back(read / floor);
    }
    state.counters["floor_ms"] = median(floorMs);
    state.counters["read_ms"] = median(readMs);
    state.counters["ratio"] = median(ratios);
    state.counters["read_us_per_point"] = median(readMs) * 1000 / 5000;
}
BENCHMARK(BM_ReadPointsAgainstTheRawSelect)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_QueryPlan(benchmark::State& state)
{
    DBConnection c;
    DBScope scope(c);
    const auto plan = c.rows("EXPLAIN QUERY PLAN " + ExerciseGraphData::logsForExerciseQuery(), {kExercise});
    for (auto _ : state)
        benchmark::DoNotOptimize(plan);
    for (const QStringList& step : plan.value_or(QList<QStringList> {}))
        std::printf("graph query plan: %s\n", qPrintable(step.value(3)));
    std::fflush(stdout);
}
BENCHMARK(BM_QueryPlan)->Iterations(1);

void BM_OpenGraph(benchmark::State& state)
{
    QImage image(568, 300, QImage::Format_ARGB32_Premultiplied);
    tolvane::bench::timeEach(state, [&] {
        ExerciseGraphData data;
        ZVGraphView graph(QRect(0, 20, 568, 300));
        fill(graph, data.pointsForExercise(kExercise));
        paint(graph, image);
    });
}
BENCHMARK(BM_OpenGraph)->UseManualTime()->Unit(benchmark::kMillisecond);

// A graph opened on the latest set, with a frame to paint into.
struct OpenGraph
{
    QImage image {568, 300, QImage::Format_ARGB32_Premultiplied};
    ZVGraphView graph {QRect(0, 20, 568, 300)};
    OpenGraph() { fill(graph, ExerciseGraphData().pointsForExercise(kExercise)); }
};

void BM_PaintFrame(benchmark::State& state)
{
    OpenGraph open;
    for (auto _ : state)
        paint(open.graph, open.image);
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMicrosecond);

// A drag through the history, one frame per 20 points of movement; new x labels come into view.
void BM_ScrollFrame(benchmark::State& state)
{
    OpenGraph open;
    ZVGraphView& graph = open.graph;
    int step = -20;
    for (auto _ : state) {
        if (graph.contentOffset() == 0)
            step = 20;
        else if (graph.contentOffset() + graph.width() >= graph.contentWidth())
            step = -20;
        graph.scrollBy(step);
        paint(graph, open.image);
    }
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

// A figure of /proc/self/status in KiB ("VmHWM:", "RssAnon:", ...), or -1.
long statusKiB(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Peak resident memory of this process so far, in KiB.
long peakResidentKiB() { return statusKiB("VmHWM:"); }

// What is resident now, anonymous (heap, stacks, buffers) apart from file-backed (code and data of
// the libraries, ICU's among them: pages the kernel can drop and read again, shared with every
// process that maps the same file). The peak counts both.
struct ResidentSplit
{
    long anonymous = statusKiB("RssAnon:");
    long fileBacked = statusKiB("RssFile:");
};

void printResident(const char* when, const ResidentSplit& now, const ResidentSplit& base)
{
    std::printf("resident %s: anonymous %ld KiB (%+ld), file-backed %ld KiB (%+ld)\n", when, now.anonymous,
                now.anonymous - base.anonymous, now.fileBacked, now.fileBacked - base.fileBacked);
}

QString optionValue(int argc, char** argv, const char* name)
{
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0)
            return QString::fromLocal8Bit(argv[i] + length);
    return {};
}

int writeReferenceHistory(const QString& root)
{
    platform::FileLocations::setDataRootForTesting(root);
    platform::UserDefaults::resetForTesting();
    DBConnection c;
    const auto summary = tolvane::bench::SyntheticHistory::generate(c);
    {
        DBScope scope(c);
        c.exec(QStringLiteral("PRAGMA user_version = %1").arg(DBversionChain::kFinalVersion));
    }
    platform::UserDefaults::standard().setInteger(QStringLiteral("DBversion"), DBversionChain::kFinalVersion);
    platform::UserDefaults::standard().synchronize();
    QString busiest;
    {
        DBScope scope(c);
        busiest = c.firstText(QStringLiteral("SELECT exercise_name FROM LOG GROUP BY exercise_name ORDER BY COUNT(*) DESC "
                                             "LIMIT 1"))
                      .value_or(QString());
    }
    QFile named(QDir(root).filePath(QStringLiteral("busiest-exercise.txt")));
    if (!named.open(QIODevice::WriteOnly) || named.write(busiest.toUtf8()) < 0)
        return 1;
    std::printf("history: %d sets, %d exercises in %s\n", summary.sets, summary.exercises, qPrintable(root));
    return summary.sets > 0 ? 0 : 1;
}

// The program on the data root up to its root, then (withGraph) the busiest exercise's graph.
int openOnHistory(int argc, char** argv, const QString& root, bool withGraph)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    platform::FileLocations::setDataRootForTesting(root);
    platform::UserDefaults::resetForTesting();
    auto app = std::make_unique<platform::Application>(*platform::DeviceProfile::named("phone-4.7"));
    platform::ApplicationServices::attachTo(*app);
    auto owned = std::make_unique<Tolvane2AppDelegate>();
    Tolvane2AppDelegate* delegate = owned.get();
    app->setDelegate(std::move(owned));
    app->launch();
    while (!delegate->hasFinishedLoading()) {
        platform::Dispatch::waitForBackgroundWork();
        platform::Dispatch::drainMainQueue();
    }
    platform::Dispatch::settle();
    QWidget* window = app->window();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    window->render(&image);
    const long rootPeak = peakResidentKiB();
    const ResidentSplit rootResident;
    std::printf("peak after the root: %ld KiB\n", rootPeak);
    printResident("after the root", rootResident, rootResident);
    if (withGraph) {
        // Named by the history's writer: finding it here would read the whole log and raise the peak.
        QFile named(QDir(root).filePath(QStringLiteral("busiest-exercise.txt")));
        QString busiest = named.open(QIODevice::ReadOnly) ? QString::fromUtf8(named.readAll()).trimmed() : QString();
        if (qEnvironmentVariableIsSet("GRAPH_EXERCISE"))
            busiest = qEnvironmentVariable("GRAPH_EXERCISE");
        if (qEnvironmentVariableIsSet("GRAPH_STAGES")) {
            const auto points = ExerciseGraphData().pointsForExercise(busiest);
            std::printf("stages: read %lld points: %+ld KiB\n", qint64(points.points.size()), peakResidentKiB() - rootPeak);
            if (!points.isEmpty()) {
                ZVGraphView view(QRect(0, 20, 568, 300));
                fill(view, points);
                std::printf("stages: in a graph: %+ld KiB\n", peakResidentKiB() - rootPeak);
                benchmark::DoNotOptimize(points.points.first()->xLabel());
                std::printf("stages: the first date label: %+ld KiB\n", peakResidentKiB() - rootPeak);
                QImage frame(568, 300, QImage::Format_ARGB32_Premultiplied);
                paint(view, frame);
                std::printf("stages: painted: %+ld KiB\n", peakResidentKiB() - rootPeak);
            }
        }
        const long beforeGraph = peakResidentKiB();
        QPointer<GraphController> graph = GraphController::presentForExercise(busiest, app->window()->rootViewController());
        while (graph && graph->isLoading()) {
            platform::Dispatch::waitForBackgroundWork();
            platform::Dispatch::drainMainQueue();
        }
        platform::Dispatch::settle();
        // The cross-dissolve and the scroll to the newest set run on the platform clock.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
        while (std::chrono::steady_clock::now() < until)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        window->render(&image);
        const long graphPeak = peakResidentKiB();
        if (graph && graph->graph()) {
            const auto [from, to] = graph->graph()->plotView()->lastPaintedIndices();
            std::printf("painted points %d to %d\n", from, to);
        }
        std::printf("graph of %s: %lld sets, %s\n", qPrintable(busiest),
                    graph && graph->graph() ? qint64(graph->graph()->data().size()) : 0LL,
                    graph && graph->graph() ? "shown" : "NOT SHOWN");
        std::printf("peak after the graph: %ld KiB (%+ld KiB over the root's)\n", graphPeak, graphPeak - beforeGraph);
        printResident("after the graph", ResidentSplit(), rootResident);
    }
    app.reset();
    platform::Dispatch::settle();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (const QString root = optionValue(argc, argv, "--write-history="); !root.isEmpty())
        return writeReferenceHistory(root);
    if (const QString root = optionValue(argc, argv, "--open-busiest="); !root.isEmpty())
        return openOnHistory(argc, argv, root, true);
    if (const QString root = optionValue(argc, argv, "--open-root="); !root.isEmpty())
        return openOnHistory(argc, argv, root, false);
    return tolvane::bench::runWidgetBenchmarks(argc, argv, {.temporaryDataRoot = false, .prepare = writeHistory});
}
