#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DBBatch;
class DBConnection;

// The four tables of the database file and the column rules that the migration steps rely on.
class DatabaseSchema
{
public:
    // ORDER BY expression of the rows of a workout: order_nr compared as a decimal number.
    static const QString kOrderByOrderNr;

    // The four CREATE TABLE IF NOT EXISTS statements in the order EXERCISE, WORKOUT, LOG, TRACKER,
    // each by itself, on an open connection. False when one failed (that one closed the connection).
    // With a step, a table that is made has the columns the steps through it append, in their order
    // and as their ALTER TABLE would have left the table (a new file: the steps find them there,
    // and the schema is not rewritten once per column).
    static bool createTables(DBConnection& connection, int columnsThroughStep = 0);
    static bool createTrackerTable(DBConnection& connection);
    // The four table names in creation order, and those of them the database holds (nothing when
    // the database cannot be read).
    static QStringList tableNames();
    static std::optional<QStringList> existingTables(DBConnection& connection);

    // A column that a numbered start-up step appends, and the value the rows already there get.
    struct AddedColumn
    {
        int step;
        const char* table;
        const char* column;
        const char* fill; // nullptr: the rows keep NULL
    };
    // Every appended column in the order the steps append them.
    static const QList<AddedColumn>& addedColumns();
    // Appends the column unless it is there (a column that is there was added and filled in the same
    // transaction before); false when a statement failed.
    static bool addColumn(DBBatch& batch, const AddedColumn& column);
    // The columns appended by the steps from..to (inclusive), each unless it is there.
    static bool addColumnsOfSteps(DBBatch& batch, int fromStep, int toStep);

    // The version the database records of itself (PRAGMA user_version): 0 when it never recorded one,
    // nothing when it cannot be read.
    static std::optional<int> schemaVersion(DBConnection& connection);
    static bool setSchemaVersion(DBBatch& batch, int version);

    // LOG.workout_time and LOG.calories: probed with "select <column> from log", added only when
    // the probe cannot be prepared. True when the column is there afterwards.
    static bool addLogColumnIfMissing(DBConnection& connection, const QString& column);
    static bool hasColumn(DBConnection& connection, const QString& table, const QString& column);

    // The indexes that keep the screens from scanning the whole log. Opens and closes the
    // connection itself; a failure here skips that index and closes nothing else. The indexes on
    // exercise_id need that column: start-up creates them after its schema steps.
    static void createIndexes(DBConnection& connection);

    // A day's rows by a range on the date text: every date text the program writes begins with its
    // "yyyy-MM-dd", so [day, dayUpperBound(day)) holds exactly the texts that begin with the day.
    static QString dayUpperBound(const QString& dayText);
};
