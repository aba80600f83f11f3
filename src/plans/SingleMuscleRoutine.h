#pragma once

#include "plans/PlanDefinition.h"

#include <QList>
#include <QString>

// The frame of the single-muscle routines: one workout without separators, every exercise and
// entry in the routine's group, the entries in the order of the exercises. The name and description
// keys are the extra's id followed by "ExtraName" and "WorkoutDescription".
struct SingleMuscleRoutine
{
    struct Exercise
    {
        QString order;
        QString id;
        QString key;
        QString primary;
        QString secondary;
        QString targetSets;
        QString targetReps; // a format with one "%@" for the word of "Reps"
    };

    static PlanDefinition definition(const QString& extraId, const QString& consoleLine, const QString& group,
        const QList<Exercise>& exercises);
};
