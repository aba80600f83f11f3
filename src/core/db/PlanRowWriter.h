#pragma once

#include "core/db/ExerciseRecord.h"

#include <QString>

// What a generated plan needs of the content installer: its row writers on an open installation.
// Each is false when it wrote nothing (a failed statement ends the installation, and every later
// write does nothing). The installer implements it; a plan's layout writes through it, so that the
// layout needs nothing else of the installer.
class PlanRowWriter
{
public:
    virtual ~PlanRowWriter() = default;

    // EXERCISE's row of the record's id takes its name, muscles and description; the entries and
    // logged sets of that id take its name.
    virtual bool updateExerciseById(const ExerciseRecord& record) = 0;
    // The record's ten fields replace the EXERCISE row of its name, or are added.
    virtual bool insertOrReplaceExercise(const ExerciseRecord& record) = 0;
    // The workout's own row.
    virtual bool insertWorkoutHeader(const QString& workoutName, const QString& description, const QString& orderNumber) = 0;
    // A separator ("YES", "musclegroup", no targets, id "id") or an exercise entry ("NO").
    virtual bool insertWorkoutRow(const QString& workoutName, const QString& exerciseName, const QString& orderNumber,
                                  const QString& separator, const QString& muscleGroup, const QString& targetSets,
                                  const QString& targetReps, const QString& exerciseId, const QString& description) = 0;
};
