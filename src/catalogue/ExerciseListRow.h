#pragma once

#include <QString>
#include <QStringList>

// One listed exercise; texts() gives its six texts in the order of the list query's columns:
// name, musclegroup, icon, id, primary_muscle, secondary_muscle.
struct ExerciseListRow
{
    QString name;
    QString musclegroup;
    QString icon;
    QString exerciseID;
    QString primaryMuscle;
    QString secondaryMuscle;

    QStringList texts() const;

    friend bool operator==(const ExerciseListRow&, const ExerciseListRow&) = default;
};

// The list shows its exercises as they were read.
using Exercise = ExerciseListRow;
