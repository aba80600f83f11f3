// The body tracker over a ten-year history (a weight every morning, body fat weekly, the ten
// measurements monthly, beside 150,000 logged sets): the fourteen newest values the Body Stats
// screen reads at every appearance, and the weight list's read, each one open-to-close span of a
// screen's connection, from the TRACKER(date) index.
#include "support/BenchEnvironment.h"
#include "support/SyntheticHistory.h"

#include "core/db/DBConnection.h"
#include "core/db/TrackerStore.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void prepareHistory()
{
    static bool done = false;
    if (done)
        return;
    tolvane::bench::useTemporaryDataRoot();
    DBConnection c;
    const tolvane::bench::SyntheticHistory::Summary summary = tolvane::bench::SyntheticHistory::generate(c);
    std::printf("history: %d sets, %d tracker entries\n", summary.sets, summary.trackerEntries);
    done = true;
}

void BM_BodyStatsNewestValues(benchmark::State& state)
{
    prepareHistory();
    DBConnection connection;
    TrackerStore store(connection);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getLastDataFromTableTracker());
}
BENCHMARK(BM_BodyStatsNewestValues)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_MeasurementListRead(benchmark::State& state)
{
    prepareHistory();
    DBConnection connection;
    TrackerStore store(connection);
    const MeasurementColumn column = state.range(0) == 0 ? MeasurementColumn::Weight : MeasurementColumn::Neck;
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto entries = store.getDataFromTableTracker(column);
        rows = entries ? std::size_t(entries->size()) : 0;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["entries"] = double(rows);
}
BENCHMARK(BM_MeasurementListRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
