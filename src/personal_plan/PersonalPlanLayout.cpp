#include "personal_plan/PersonalPlanLayout.h"

#include "core/db/PlanRowWriter.h"
#include "personal_plan/PersonalPlanTargets.h"
#include "personal_plan/PlanCandidateLists.h"
#include "personal_plan/PlanDayTemplates.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"

#include <algorithm>

bool PersonalPlanLayout::indexesFit(const std::array<qint64, 16>& indexes)
{
    for (int p = 0; p < PlanCandidateLists::kListCount; ++p)
        if (indexes[p] < 0 || indexes[p] >= PlanCandidateLists::size(p))
            return false;
    return true;
}

bool PersonalPlanLayout::write(PlanRowWriter& writer, const PersonalPlanInput& input)
{
    // A stored plan from other lists must not read outside these: refused before any write.
    if (!indexesFit(input.indexes)) {
        platform::ConsoleLog::log(QStringLiteral("The personal plan names a pick outside its list; nothing is written."));
        return false;
    }
    const std::array<QList<ExerciseRecord>, PlanCandidateLists::kListCount> lists = PlanCandidateLists::form();
    // picks[list][0..2]; the cardio lists have a first pick only.
    std::array<std::array<const ExerciseRecord*, 3>, PlanCandidateLists::kListCount> picks {};
    QList<const ExerciseRecord*> upserts;
    for (int p = 0; p < PlanCandidateLists::kListCount; ++p) {
        const std::array<int, 3> at = PersonalPlanTargets::pickPositions(int(lists[p].size()), int(input.indexes[p]));
        const int count = p < PlanCandidateLists::CardioGym ? 3 : 1;
        for (int i = 0; i < count; ++i) {
            picks[p][i] = &lists[p].at(at[i]);
            upserts << picks[p][i];
        }
    }

    // Every update by id first, so that a built-in exercise stored under another name takes the
    // record's name before the insert replaces that very row.
    for (const ExerciseRecord* r : upserts)
        if (!writer.updateExerciseById(*r))
            return false;
    for (const ExerciseRecord* r : upserts)
        if (!writer.insertOrReplaceExercise(*r))
            return false;
    if (!writer.insertWorkoutHeader(input.name, input.description, QStringLiteral("0")))
        return false;

    if (input.frequency < 0 || input.frequency > 3)
        return true;
    const PersonalPlanTargets targets(input.userType, input.goal);
    const bool beginner = input.userType != 1 && input.userType != 2;
    const PlanDayTemplates::Column& column = PlanDayTemplates::column(int(input.frequency), input.place != 0, input.goal == 0);
    for (const PlanDayTemplates::OrderedRow& r : column.rows) {
        if (beginner && std::ranges::find(column.beginnerOmissions, r.order) != column.beginnerOmissions.end())
            continue;
        const QString order = QString::number(r.order);
        bool ok = false;
        if (r.row.weekday) {
            // A weekday key of the "UI" table ("Monday" ... "Saturday"); the key is its own default.
            const QString day = QString::fromLatin1(r.row.weekday);
            const QString title = platform::Bundle::main().localizedString(day, day, QStringLiteral("UI"));
            const QString none = QStringLiteral(""); // an empty text, not NULL
            ok = writer.insertWorkoutRow(input.name, title, order, QStringLiteral("YES"), QStringLiteral("musclegroup"), none,
                                         none, QStringLiteral("id"), input.description);
        } else {
            const ExerciseRecord* pick = picks[r.row.list][r.row.pick];
            const auto [sets, reps] = targets.targets(r.row.targetClass);
            ok = writer.insertWorkoutRow(input.name, pick->name, order, QStringLiteral("NO"), pick->musclegroup, sets, reps,
                                         pick->id, input.description);
        }
        if (!ok)
            return false;
    }
    return true;
}
