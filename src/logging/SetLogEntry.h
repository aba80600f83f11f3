#pragma once

#include <QString>
#include <QStringList>

// One logged set as the set-logging screen holds it. fields() gives the eleven texts in their
// fixed order: log id, exercise, workout, weight, repetitions, notes, date text, muscle group,
// exercise id, set duration, calories.
struct SetLogEntry
{
    static const QString kNewLogId;         // "logID": a set not yet stored
    static const QString kNoDuration;       // "00:00:00"
    static const QString kNoCaloriesStored; // "0": what a row without a calorie value reads as

    QString logId;
    QString exerciseName;
    QString workoutName;
    QString weight;      // a distance for "Cardio" exercises; may be empty
    QString reps;        // minutes for "Cardio" exercises
    QString notes;
    QString dateText;    // LocalWallClockDateText under which the set was first stored
    QString muscleGroup;
    QString exerciseId;
    QString duration;    // "HH:mm:ss"
    QString calories;    // whole kilocalories, or empty when there is no estimate

    QStringList fields() const;
    bool isStored() const { return logId != kNewLogId; }

    friend bool operator==(const SetLogEntry&, const SetLogEntry&) = default;
};
