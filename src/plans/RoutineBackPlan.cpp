/*
 * Supplies the back routine's data to SingleMuscleRoutine, which returns the definition.
 */
#include "plans/RoutineBackPlan.h"

#include "plans/SingleMuscleRoutine.h"

PlanDefinition RoutineBackPlan::definition()
{
    // The group "Back" is given once for all six exercises. Each line holds order, id, key,
    // primary and secondary muscle, sets and repetitions, here three sets of 10 throughout.
    return SingleMuscleRoutine::definition(QStringLiteral("RoutineBack"),
        QStringLiteral("insert Routine Back"), QStringLiteral("Back"),
        {
            {"1", "100039", "Lat-Pulldown", "Latissimus Dorsi", "Biceps Brachii", "3", "10 %@"},
            {"2", "100040", "Seated-Cable-Rows", "Latissimus Dorsi", "Biceps Brachii", "3", "10 %@"},
            {"3", "100036", "Rear-Deltoid-Row", "Latissimus Dorsi", "Biceps Brachii", "3", "10 %@"},
            {"4", "100035", "Hyperextensions", "Latissimus Dorsi", "Gluteus Maximus", "3", "10 %@"},
            {"5", "1000256", "Dead-Lifts", "Latissimus Dorsi", "Biceps Femoris", "3", "10 %@"},
            {"6", "100042", "Reverse-Grip-Bent-Over-Rows", "Latissimus Dorsi", "Biceps Brachii", "3",
                "10 %@"},
        });
}
