// Installing a ready-made plan into a grown database (the reference history, about 150,000 sets over
// ten years), its durable commits included. The usual case: the plan's exercises are logged under
// the names the plan writes, so the renames by id touch no logged set. And the case after a change
// of language: the plan's exercises, with thousands of logged sets, carry other names and are
// renamed in EXERCISE, WORKOUT and LOG.
#include "support/BenchEnvironment.h"
#include "support/SyntheticHistory.h"

#include "core/db/DBConnection.h"
#include "personal_plan/PersonalPlanAnswers.h"
#include "personal_plan/PlanRandomSource.h"
#include "plans/ExtrasInstaller.h"

#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QSet>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QStringList kPlans {"routine1", "routine2",     "3daysplit",   "3daysplithome",    "workout1",
                          "4daysplithome", "RoutineChest", "RoutineBack", "RoutineShoulders", "RoutineLegs"};

// Gym, five days, advanced: the personal plan's longest template.
void setPersonalPlanAnswers()
{
    const int answers[] = {0, 2, 1, 1, 0, 3};
    for (int q = 0; q < PersonalPlanAnswers::kQuestionCount; ++q)
        platform::UserDefaults::standard().setInteger(PersonalPlanAnswers::keys().at(q), answers[q]);
}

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
            // The history's own exercises apart from the catalogue's ids and names first.
            DBScope scope(c);
            c.exec("UPDATE EXERCISE SET id = 'h' || id, name = name || ' (h)'");
            c.exec("UPDATE WORKOUT SET exercise_id = 'h' || exercise_id, workout_exercise_name = "
                   "workout_exercise_name || ' (h)' WHERE is_separator = 'NO' AND exercise_id IS NOT NULL");
            c.exec("UPDATE LOG SET exercise_id = 'h' || exercise_id, exercise_name = exercise_name || ' (h)'");
            lastRow = c.firstText("SELECT MAX(workout_id) FROM WORKOUT").value_or("0");
        }
        for (const QString& id : kPlans)
            ExtrasInstaller::sharedManager().installExtra(id);
        // The personal plan that the benchmark below generates again and again: every index 0.
        PlanRandomSource::setSequenceForTesting({0});
        setPersonalPlanAnswers();
        ExtrasInstaller::sharedManager().installExtra(QStringLiteral("personalworkout"));
        DBScope scope(c);
        // The plans' exercises, as their entries name them.
        const QList<QStringList> plan =
            c.rows("SELECT workout_exercise_name, exercise_id FROM WORKOUT WHERE workout_id > ? AND is_separator = "
                   "'NO' AND exercise_id IS NOT NULL GROUP BY exercise_id ORDER BY MIN(workout_id)",
                   {lastRow})
                .value_or(QList<QStringList>());
        // Each plan exercise takes over a logged exercise of the history, the most logged first.
        QSet<QString> planIds;
        for (const QStringList& p : plan)
            planIds.insert(p[1]);
        QStringList free;
        for (const QStringList& r : c.rows("SELECT exercise_name, exercise_id FROM LOG GROUP BY exercise_name ORDER "
                                           "BY COUNT(*) DESC")
                                        .value_or(QList<QStringList>())) {
            if (!planIds.contains(r[1]))
                free << r[0];
        }
        for (const QStringList& p : plan) {
            const QString& name = p[0];
            const QString& id = p[1];
            if (c.firstText("SELECT COUNT(*) FROM LOG WHERE exercise_id = ?", {id}).value_or("0") != "0"
                || free.isEmpty())
                continue;
            const QString old = free.takeFirst();
            c.exec("UPDATE LOG SET exercise_name = ?, exercise_id = ? WHERE exercise_name = ?", {name, id, old});
            c.exec("UPDATE WORKOUT SET workout_exercise_name = ?, exercise_id = ? WHERE workout_exercise_name = ?",
                   {name, id, old});
            c.exec("DELETE FROM EXERCISE WHERE name = ?", {old});
        }
        // The plans' rows go again: only their exercises stay.
        c.exec("DELETE FROM WORKOUT WHERE workout_id > ?", {lastRow});
        for (const QStringList& p : plan)
            planSets += c.firstText("SELECT COUNT(*) FROM LOG WHERE exercise_id = ?", {p[1]}).value_or("0").toInt();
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

// A new personal plan on the same history, its
// exercises logged under the names it writes: the sixteen lists formed, the picks, 44 upserts, the
// plan's rows, the durable commit, then the counter and record in the keychain.
void BM_GeneratePersonalPlan(benchmark::State& state)
{
    history();
    ExtrasInstaller& installer = ExtrasInstaller::sharedManager();
    for (auto _ : state) {
        state.PauseTiming();
        setPersonalPlanAnswers();
        state.ResumeTiming();
        if (!installer.personalWorkoutIsRestoringAndWorkoutNumber(false, 0))
            state.SkipWithError("the plan was not written");
    }
}
BENCHMARK(BM_GeneratePersonalPlan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
