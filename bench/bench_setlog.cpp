// The set-logging screen's database work on ten years of history (about 150,000 sets): opening
// the screen (the previous training day, the day's sets and that day's sets), an Add (the day
// rewritten and read back, each a durable commit in the one database file) and the previous
// training day alone; with the workout rows and the exercise list of every exercise beside them.
// Each figure is one whole operation, connection opened and closed as the screens do it. The screen
// itself is timed too: opened (made, laid out, read and painted once), an Add through its button,
// and one move to the workout's next or previous entry (the new entry's days read and the list
// reloaded; the slide is left out, as the clock is manual).
#include "support/BenchEnvironment.h"
#include "support/BenchTiming.h"
#include "support/SyntheticHistory.h"

#include "catalogue/ExerciseListData.h"
#include "core/db/DBConnection.h"
#include "core/db/LocalWallClock.h"
#include "logging/ExerciseAddLogViewController.h"
#include "logging/SetLogStore.h"
#include "core/db/WorkoutEntryRow.h"
#include "workouts/WorkoutRowsData.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/Dispatch.h"
#include "platform/services/ApplicationServices.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/NavigationController.h"

#include <QApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <vector>

using tolvane::bench::SyntheticHistory;
using tolvane::bench::timeEach;

namespace {

struct History
{
    SyntheticHistory::Summary summary;
    SetLogDayKey today;
    QDateTime dateForDB;
    QList<SetLogEntry> todaysSets;
};

const History& history()
{
    static const History h = [] {
        History made;
        tolvane::bench::useTemporaryDataRoot();
        platform::CurrentLocale::setTimeZoneForTesting(QTimeZone::utc());
        const SyntheticHistory::Options options;
        static platform::ManualClock clock(QDateTime(options.lastDay, QTime(19, 30), QTimeZone::utc()));
        platform::Clock::install(&clock);

        DBConnection connection;
        made.summary = SyntheticHistory::generate(connection, options);
        made.dateForDB = LocalWallClock::now();
        made.today = SetLogDayKey::of(made.summary.todayExercise, made.summary.todayWorkout, made.dateForDB);
        SetLogStore store;
        made.todaysSets = store.openDay(made.today).day;

        DBScope scope(connection);
        std::printf("history: %d sets on %d training days, %d exercises, %d workouts (%d rows)\n", made.summary.sets,
                    made.summary.trainingDays, made.summary.exercises, made.summary.workouts, made.summary.workoutRows);
        std::printf("file: %s, %.1f MB, journal_mode=%s, synchronous=%s\n", qPrintable(DBConnection::filePath()),
                    double(QFileInfo(DBConnection::filePath()).size()) / 1e6,
                    qPrintable(connection.firstText("PRAGMA journal_mode").value_or("?")),
                    qPrintable(connection.firstText("PRAGMA synchronous").value_or("?")));
        std::printf("opened: \"%s\" in \"%s\" on %s, %lld sets today, previous training day %s\n",
                    qPrintable(made.today.exercise), qPrintable(made.today.workout), qPrintable(made.today.day),
                    qlonglong(made.todaysSets.size()),
                    qPrintable(store.getLastDateForExerciseAndWorkout(made.today.exercise, made.today.workout)));
        std::fflush(stdout);
        return made;
    }();
    return h;
}

void BM_OpenScreen(benchmark::State& state)
{
    const History& h = history();
    SetLogStore store;
    timeEach(state, [&] {
        const SetLogDays days = store.openDay(h.today);
        if (days.day.isEmpty() || days.previousDay.isEmpty())
            state.SkipWithError("the day or the previous training day came back empty");
        benchmark::DoNotOptimize(days);
    });
}

void BM_AddSet(benchmark::State& state)
{
    const History& h = history();
    SetLogStore store;
    store.openDay(h.today);
    SetLogEntry added {SetLogEntry::kNewLogId, h.today.exercise, h.today.workout, "62.5", "8", "",
                       LocalWallClock::dateText(h.dateForDB), h.summary.todayMuscleGroup, h.summary.todayExerciseId,
                       "00:01:20", "7"};
    const QList<SetLogEntry> list = h.todaysSets + QList {added};
    timeEach(state, [&] {
        const SetLogSave save = store.replaceDayLogs(h.today, list);
        if (!save.saved || save.day.size() != list.size())
            state.SkipWithError("the day was not stored");
    });
}

void BM_PreviousTrainingDay(benchmark::State& state)
{
    const History& h = history();
    SetLogStore store;
    timeEach(state, [&] {
        benchmark::DoNotOptimize(store.getLastDateForExerciseAndWorkout(h.today.exercise, h.today.workout));
    });
}

void BM_WorkoutRows(benchmark::State& state)
{
    const History& h = history();
    WorkoutRowsData data;
    timeEach(state, [&] { benchmark::DoNotOptimize(data.readWorkout(h.today.workout)); });
}

void BM_ExerciseListAll(benchmark::State& state)
{
    history();
    ExerciseListData data;
    timeEach(state, [&] { benchmark::DoNotOptimize(data.getAllRowsFromTableExerciseWithMusclegroup(ExerciseListData::kAll)); });
}

// The screen as the workout's rows open it for today's exercise, the window's root on a phone.
ExerciseAddLogViewController* showScreen(platform::Application& app)
{
    const History& h = history();
    auto* screen = new ExerciseAddLogViewController;
    screen->setWorkoutName(h.today.workout);
    screen->setSwipeIndex(0);
    screen->setExerciseListForWorkout({h.today.exercise});
    screen->setExerciseMusclegroupArray({h.summary.todayMuscleGroup});
    screen->setExerciseIDsArray({h.summary.todayExerciseId});
    screen->setDateForDB(h.dateForDB);
    app.window()->setRootViewController(new platform::NavigationController(screen));
    screen->view()->grab(); // the first paint
    return screen;
}

void closeScreen(platform::Application& app)
{
    app.window()->setRootViewController(nullptr);
    platform::Dispatch::settle();
    // What the event loop would do between two user actions: deletions, repaints.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

std::unique_ptr<platform::Application> g_application; // ends before the QApplication

platform::Application& application()
{
    if (!g_application) {
        g_application = std::make_unique<platform::Application>(*platform::DeviceProfile::named("phone-4.7"));
        platform::ApplicationServices::attachTo(*g_application);
        g_application->launch();
    }
    return *g_application;
}

void BM_ScreenOpen(benchmark::State& state)
{
    platform::Application& app = application();
    timeEach(state, [&] { showScreen(app); }, [&] { closeScreen(app); });
    closeScreen(app);
}

void BM_ScreenAdd(benchmark::State& state)
{
    const History& h = history();
    platform::Application& app = application();
    SetLogStore restore;
    ExerciseAddLogViewController* screen = nullptr;
    timeEach(
        state,
        [&] {
            screen->addButton()->tap();
            if (screen->exerciseLogArray().size() != h.todaysSets.size() + 1)
                state.SkipWithError("the set was not listed");
        },
        [&] {
            // Between two Adds: the day as it was, and a screen opened anew with the fields filled.
            if (screen) {
                closeScreen(app);
                restore.openDay(h.today);
                restore.replaceDayLogs(h.today, h.todaysSets);
            }
            screen = showScreen(app);
            screen->weightTextField()->setText("62.5");
            screen->repsTextField()->setText("8");
        });
    closeScreen(app);
    restore.openDay(h.today);
    restore.replaceDayLogs(h.today, h.todaysSets);
}

// One move: a swipe to the next entry of today's workout, then back, each timed by itself.
void BM_ScreenMove(benchmark::State& state)
{
    const History& h = history();
    platform::Application& app = application();
    const QList<WorkoutEntryRow> rows = WorkoutRowsData().readWorkout(h.today.workout).rows;
    qsizetype at = -1;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].name == h.today.exercise && !rows[i].isSeparator())
            at = i;
    if (at < 0 || rows.size() < 2) {
        state.SkipWithError("today's exercise is not an entry of a workout with two rows");
        return;
    }
    const bool forward = at + 1 < rows.size();
    auto* screen = ExerciseAddLogViewController::forWorkoutRows(h.today.workout, rows, at, h.dateForDB);
    app.window()->setRootViewController(new platform::NavigationController(screen));
    screen->view()->grab();
    bool away = false;
    timeEach(state, [&] {
        (forward != away) ? screen->swipeToNextExercise() : screen->swipeToPreviousExercise();
        away = !away;
    });
    if (screen->swipeIndex() != at && screen->swipeIndex() != at + (forward ? 1 : -1))
        state.SkipWithError("the screen did not move");
    closeScreen(app);
}

} // namespace

BENCHMARK(BM_ScreenMove)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenOpen)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenAdd)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScreen)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddSet)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviousTrainingDay)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkoutRows)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExerciseListAll)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return tolvane::bench::runWidgetBenchmarks(argc, argv,
                                               {.temporaryDataRoot = false,
                                                .prepare = [] { history(); },
                                                .finish = [] {
                                                    g_application.reset();
                                                    platform::Clock::install(nullptr);
                                                }});
}
