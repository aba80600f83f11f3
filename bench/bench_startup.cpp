// Start-up: the first launch on an empty data root (tables, catalogue, sample workout, every step)
// and a launch of an installation at the final version, up to the hand-over to the main thread and,
// through the application delegate, up to the window's root being shown. Also the catalogue
// re-localization over a ten-year log, which a language change runs at start-up.
#include "support/BenchEnvironment.h"
#include "support/SilentStartupHost.h"

#include "app/Tolvane2AppDelegate.h"
#include "core/db/DBConnection.h"
#include "core/startup/DBversionChain.h"
#include "core/startup/WBCSVParser.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ApplicationServices.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/DeviceProfile.h"
#include "platform/ui/app/Window.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The catalogue among the resources, or the tests' catalogue when the resources hold none.
void useCatalogue()
{
    platform::Bundle& bundle = platform::Bundle::main();
    bundle.reloadForTesting();
    if (bundle.pathForResource(WBCSVParser::kBasicExercisesFile).isEmpty())
        bundle.setResourceDirectoriesForTesting({QStringLiteral(TOLVANE_SOURCE_DIR "/tests/core/startup/fixtures/catalogue")});
}

struct Installation
{
    Installation()
    {
        platform::FileLocations::setDataRootForTesting(root.path());
        platform::UserDefaults::resetForTesting();
    }
    void launch(bool throughTheMainThreadSteps)
    {
        DBConnection connection(DBConnection::OpenReport::None);
        tolvane::bench::SilentStartupHost host;
        DBversionChain chain(connection, host);
        chain.runStartupThreadWork();
        if (throughTheMainThreadSteps) {
            chain.runMainThreadSteps();
            platform::Dispatch::settle(); // step 27 finishes in the background
        }
    }
    QTemporaryDir root;
};

void BM_FirstLaunch(benchmark::State& state)
{
    useCatalogue();
    for (auto _ : state) {
        state.PauseTiming();
        auto installation = std::make_unique<Installation>();
        state.ResumeTiming();
        installation->launch(true);
        state.PauseTiming();
        if (platform::UserDefaults::standard().integerForKey("DBversion") != DBversionChain::kFinalVersion)
            state.SkipWithError("the chain did not reach the final version");
        installation.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLaunch)->Unit(benchmark::kMillisecond);

void BM_LaunchAtFinalVersionUntilTheHandOver(benchmark::State& state)
{
    useCatalogue();
    Installation installation;
    installation.launch(true);
    for (auto _ : state)
        installation.launch(false);
}
BENCHMARK(BM_LaunchAtFinalVersionUntilTheHandOver)->Unit(benchmark::kMillisecond);

// The program's launch at the final version as the user waits for it: the delegate's launch (analytics,
// notifications, loading view, the start-up thread), the hand-over and finishedLoading, until the
// window shows its root. Arg 1 also counts making the application and its window.
void BM_LaunchAtFinalVersionUntilTheRootIsShown(benchmark::State& state)
{
    useCatalogue();
    Installation installation;
    installation.launch(true);
    const bool withWindow = state.range(0) == 1;
    for (auto _ : state) {
        if (!withWindow)
            state.PauseTiming();
        auto app = std::make_unique<platform::Application>(*platform::DeviceProfile::named("phone-4.7"));
        platform::ApplicationServices::attachTo(*app);
        auto owned = std::make_unique<Tolvane2AppDelegate>();
        Tolvane2AppDelegate* delegate = owned.get();
        app->setDelegate(std::move(owned));
        if (!withWindow)
            state.ResumeTiming();
        app->launch();
        while (!delegate->hasFinishedLoading()) {
            platform::Dispatch::waitForBackgroundWork();
            platform::Dispatch::drainMainQueue();
        }
        state.PauseTiming();
        if (!app->window()->rootViewController())
            state.SkipWithError("no root");
        app.reset();
        platform::Dispatch::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchAtFinalVersionUntilTheRootIsShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReLocalizationOverATenYearLog(benchmark::State& state)
{
    useCatalogue();
    Installation installation;
    installation.launch(true);
    DBConnection c;
    {
        DBScope scope(c);
        c.exec("BEGIN");
        for (int i = 0; i < 150000; ++i) {
            const QString id = QStringLiteral("1000%1").arg(1 + i % 70);
            c.exec("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, "
                   "exercise_musclegroup, exercise_id, superset, calories) VALUES (?, 'W', '1', '50', '10', '', "
                   "'2020-01-01 10:00:00 +0000', 'Arms', ?, 'NO', '0')",
                   {QStringLiteral("Exercise %1").arg(id), id});
        }
        c.exec("COMMIT");
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            // Every logged set carries a name of another language.
            DBScope scope(c);
            c.exec("UPDATE LOG SET exercise_name = 'Exercise ' || exercise_id");
        }
        state.ResumeTiming();
        WBCSVParser().updateExercises();
    }
}
BENCHMARK(BM_ReLocalizationOverATenYearLog)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return tolvane::bench::runWidgetBenchmarks(argc, argv); }
