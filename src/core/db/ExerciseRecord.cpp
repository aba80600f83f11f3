#include "core/db/ExerciseRecord.h"

QStringList ExerciseRecord::texts() const
{
    return {name, musclegroup, primaryMuscle, secondaryMuscle, icon, image, video, description, skillLevel, id};
}
