#include "core/db/TrackerStore.h"

#include "core/db/DBConnection.h"
#include "core/db/DBTransaction.h"
#include "core/db/LocaleDecimal.h"

#include "platform/foundation/UserDefaults.h"

const QString TrackerStore::kNoEntry = QStringLiteral("-");

TrackerStore::TrackerStore(DBConnection& connection)
    : m_connection(connection)
{
}

std::optional<std::optional<QString>> TrackerStore::newestValue(MeasurementColumn column)
{
    DBScope scope(m_connection);
    if (!scope)
        return std::nullopt;
    // Served by the index on date (its entries end in the row id), newest first, no sort.
    std::optional<QString> newest;
    const bool ok = m_connection.query(
        QStringLiteral("SELECT %1 FROM TRACKER WHERE %1 IS NOT NULL ORDER BY date DESC, tracker_id DESC LIMIT 1")
            .arg(measurementColumnName(column)),
        {}, [&](const DBRow& row) { newest = row.text(0); }, DBFailure::Continue);
    if (!ok)
        return std::nullopt;
    return newest;
}

QStringList TrackerStore::getLastDataFromTableTracker()
{
    DBScope scope(m_connection);
    QStringList values;
    for (MeasurementColumn column : allMeasurementColumns()) {
        const std::optional<std::optional<QString>> newest = scope ? newestValue(column) : std::nullopt;
        values << (newest && *newest ? **newest : kNoEntry);
    }
    return values;
}

bool TrackerStore::getLastWeightFromTableTracker()
{
    const std::optional<std::optional<QString>> newest = newestValue(MeasurementColumn::Weight);
    if (!newest)
        return false;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setString(QStringLiteral("lastWeight"), newest->value_or(QStringLiteral("0")));
    defaults.synchronize();
    return true;
}

std::optional<QList<TrackerEntryRow>> TrackerStore::getDataFromTableTracker(MeasurementColumn column)
{
    DBScope scope(m_connection);
    if (!scope)
        return std::nullopt;
    QList<TrackerEntryRow> rows;
    const bool ok = m_connection.query(
        QStringLiteral("SELECT tracker_id, date, %1 FROM TRACKER WHERE %1 IS NOT NULL ORDER BY date DESC, tracker_id DESC")
            .arg(measurementColumnName(column)),
        {}, [&](const DBRow& row) { rows.append({row.text(0), row.text(1), row.text(2)}); });
    if (!ok)
        return std::nullopt;
    return rows;
}

bool TrackerStore::insertEntryIntoTrackerWithDateWithDataForRow(const QString& date, const QString& value,
                                                                 MeasurementColumn column)
{
    DBScope scope(m_connection);
    return scope
        && m_connection.exec(
            QStringLiteral("INSERT INTO TRACKER (date, %1) VALUES (?, ?)").arg(measurementColumnName(column)),
            {date, value});
}

bool TrackerStore::insertEntriesIntoTracker(const QList<TrackerEntryRow>& entries, MeasurementColumn column)
{
    if (entries.isEmpty())
        return true;
    DBScope scope(m_connection);
    if (!scope)
        return false;
    DBTransaction transaction(m_connection);
    if (!transaction.isActive())
        return false;
    const QString sql = QStringLiteral("INSERT INTO TRACKER (date, %1) VALUES (?, ?)").arg(measurementColumnName(column));
    for (const TrackerEntryRow& entry : entries) {
        if (!m_connection.exec(sql, {entry.date, entry.value}, DBFailure::Continue))
            return false; // the transaction rolls back
    }
    return transaction.commit();
}

qint64 TrackerStore::storedAnchor(const QString& anchorKey)
{
    return std::max<qint64>(0, platform::UserDefaults::standard().integerForKey(anchorKey));
}

bool TrackerStore::importHealthBatch(const QList<TrackerEntryRow>& entries, MeasurementColumn column,
                                     const QString& anchorKey, qint64 askedFrom, qint64 newAnchor)
{
    // Two appearances in quick succession ask from the same anchor; the second batch is the same samples.
    if (storedAnchor(anchorKey) != askedFrom)
        return false;
    if (!insertEntriesIntoTracker(entries, column))
        return false;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setInteger(anchorKey, newAnchor);
    defaults.synchronize();
    // The newest by date, not the last delivered: imports are not in date order with what is stored.
    if (column == MeasurementColumn::Weight && !entries.isEmpty())
        getLastWeightFromTableTracker();
    return true;
}

std::optional<double> TrackerStore::knownWeight()
{
    const std::optional<double> weight =
        LocaleDecimal::parse(platform::UserDefaults::standard().stringForKey(QStringLiteral("lastWeight")).trimmed());
    if (!weight || !(*weight > 0))
        return std::nullopt;
    return weight;
}

bool TrackerStore::deleteEntryFromTableTrackerWithIdAndEntryRow(const QString& trackerId, MeasurementColumn column)
{
    bool isNumber = false;
    const qint64 key = trackerId.toLongLong(&isNumber);
    if (!isNumber)
        return false;
    DBScope scope(m_connection);
    return scope
        && m_connection.exec(
            QStringLiteral("UPDATE TRACKER SET %1 = NULL WHERE tracker_id = ?").arg(measurementColumnName(column)),
            {key});
}
