#include "core/db/WorkoutEntryRow.h"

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
    return QStringLiteral("%1 x %2").arg(targetSets, targetReps);
}
