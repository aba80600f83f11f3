#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class DBConnection;

// One exercise entry or separator of a workout as the workout screens read it. texts() gives the
// twelve texts in the order of the rows query: workout_id, name, order number, separator flag,
// muscle group, target sets, target repetitions, icon, exercise id, last weight, last
// repetitions, last note.
struct WorkoutEntryRow
{
    static const QString kSeparatorIcon; // "separator icon"
    static const QString kSeparatorId;   // "id"
    static const QString kBrokenIcon;    // "791-warning-1": the entry's exercise is missing
    static const QString kBrokenId;      // "id_broken"

    QString workoutId;
    QString name;          // the exercise of an entry, the title of a separator
    QString orderNr;
    QString separatorFlag; // "YES" for a separator, "NO" for an entry
    QString muscleGroup;   // "musclegroup" on separators
    QString targetSets;
    QString targetReps;
    QString icon;
    QString exerciseId;
    QString lastWeight;
    QString lastReps;
    QString lastNote;

    QStringList texts() const;

    bool isSeparator() const { return separatorFlag == QLatin1String("YES"); }
    bool isEntry() const { return separatorFlag == QLatin1String("NO"); }
    bool isBroken() const { return isEntry() && icon == kBrokenIcon; }
    // The row's workout_id; nothing when the text is not a number.
    std::optional<qint64> key() const;
    // The targets as an entry shows them: "3 x 12", the one of the two that is given, or empty.
    QString targetsText() const;

    // The order number for a row added to the workout: one more than the largest order number of
    // its entries and separators, compared as numbers; 0 for a workout without rows. The
    // workout's own row is left out, as its number places the workout in the list.
    static std::optional<qint64> nextOrderNumber(DBConnection& openConnection, const QString& workoutName);

    friend bool operator==(const WorkoutEntryRow&, const WorkoutEntryRow&) = default;
};
