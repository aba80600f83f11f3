// The exercise editor's save of a rename on ten years of history (about 150,000 sets): the
// exercise with the most logged sets gets a new name, with its LOG and WORKOUT rows, in one
// durable commit (rollback journal, synchronous FULL), connection opened and closed as the editor
// does it. Each run renames back and forth, so every run moves the same rows. The bound is 250 ms.
#include "support/BenchEnvironment.h"
#include "support/SyntheticHistory.h"

#include "catalogue/ExerciseEditorData.h"
#include "core/db/DBConnection.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using tolvane::bench::SyntheticHistory;

namespace {

struct Rename
{
    ExerciseRecord record;
    int sets = 0;
    int entries = 0;
};

const Rename& prepared()
{
    static const Rename r = [] {
        Rename made;
        DBConnection connection;
        const SyntheticHistory::Summary summary = SyntheticHistory::generate(connection);
        DBScope scope(connection);
        const auto top = connection.rows(QStringLiteral("SELECT exercise_name, COUNT(*) FROM LOG GROUP BY exercise_name "
                                                        "ORDER BY COUNT(*) DESC LIMIT 1"))
                             .value_or(QList<QStringList>());
        const QString name = top.value(0).value(0);
        made.sets = top.value(0).value(1).toInt();
        made.entries = connection.firstText(QStringLiteral("SELECT COUNT(*) FROM WORKOUT WHERE workout_exercise_name = ?"),
                                            {name})
                           .value_or("0")
                           .toInt();
        const QStringList texts =
            connection
                .rows(QStringLiteral("SELECT name, musclegroup, primary_muscle, secondary_muscle, icon, image, video, "
                                     "description, skill_level, id FROM EXERCISE WHERE name = ?"),
                      {name})
                .value_or(QList<QStringList>())
                .value(0);
        made.record = {texts.value(0), texts.value(1), texts.value(2), texts.value(3), texts.value(4),
                       texts.value(5), texts.value(6), texts.value(7), texts.value(8), texts.value(9)};
        std::printf("history: %d sets; renaming \"%s\": %d logged sets, %d workout entries; synchronous=%s\n",
                    summary.sets, qPrintable(name), made.sets, made.entries,
                    qPrintable(connection.firstText("PRAGMA synchronous").value_or("?")));
        std::fflush(stdout);
        return made;
    }();
    return r;
}

void BM_RenameMostLoggedExercise(benchmark::State& state)
{
    const Rename& r = prepared();
    ExerciseEditorData data;
    ExerciseRecord renamed = r.record;
    renamed.name = r.record.name + QStringLiteral(" (renamed)");
    bool forth = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto result = forth ? data.updateTableExercisewithName(r.record.name, renamed)
                                  : data.updateTableExercisewithName(renamed.name, r.record);
        const auto end = std::chrono::steady_clock::now();
        if (result != ExerciseEditorData::SaveResult::Saved) {
            state.SkipWithError("the rename was not saved");
            break;
        }
        forth = !forth;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["sets"] = r.sets;
    state.counters["entries"] = r.entries;
}

} // namespace

BENCHMARK(BM_RenameMostLoggedExercise)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return tolvane::bench::runWidgetBenchmarks(argc, argv, {.prepare = [] { prepared(); }});
}
