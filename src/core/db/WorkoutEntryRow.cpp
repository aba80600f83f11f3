/*
 * Converts the texts of a workout row on demand into a numeric key, a display text for the targets
 * or the list of all twelve. nextOrderNumber() needs no row and asks the database instead.
 */
#include "core/db/WorkoutEntryRow.h"

#include "core/db/DBConnection.h"
#include "core/db/DatabaseSchema.h"

#include <algorithm>
#include <cmath>

const QString WorkoutEntryRow::kSeparatorIcon = QStringLiteral("separator icon");
const QString WorkoutEntryRow::kSeparatorId = QStringLiteral("id");
const QString WorkoutEntryRow::kBrokenIcon = QStringLiteral("791-warning-1");
const QString WorkoutEntryRow::kBrokenId = QStringLiteral("id_broken");

QStringList WorkoutEntryRow::texts() const
{
    return {workoutId,  name,       orderNr,    separatorFlag, muscleGroup, targetSets,
            targetReps, icon,       exerciseId, lastWeight,    lastReps,    lastNote};
}

std::optional<qint64> WorkoutEntryRow::key() const
{
    bool ok = false;
    const qint64 value = workoutId.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString WorkoutEntryRow::targetsText() const
{
    if (targetSets.isEmpty() || targetReps.isEmpty())
        return targetSets + targetReps;
    // Both texts go in with one arg() call, so a "%2" inside the first is not taken for a
    // placeholder.
    return QStringLiteral("%1 x %2").arg(targetSets, targetReps);
}

std::optional<qint64> WorkoutEntryRow::nextOrderNumber(DBConnection& c, const QString& workoutName)
{
    const auto largest = c.firstText(QStringLiteral("SELECT MAX(%1) FROM WORKOUT "
                                                    "WHERE workout_name = ? AND workout_exercise_name IS NOT NULL")
                                         .arg(DatabaseSchema::kOrderByOrderNr),
                                     {workoutName});
    // Passed on as nothing, so that the caller can tell it from the 0 of an empty workout.
    if (!largest)
        return std::nullopt;
    if (largest->isEmpty())
        return 0; // no rows yet
    // Whole numbers as the program writes them; a fraction or a huge number from elsewhere still
    // yields a number above it that fits.
    constexpr double kLimit = 9.0e15;
    // The limit lies below 2^53, where a double still holds whole numbers exactly, and a clamped
    // value fits qint64 with one added. "7" gives 8; "2.5" is floored to 2 and gives 3; "abc"
    // reads as 0 and gives 1.
    const double value = std::clamp(largest->toDouble(), -kLimit, kLimit);
    return qint64(std::floor(value)) + 1;
}
