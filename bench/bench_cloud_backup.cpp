// A backup of the reference history (about 150,000 sets over ten years) into the cloud folder and
// a restore of it into the live database: the file work that runs on the background queue (copy,
// check, rename; copy, check, write under the lock). Reports the backup's size; the bound is two
// seconds each.
#include "support/BenchEnvironment.h"
#include "support/SyntheticHistory.h"

#include "core/db/DBConnection.h"
#include "core/db/DatabaseBackup.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString cloudCopy()
{
    const QString folder = QDir(platform::FileLocations::dataRoot()).filePath("cloud");
    QDir().mkpath(folder);
    return QDir(folder).filePath("database.sql");
}

void ensureHistory()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    platform::UserDefaults::resetForTesting();
    DBConnection connection(DBConnection::OpenReport::None);
    const tolvane::bench::SyntheticHistory::Summary summary = tolvane::bench::SyntheticHistory::generate(connection);
    std::printf("reference history: %d sets, %d body entries\n", summary.sets, summary.trackerEntries);
}

void BM_Backup(benchmark::State& state)
{
    ensureHistory();
    for (auto _ : state) {
        if (DatabaseBackup::backupLiveDatabaseTo(cloudCopy()) != DatabaseBackup::Outcome::Done) {
            state.SkipWithError("backup failed");
            break;
        }
    }
    state.counters["file_MB"] = double(QFileInfo(cloudCopy()).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

void BM_Restore(benchmark::State& state)
{
    ensureHistory();
    if (!QFileInfo::exists(cloudCopy()))
        DatabaseBackup::backupLiveDatabaseTo(cloudCopy());
    for (auto _ : state) {
        QString error;
        if (DatabaseBackup::restoreLiveDatabaseFrom(cloudCopy(), &error) != DatabaseBackup::Outcome::Done) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
