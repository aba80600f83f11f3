// The log export of the reference history (about 150,000 sets over ten years): from the Export tap
// to the compose sheet on screen (the file written on the background queue, read back, attached),
// and the file's writing alone. Reports the file's size; the bound is one second from tap to sheet.
#include "support/BenchEnvironment.h"
#include "support/SyntheticHistory.h"

#include "core/db/DBConnection.h"
#include "history/LogExport.h"
#include "history/LogExportFile.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ApplicationServices.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/DeviceProfile.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/ViewController.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace platform;

namespace {

struct Phone
{
    Phone()
    {
        UserDefaults::resetForTesting();
        DBConnection connection(DBConnection::OpenReport::None);
        const tolvane::bench::SyntheticHistory::Summary summary = tolvane::bench::SyntheticHistory::generate(connection);
        std::printf("reference history: %d sets on %d training days\n", summary.sets, summary.trainingDays);
        // Animations end at once under a manual clock: the figure is the work, not the slide-in.
        static platform::ManualClock clock;
        platform::Clock::install(&clock);
        app = std::make_unique<Application>(*DeviceProfile::named("phone-4.7"));
        platform::ApplicationServices::attachTo(*app);
        app->launch();
        screen = new ViewController;
        app->window()->setRootViewController(new NavigationController(screen));
    }
    std::unique_ptr<Application> app;
    ViewController* screen = nullptr;
    LogExport exporter;
};

std::unique_ptr<Phone> g_phone;

Phone& phone()
{
    if (!g_phone)
        g_phone = std::make_unique<Phone>();
    return *g_phone;
}

void BM_ExportTapToComposeSheet(benchmark::State& state)
{
    Phone& p = phone();
    qint64 bytes = 0;
    for (auto _ : state) {
        p.exporter.exportLogs(p.screen);
        while (p.exporter.isRunning())
            Dispatch::settle();
        state.PauseTiming();
        auto* sheet = dynamic_cast<MailComposeViewController*>(p.app->window()->presentedControllers().value(0));
        if (!sheet) {
            state.SkipWithError("no compose sheet");
            break;
        }
        bytes = sheet->message().attachments.value(0).data.size();
        sheet->tapCancel();
        Dispatch::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["file MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_ExportTapToComposeSheet)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

void BM_WriteFileOnly(benchmark::State& state)
{
    phone();
    DBConnection connection;
    const QString path = LogExportFile::defaultPath();
    for (auto _ : state) {
        if (!LogExportFile::write(connection, path))
            state.SkipWithError("the file was not written");
    }
    state.counters["file MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_WriteFileOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // TOLVANE_BENCH_KEEP_EXPORT=<path> keeps a copy of the last file written, to open it elsewhere.
    return tolvane::bench::runWidgetBenchmarks(argc, argv, {.finish = [] {
        const QString keep = qEnvironmentVariable("TOLVANE_BENCH_KEEP_EXPORT");
        if (!keep.isEmpty()) {
            QFile::remove(keep);
            QFile::copy(LogExportFile::defaultPath(), keep);
        }
        g_phone.reset();
    }});
}
