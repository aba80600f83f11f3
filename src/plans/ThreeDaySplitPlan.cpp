/*
 * Describes the gym split by catalogue ids, sets and repetitions, and defines the day separators
 * that the home split uses too.
 */
#include "plans/ThreeDaySplitPlan.h"

using Row = PlanDefinition::Row;

// Each format has one "%@" per word in its list: the Monday line takes four, the Wednesday line
// three. The positions 0, 9 and 16 share one numbering with the entries of both plans, so a change
// here has to be matched in both.
QList<PlanDefinition::Row> ThreeDaySplitPlan::daySeparators()
{
    return {
        Row::separator("0", "%@: %@, %@, %@", {"Monday", "Chest", "Biceps", "Abdominals"}),
        Row::separator("9", "%@: %@, %@", {"Wednesday", "Back", "Triceps"}),
        Row::separator("16", "%@: %@, %@, %@", {"Friday", "Shoulders", "Legs", "Abdominals"}),
    };
}

CataloguePlan ThreeDaySplitPlan::definition()
{
    CataloguePlan plan;
    plan.extraId = QStringLiteral("3daysplit");
    plan.workout = PlanDefinition::Workout::fromKeys(
        QStringLiteral("3daysplitExtraName"), QStringLiteral("3daysplitWorkoutDescription"));
    plan.separators = daySeparators();
    // Positions run from 1 to 8, 10 to 15 and 17 to 24, around the separators at 0, 9 and 16.
    plan.entries = {
        {"1", "100032", "3", "10"},
        {"2", "1000377", "3", "10"},
        {"3", "100026", "3", "10"},
        {"4", "1000187", "3", "10"},
        {"5", "100012", "3", "10"},
        {"6", "1000318", "3", "10"},
        {"7", "1000343", "2", "15"},
        {"8", "1000316", "2", "15"},
        {"10", "1000268", "3", "10"},
        {"11", "1000350", "3", "10"},
        {"12", "1000348", "3", "10"},
        {"13", "1000352", "3", "10"},
        {"14", "1000152", "3", "10"},
        {"15", "1000142", "3", "10"},
        {"17", "100050", "3", "10"},
        {"18", "1000435", "3", "10"},
        {"19", "1000306", "3", "10"},
        {"20", "1000229", "3", "10"},
        {"21", "1000303", "3", "10"},
        {"22", "1000270", "3", "10"},
        {"23", "1000300", "2", "15"},
        {"24", "1000327", "2", "15"},
    };
    return plan;
}
