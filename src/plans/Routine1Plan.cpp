/*
 * Builds the abdominal routine as data: one workout, seven catalogue exercises and one row for
 * each of them, in the same order.
 */
#include "plans/Routine1Plan.h"

using Row = PlanDefinition::Row;

PlanDefinition Routine1Plan::definition()
{
    PlanDefinition plan;
    plan.extraId = QStringLiteral("routine1");
    plan.consoleLine = QStringLiteral("insert Routine 1");
    plan.workouts = {PlanDefinition::Workout::fromKeys(
        QStringLiteral("routine1ExtraName"), QStringLiteral("routine1WorkoutDescription"))};
    // The true on the treadmill marks it as having no description; the ids must match those in the
    // rows.
    plan.exercises = {
        {"10003", "crunches", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"10005", "leg-raise", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"10007", "side-bend", "Abdominals", "External Oblique", "External Oblique"},
        {"10002", "cross-body-crunch", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"10004", "decline-crunch", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"1000210", "Decline-Oblique-Crunch", "Abdominals", "Rectus Abdominis", "External Oblique"},
        {"100065", "Treadmill", "Cardio", "Quadriceps Femoris", "Gluteus Maximus", true},
    };
    // The abdominal rows ask for two sets of 12. The treadmill has no sets, and its unit has to be
    // given: "20 %@" with RepsUnit::Min means twenty minutes, while the default would mean twenty
    // repetitions.
    plan.rows = {
        Row::entry("1", "crunches", "Abdominals", "2", "12 %@", "10003"),
        Row::entry("2", "leg-raise", "Abdominals", "2", "12 %@", "10005"),
        Row::entry("3", "side-bend", "Abdominals", "2", "12 %@", "10007"),
        Row::entry("4", "cross-body-crunch", "Abdominals", "2", "12 %@", "10002"),
        Row::entry("5", "decline-crunch", "Abdominals", "2", "12 %@", "10004"),
        Row::entry("6", "Decline-Oblique-Crunch", "Abdominals", "2", "12 %@", "1000210"),
        Row::entry("7", "Treadmill", "Cardio", "", "20 %@", "100065", PlanDefinition::RepsUnit::Min),
    };
    return plan;
}
