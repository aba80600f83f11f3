/*
 * Writes the edited values of one stored set back to its row and reports whether such a row was
 * there. The id text must parse as a number before the database is opened, so the "logID" marker
 * of an unstored set ends as NoSuchSet.
 */
#include "logging/SetLogEditStore.h"

SetLogEditStore::Result SetLogEditStore::UpdateTableLogWithweightValueRepsValueNotesValueTimerValueCaloriesValue(
    const QString& logID, const QString& weight, const QString& reps, const QString& notes, const QString& time,
    const QString& calories)
{
    bool isNumber = false;
    const qint64 id = logID.toLongLong(&isNumber);
    if (!isNumber)
        return Result::NoSuchSet; // a set that was never stored has no row
    DBScope scope(m_connection);
    if (!scope)
        return Result::Failed;
    const bool ran = m_connection.exec(
        QStringLiteral("UPDATE LOG SET weight = ?, reps = ?, notes = ?, workout_time = ?, calories = ? WHERE log_id = ?"),
        {weight, reps, notes, time, calories, id});
    const int changed = ran ? m_connection.changes() : 0;
    if (!ran)
        return Result::Failed;
    return changed > 0 ? Result::Updated : Result::NoSuchSet;
}
