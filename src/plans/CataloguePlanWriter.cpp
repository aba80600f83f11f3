#include "plans/CataloguePlanWriter.h"

#include "core/startup/WBCSVParser.h"
#include "plans/CataloguePlan.h"
#include "plans/ExtrasInstaller.h"

bool CataloguePlanWriter::write(ExtrasInstaller& installer, const CataloguePlan& plan)
{
    WBCSVParser parser;
    bool ok = parser.prepareExercisesForWorkoutWithIDS(plan.ids());

    // The header row and the separators through the installer: a plan without exercises of its own.
    PlanDefinition frame;
    frame.extraId = plan.extraId;
    frame.workouts = {plan.workout};
    frame.rows = plan.separators;
    ok = installer.writePlan(frame) && ok;

    QList<WBCSVParser::WorkoutEntry> entries;
    for (const CataloguePlan::Entry& e : plan.entries)
        entries.append({e.id, e.order, e.targetSets, e.targetReps});
    ok = parser.insertWorkoutEntries(entries, plan.workout.name, plan.workout.description) && ok;
    return ok;
}
