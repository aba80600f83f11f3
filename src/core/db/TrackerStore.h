#pragma once

#include "core/db/MeasurementColumn.h"
#include "core/db/TrackerEntryRow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DBConnection;

// Every statement on TRACKER, for whoever owns the connection (start-up, the Body Stats screen,
// the measurement list, the entry sheet). An entry is a row with its date and exactly one value
// column set; clearing an entry sets that column to NULL and leaves the row. "Newest" is the
// greatest date text, and among equal dates the entry written last. Each operation is one span of
// the owner's connection (nested in the owner's own span when it has one open) and says whether
// it did what it says. Column names come only from MeasurementColumn; values, dates and keys are
// bound parameters.
class TrackerStore
{
public:
    static const QString kNoEntry; // "-": a column without entries on the Body Stats screen

    explicit TrackerStore(DBConnection& connection);

    // The newest value of each of the fourteen columns, in allMeasurementColumns() order; kNoEntry
    // for a column without entries or one that could not be read.
    QStringList getLastDataFromTableTracker();
    // The newest value of one column; an empty optional inside when the column has no entries;
    // nothing when it could not be read.
    std::optional<std::optional<QString>> newestValue(MeasurementColumn column);
    // "lastWeight" := the newest weight, or "0" when there is none, written to storage at once.
    // False, and "lastWeight" kept, when the weights could not be read.
    bool getLastWeightFromTableTracker();
    // The column's entries, newest first; nothing when they could not be read.
    std::optional<QList<TrackerEntryRow>> getDataFromTableTracker(MeasurementColumn column);
    // Adds one entry (a new row, even when an equal one exists).
    bool insertEntryIntoTrackerWithDateWithDataForRow(const QString& date, const QString& value,
                                                      MeasurementColumn column);
    // Clears one entry: the column of the row with that key becomes NULL, the row's other columns
    // stay. A key that is no number is refused.
    bool deleteEntryFromTableTrackerWithIdAndEntryRow(const QString& trackerId, MeasurementColumn column);

private:
    DBConnection& m_connection;
};
