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
    // Adds the entries of one column (date, value) in one transaction: all of them, or none when
    // one cannot be written or the commit fails.
    bool insertEntriesIntoTracker(const QList<TrackerEntryRow>& entries, MeasurementColumn column);
    // Takes over one health-store query's batch for a column: when the anchor under anchorKey is
    // still the one the query started from (below 1 counts as 0), the entries in one transaction,
    // then the query's new anchor, then for weights "lastWeight" from the newest stored weight.
    // False, with nothing stored and the anchor kept, when the batch failed or another import
    // took these samples first.
    bool importHealthBatch(const QList<TrackerEntryRow>& entries, MeasurementColumn column, const QString& anchorKey,
                           qint64 askedFrom, qint64 newAnchor);
    static qint64 storedAnchor(const QString& anchorKey);
    // Adds one entry (a new row, even when an equal one exists).
    bool insertEntryIntoTrackerWithDateWithDataForRow(const QString& date, const QString& value,
                                                      MeasurementColumn column);
    // Clears one entry: the column of the row with that key becomes NULL, the row's other columns
    // stay. A key that is no number is refused.
    bool deleteEntryFromTableTrackerWithIdAndEntryRow(const QString& trackerId, MeasurementColumn column);

    // The body weight that "lastWeight" holds, when it is one: a number above 0 (with either
    // separator). Empty, "0", "0,0", a negative number or no number at all is no known weight.
    static std::optional<double> knownWeight();

private:
    DBConnection& m_connection;
};
