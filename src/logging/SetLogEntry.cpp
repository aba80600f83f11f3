/*
 * Holds the marker texts of a logged set and flattens one into a list whose positions are fixed.
 */
#include "logging/SetLogEntry.h"

const QString SetLogEntry::kNewLogId = QStringLiteral("logID");
const QString SetLogEntry::kNoDuration = QStringLiteral("00:00:00");
const QString SetLogEntry::kNoCaloriesStored = QStringLiteral("0");

QStringList SetLogEntry::fields() const
{
    return {logId, exerciseName, workoutName, weight, reps, notes, dateText, muscleGroup, exerciseId, duration, calories};
}
