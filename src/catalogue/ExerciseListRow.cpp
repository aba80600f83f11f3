/*
 * Flattens one exercise row into a list of six texts.
 */
#include "catalogue/ExerciseListRow.h"

QStringList ExerciseListRow::texts() const
{
    return {name, musclegroup, icon, exerciseID, primaryMuscle, secondaryMuscle};
}
