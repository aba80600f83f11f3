// The body tracker's health-store take-over and its weight graph over ten years of daily
// weigh-ins (3,650 body-mass samples from a scale): the anchored import of Body Stats' appearance
// (query, one transaction, the newest values re-read, one table reload), its database part alone,
// and the weight graph of that history opened (read, build, first paint).
#include "support/BenchEnvironment.h"

#include "body/BodyViewController.h"
#include "body/WeightTrackerViewController.h"
#include "body/WeightTrackerGraphViewController.h"
#include "core/db/DBConnection.h"
#include "core/db/DatabaseSchema.h"
#include "core/db/LocalWallClock.h"
#include "core/db/TrackerStore.h"
#include "core/graph/ZVGraphView.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HealthStore.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// One sample a day on consecutive dates, so this is also the number of weights that the checks
// below expect after an import.
constexpr int kDays = 3650;
// Sample n falls n days later at the same UTC time, so the last one, n = 3649, is on 26 February
// 2026.
const QDateTime kFirstDay(QDate(2016, 3, 1), QTime(6, 45), QTimeZone::utc());

platform::ManualClock* g_clock = nullptr;

void prepare()
{
    DBConnection c;
    {
        DBScope scope(c);
        DatabaseSchema::createTables(c);
    }
    // The tables have to exist before their indexes. The block above has ended its DBScope, so
    // createIndexes() gets the connection outside it.
    DatabaseSchema::createIndexes(c);
    for (platform::HealthType type : {platform::HealthType::BodyMass, platform::HealthType::BodyFatPercentage}) {
        platform::HealthStore::setAuthorizationForTesting(type, true, true);
        platform::HealthStore::setAuthorizationForTesting(type, false, true);
    }
    for (int day = 0; day < kDays; ++day) {
        const QDateTime start = kFirstDay.addDays(day);
        // The weights climb from 80.0 to 83.9 kg in steps of 0.1 and start again every 40 days:
        // day 45 gives 45 % 40 = 5, so 80.5. Start and end are the same moment.
        platform::HealthStore::addSampleFromOtherSourceForTesting(
            platform::HealthSample::quantitySample(platform::HealthType::BodyMass,
                                                   platform::HealthQuantity(80 + (day % 40) / 10.0, platform::HealthUnit::Kilogram),
                                                   start, start),
            QStringLiteral("com.scale"));
    }
    platform::UserDefaults::standard().setString(QStringLiteral("UnitWeight"), QStringLiteral("Kg"));
    // Time stands still under this clock until a benchmark advances it, so a deferred build waits
    // for advance() and not for real time.
    g_clock = new platform::ManualClock;
    platform::Clock::install(g_clock);
    std::printf("health store: %d body-mass samples\n", kDays);
}

// Puts the tracker back to the state before an import. Rows and anchors have to go together: with
// an old anchor, an anchored query would pass over the samples already taken and the emptied table
// would stay empty.
void forgetImport()
{
    DBConnection c;
    DBScope scope(c);
    c.exec(QStringLiteral("DELETE FROM TRACKER"));
    platform::UserDefaults::standard().setInteger(QStringLiteral("healthKitAnchorWeight"), 0);
    platform::UserDefaults::standard().setInteger(QStringLiteral("healthKitAnchorBodyFat"), 0);
}

int storedWeights()
{
    DBConnection c;
    DBScope scope(c);
    // count(weight) leaves out rows whose weight is NULL. A failed read becomes an empty string
    // and then 0, which the caller's comparison with kDays reports.
    return c.firstText(QStringLiteral("SELECT count(weight) FROM TRACKER")).value_or(QString()).toInt();
}

// Body Stats' appearance import to the end: health-store query, batch, re-read, reload.
void BM_AnchoredImportOnAppearance(benchmark::State& state)
{
    BodyViewController body;
    body.view();
    for (auto _ : state) {
        state.PauseTiming();
        forgetImport();
        state.ResumeTiming();
        body.healthKitAnchoredImport(true);
        // Stays inside the timed part: the import's queued work has to be finished before the rows
        // are counted.
        platform::Dispatch::settle();
        state.PauseTiming();
        if (storedWeights() != kDays)
            state.SkipWithError("not every sample was stored");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnchoredImportOnAppearance)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

// Its database part: the batch of 3,650 entries in one transaction, the anchor, "lastWeight".
void BM_ImportBatchInTheDatabase(benchmark::State& state)
{
    // Built before the loop and so not timed. The value is text with one decimal: day 45 gives
    // "80.5".
    QList<TrackerEntryRow> entries;
    for (int day = 0; day < kDays; ++day)
        entries.append({QString(), LocalWallClock::dateText(LocalWallClock::fromMoment(kFirstDay.addDays(day))),
                        QString::asprintf("%.1f", 80 + (day % 40) / 10.0)});
    DBConnection connection;
    TrackerStore store(connection);
    for (auto _ : state) {
        state.PauseTiming();
        forgetImport();
        state.ResumeTiming();
        // The key is the one that forgetImport() has just set to 0, so each round stores the whole
        // batch into an empty table.
        if (!store.importHealthBatch(entries, MeasurementColumn::Weight, QStringLiteral("healthKitAnchorWeight"), 0, kDays))
            state.SkipWithError("the batch was not stored");
        benchmark::DoNotOptimize(store.getLastDataFromTableTracker());
    }
}
BENCHMARK(BM_ImportBatchInTheDatabase)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

// The weight graph of that history: the list's read, the points built, the first frame painted.
void BM_WeightGraphOpen(benchmark::State& state)
{
    forgetImport();
    {
        BodyViewController body;
        body.view();
        body.healthKitAnchoredImport(true);
        platform::Dispatch::settle();
    }
    QImage image(568, 300, QImage::Format_ARGB32_Premultiplied);
    DBConnection connection;
    TrackerStore store(connection);
    for (auto _ : state) {
        const QList<TrackerEntryRow> entries = store.getDataFromTableTracker(MeasurementColumn::Weight).value_or(QList<TrackerEntryRow>());
        WeightTrackerGraphViewController graph;
        graph.setLogDataa(entries);
        // 3650 entries give index 3649. A failed read gives an empty list and index -1, and the
        // size check below then reports the error.
        graph.setIndex(int(entries.size()) - 1);
        graph.setTitle(QStringLiteral("Weight"));
        graph.setUnit2(QStringLiteral("Kg"));
        graph.view()->resize(568, 320);
        // Has to follow the setters and the resize, so that the build finds the data and the final
        // size.
        g_clock->advance(WeightTrackerGraphViewController::kBuildDelayMSecs); // the deferred build, now
        if (!graph.isBuilt() || graph.dataa().size() != kDays)
            state.SkipWithError("the graph was not built");
        graph.graph()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_WeightGraphOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return tolvane::bench::runWidgetBenchmarks(argc, argv, {.prepare = prepare});
}
