/*
 * Holds the chest exercises as a table and passes it to SingleMuscleRoutine, which makes both an
 * exercise and an entry of each line.
 */
#include "plans/RoutineChestPlan.h"

#include "plans/SingleMuscleRoutine.h"

PlanDefinition RoutineChestPlan::definition()
{
    // The first string also starts the text keys, here "RoutineChestExtraName" and
    // "RoutineChestWorkoutDescription"; renaming it changes which texts are looked up.
    return SingleMuscleRoutine::definition(QStringLiteral("RoutineChest"),
        QStringLiteral("insert Routine Chest"), QStringLiteral("Chest"),
        {
            {"1", "100093", "Push-Ups", "Pectoralis Major", "Triceps Brachii", "2", "15 %@"},
            {"2", "100025", "bench-press", "Pectoralis Major", "Triceps Brachii", "3", "10 %@"},
            {"3", "100029", "Dumbbell-Incline-Bench-Press", "Pectoralis Major", "Triceps Brachii", "3",
                "10 %@"},
            {"4", "100099", "Decline-Chest-Press", "Pectoralis Major", "Triceps Brachii", "3", "10 %@"},
            {"5", "100084", "Dumbbell-Flys", "Pectoralis Major", "Deltoid", "3", "10 %@"},
            {"6", "100031", "Dumbbell-Pullover", "Pectoralis Major", "Deltoid", "3", "10 %@"},
        });
}
