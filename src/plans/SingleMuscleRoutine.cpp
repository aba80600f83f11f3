/*
 * Builds a complete plan from a list of exercises, so that a routine needs to supply just its
 * names and table.
 */
#include "plans/SingleMuscleRoutine.h"

PlanDefinition SingleMuscleRoutine::definition(const QString& extraId, const QString& consoleLine,
    const QString& group, const QList<Exercise>& exercises)
{
    PlanDefinition plan;
    plan.extraId = extraId;
    plan.consoleLine = consoleLine;
    plan.workouts = {PlanDefinition::Workout::fromKeys(
        extraId + QLatin1String("ExtraName"), extraId + QLatin1String("WorkoutDescription"))};
    // One pass fills both lists, so an entry's id and key cannot differ from its exercise's.
    for (const Exercise& e : exercises) {
        plan.exercises.append({e.id, e.key, group, e.primary, e.secondary});
        plan.rows.append(PlanDefinition::Row::entry(e.order, e.key, group, e.targetSets, e.targetReps, e.id));
    }
    return plan;
}
