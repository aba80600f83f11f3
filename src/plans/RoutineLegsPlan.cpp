/*
 * Holds the leg exercises as a table and passes it to SingleMuscleRoutine, which puts them all in
 * the group "Legs".
 */
#include "plans/RoutineLegsPlan.h"

#include "plans/SingleMuscleRoutine.h"

PlanDefinition RoutineLegsPlan::definition()
{
    // The fields of a line follow SingleMuscleRoutine::Exercise; all are strings, so two swapped
    // ones still compile.
    return SingleMuscleRoutine::definition(QStringLiteral("RoutineLegs"),
        QStringLiteral("insert Routine Legs"), QStringLiteral("Legs"),
        {
            {"1", "100060", "Leg-Extensions", "Quadriceps Femoris", "Gastrocnemius", "3", "10 %@"},
            {"2", "100058", "Standing-Leg-Curl", "Biceps Femoris", "Gastrocnemius", "3", "10 %@"},
            {"3", "1000229", "Lying-Machine-Squat", "Quadriceps Femoris", "Gluteus Maximus", "3", "10 %@"},
            {"4", "100064", "Seated-Calf-Raise", "Gastrocnemius", "Tibialis Anterior", "3", "10 %@"},
            {"5", "100062", "Thigh-Abductor", "Gluteus Maximus", "Quadriceps Femoris", "3", "10 %@"},
        });
}
