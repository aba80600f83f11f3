/*
 * Prepares the process for benchmarks that need Qt and the program's own storage, then lets the
 * benchmark library run them between the caller's two hooks.
 */
#include "support/BenchEnvironment.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace tolvane::bench {

QString useTemporaryDataRoot()
{
    // Static, so the directory outlives this call and stays until the program exits.
    static QTemporaryDir dir;
    platform::FileLocations::setDataRootForTesting(dir.path());
    platform::ConsoleLog::setEchoToStandardError(false);
    return dir.path();
}

int runWidgetBenchmarks(int argc, char** argv, const BenchRun& run)
{
    // Set before QApplication, whose constructor loads the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (run.temporaryDataRoot)
        useTemporaryDataRoot();
    benchmark::Initialize(&argc, argv);
    if (run.prepare)
        run.prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (run.finish)
        run.finish();
    return 0;
}

} // namespace tolvane::bench
