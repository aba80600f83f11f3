// Installing a ready-made plan into a grown database (the reference history, about 150,000 sets over
// ten years), its durable commits included. The usual case: the plan's exercises are logged under
// the names the plan writes, so the renames by id touch no logged set. And the case after a change
// of language: the plan's exercises, with thousands of logged sets, carry other names and are
// renamed in EXERCISE, WORKOUT and LOG.
#include "support/BenchEnvironment.h"
#include "support/SyntheticHistory.h"

#include "core/db/DBConnection.h"
#include "plans/ExtrasInstaller.h"

#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QStringList kPlans {"routine1", "routine2",     "3daysplit",   "3daysplithome",    "workout1",
                          "4daysplithome", "RoutineChest", "RoutineBack", "RoutineShoulders", "RoutineLegs"};

// The reference history, with every plan's exercises logged under the plan's names and ids: the
// most logged exercises of the history take them over.
struct History
{
    History()
    {
        tolvane::bench::useTemporaryDataRoot();
        platform::UserDefaults::resetForTesting();
        DBConnection c(DBConnection::OpenReport::None);
        summary = tolvane::bench::SyntheticHistory::generate(c);
        QString lastRow;
        {
            DBScope scope(c);
            lastRow = c.firstText("SELECT MAX(workout_id) FROM WORKOUT").value_or("0");
        }
        for (const QString& id : kPlans)
            ExtrasInstaller::sharedManager().installExtra(id);
        DBScope scope(c);
        const QList<QStringList> plan =
            c.rows("SELECT name, id FROM EXERCISE WHERE id LIKE '100%' AND length(id) >= 5 ORDER BY id").value_or(
                QList<QStringList>());
        const QList<QStringList> logged =
            c.rows("SELECT exercise_name FROM LOG GROUP BY exercise_name ORDER BY COUNT(*) DESC").value_or(
                QList<QStringList>());
        for (qsizetype i = 0; i < plan.size() && i < logged.size(); ++i) {
            const QString& name = plan[i][0];
            const QString& id = plan[i][1];
            const QString& old = logged[i][0];
            c.exec("UPDATE LOG SET exercise_name = ?, exercise_id = ? WHERE exercise_name = ?", {name, id, old});
            c.exec("UPDATE WORKOUT SET workout_exercise_name = ?, exercise_id = ? WHERE workout_exercise_name = ?",
                   {name, id, old});
            c.exec("DELETE FROM EXERCISE WHERE name = ?", {old});
        }
        // The plans' rows go again: only their exercises stay.
        c.exec("DELETE FROM WORKOUT WHERE workout_id > ?", {lastRow});
        planSets = c.firstText("SELECT COUNT(*) FROM LOG WHERE exercise_id LIKE '100%'").value_or("0").toInt();
        std::printf("history: %d sets, %d of them of the plans' %d exercises\n", summary.sets, planSets,
                    int(plan.size()));
    }

    tolvane::bench::SyntheticHistory::Summary summary;
    int planSets = 0;
};

History& history()
{
    static History h;
    return h;
}

void BM_InstallPlan(benchmark::State& state, const QString& extraId)
{
    history();
    ExtrasInstaller& installer = ExtrasInstaller::sharedManager();
    for (auto _ : state) {
        if (!installer.installExtra(extraId))
            state.SkipWithError("the installation failed");
    }
}
BENCHMARK_CAPTURE(BM_InstallPlan, workout1, QStringLiteral("workout1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InstallPlan, 3daysplit, QStringLiteral("3daysplit"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InstallPlan, RoutineChest, QStringLiteral("RoutineChest"))->Unit(benchmark::kMillisecond);

// "workout1" after its exercises were renamed (as another language names them): the installation
// gives them the plan's names again, with every entry and logged set.
void BM_InstallPlanRenamingLoggedExercises(benchmark::State& state)
{
    history();
    ExtrasInstaller& installer = ExtrasInstaller::sharedManager();
    DBConnection c(DBConnection::OpenReport::None);
    const QString ids = QStringLiteral("(SELECT DISTINCT exercise_id FROM WORKOUT WHERE workout_name = '4-Day Split' "
                                       "AND is_separator = 'NO' AND exercise_id IS NOT NULL)");
    int renamed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            DBScope scope(c);
            c.exec("UPDATE LOG SET exercise_name = exercise_name || ' (alt)' WHERE exercise_id IN " + ids);
            renamed = c.changes();
            c.exec("UPDATE WORKOUT SET workout_exercise_name = workout_exercise_name || ' (alt)' WHERE exercise_id "
                   "IN " + ids);
            c.exec("UPDATE EXERCISE SET name = name || ' (alt)' WHERE id IN " + ids);
        }
        state.ResumeTiming();
        if (!installer.installExtra(QStringLiteral("workout1")))
            state.SkipWithError("the installation failed");
    }
    state.counters["sets_renamed"] = renamed;
}
BENCHMARK(BM_InstallPlanRenamingLoggedExercises)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
