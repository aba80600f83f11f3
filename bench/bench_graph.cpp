// The progress graph of one exercise with 5,000 logged sets in a ten-year log of 150,000 sets:
// reading and building the points, opening the graph (build, scroll to the latest set, first
// paint) and the frames of a scroll.
#include "support/BenchEnvironment.h"

#include "core/db/DBConnection.h"
#include "core/db/DBTransaction.h"
#include "core/db/DatabaseSchema.h"
#include "core/graph/ExerciseGraphData.h"
#include "core/graph/ZVGraphView.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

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

void BM_OpenGraph(benchmark::State& state)
{
    QImage image(568, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ExerciseGraphData data;
        ZVGraphView graph(QRect(0, 20, 568, 300));
        fill(graph, data.pointsForExercise(kExercise));
        paint(graph, image);
    }
}
BENCHMARK(BM_OpenGraph)->Unit(benchmark::kMillisecond);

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

} // namespace

int main(int argc, char** argv)
{
    return tolvane::bench::runWidgetBenchmarks(argc, argv, {.temporaryDataRoot = false, .prepare = writeHistory});
}
