#pragma once

#include "core/db/DBConnection.h"

#include <QString>

// The database work of the log edit sheet: one logged set's weight, repetitions, note, duration and
// calories, by its log id. Nothing else of the row changes.
class SetLogEditStore
{
public:
    enum class Result {
        Updated,
        NoSuchSet, // no row has that log id (deleted meanwhile): nothing changed
        Failed,    // the file could not be opened or the statement failed: nothing changed
    };

    SetLogEditStore() = default;
    SetLogEditStore(const SetLogEditStore&) = delete;
    SetLogEditStore& operator=(const SetLogEditStore&) = delete;

    Result UpdateTableLogWithweightValueRepsValueNotesValueTimerValueCaloriesValue(
        const QString& logID, const QString& weight, const QString& reps, const QString& notes, const QString& time,
        const QString& calories);

private:
    DBConnection m_connection;
};
