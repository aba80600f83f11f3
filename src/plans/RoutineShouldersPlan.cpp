/*
 * Holds the shoulder exercises as a table and passes it to SingleMuscleRoutine, which builds the
 * plan from it.
 */
#include "plans/RoutineShouldersPlan.h"

#include "plans/SingleMuscleRoutine.h"

PlanDefinition RoutineShouldersPlan::definition()
{
    // Primary and secondary muscle may be the same, as in the third line. The first field is the
    // entry's position and is taken as written, not counted.
    return SingleMuscleRoutine::definition(QStringLiteral("RoutineShoulders"),
        QStringLiteral("insert Routine Shoulders"), QStringLiteral("Shoulders"),
        {
            {"1", "100048", "Dumbbell-Shoulder-Press", "Deltoid", "Trapezius", "3", "10 %@"},
            {"2", "100052", "Side-Lateral-Raise", "Deltoid", "Trapezius", "3", "10 %@"},
            {"3", "100090", "Front-Dumbbell-Raise", "Deltoid", "Deltoid", "3", "10 %@"},
            {"4", "100086", "Dumbbell-Lying-Rear-Lateral-Raise", "Deltoid", "Trapezius", "3", "10 %@"},
            {"5", "100043", "barbell-upright-rows", "Deltoid", "Trapezius", "3", "10 %@"},
            {"6", "100045", "Bent-Over-Low-Pulley-Side-Lateral", "Deltoid", "Trapezius", "3", "10 %@"},
        });
}
