#pragma once

#include <QString>

#include <optional>

// One logged set as the day log holds it.
struct DayLogLine
{
    QString exerciseName;
    QString notes;
    QString setLine;      // "#2: 80 Kg x 10 reps."
    QString workoutName;
    QString muscleGroup;
    QString exerciseId;
    QString dateText;     // as stored (a LocalWallClockDateText, unless imported otherwise)
    QString durationText; // "" without a duration
    QString energyText;   // "" without an energy
    // What the set adds to the totals: nothing for a missing, zero or unreadable text.
    std::optional<qint64> seconds;
    std::optional<double> energy; // in the display unit
};
