// Open-and-close of one database operation and a small indexed query: the cost every screen pays.
#include "support/BenchEnvironment.h"

#include "core/db/DBConnection.h"
#include "core/db/DatabaseSchema.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// Times a DBScope around one count on LOG, after untimed setup has created the tables and indexes
// under a temporary data root.
static void BM_OpenQueryClose(benchmark::State& state)
{
    tolvane::bench::useTemporaryDataRoot();
    DBConnection c;
    {
        // Ends with this block, so no setup scope is still alive when the timed ones begin.
        DBScope scope(c);
        DatabaseSchema::createTables(c);
    }
    DatabaseSchema::createIndexes(c);
    for (auto _ : state) {
        DBScope scope(c);
        // Half-open text range: "2026-12-21 23:59:59" sorts below "2026-12-22", so one whole day
        // matches.
        benchmark::DoNotOptimize(c.firstText("SELECT COUNT(*) FROM LOG WHERE date >= ? AND date < ?",
                                             {"2026-12-21", "2026-12-22"}));
    }
}
BENCHMARK(BM_OpenQueryClose);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
