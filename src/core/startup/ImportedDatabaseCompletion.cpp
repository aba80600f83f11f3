/*
 * Takes one database file through the schema steps, the catalogue imports and the index creation,
 * then opens it again to check the result. The work falls into three stretches: a connection scope
 * that changes the tables, a parser with a connection of its own to the same path, and a second
 * scope that only reads. The order matters, since the imports write columns that the first stretch
 * adds. A check that fails ends the run and leaves its reason in error.
 */
#include "core/startup/ImportedDatabaseCompletion.h"

#include "core/db/DBBatch.h"
#include "core/db/DBConnection.h"
#include "core/db/DatabaseSchema.h"
#include "core/startup/DBversionChain.h"
#include "core/startup/WBCSVParser.h"

#include <QStringList>

namespace {

struct ExpectedColumns
{
    const char* table;
    QStringList columns;
};

// What the schema steps add to the first form of each table.
const ExpectedColumns kAdded[] = {
    {"EXERCISE", {"id"}},
    {"WORKOUT",
     {"exercise_musclegroup", "target_set_nr", "target_reps_nr", "exercise_id", "workout_description", "last_weight",
      "last_reps", "last_note", "superset"}},
    {"LOG", {"exercise_musclegroup", "exercise_id", "superset", "workout_time", "calories"}},
};

// These must be found by name in sqlite_master at the end; further indexes in the file do no harm.
// A name added here must also be made by DatabaseSchema::createIndexes, or no file completes.
const QStringList kIndexes {"log_date",     "log_exercise_workout_date", "workout_name",   "tracker_date",
                            "log_exercise_id_name", "workout_exercise_id_name", "exercise_by_id"};

// Stops at the first gap and names it as table and column, for example "LOG.calories"; missing is
// left as it was when nothing is lacking.
bool everyColumnThere(DBConnection& connection, QString* missing)
{
    for (const ExpectedColumns& expected : kAdded)
        for (const QString& column : expected.columns)
            if (!DatabaseSchema::hasColumn(connection, QLatin1String(expected.table), column)) {
                *missing = QStringLiteral("%1.%2").arg(QLatin1String(expected.table), column);
                return false;
            }
    return true;
}

} // namespace

bool ImportedDatabaseCompletion::complete(const QString& path, StartupHost& host, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    DBConnection connection(DBConnection::OpenReport::None, path);
    bool catalogueHadIds = false;
    {
        DBScope scope(connection);
        if (!scope)
            return fail(QStringLiteral("the file cannot be opened"));
        if (connection.firstText(QStringLiteral("PRAGMA journal_mode = DELETE")).value_or(QString())
                .compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            return fail(QStringLiteral("the file cannot be put in rollback-journal mode"));
        if (!DatabaseSchema::createTrackerTable(connection))
            return fail(QStringLiteral("TRACKER cannot be created"));
        // Both probes must come before the schema steps, after which the columns exist in either
        // case and no longer tell what the file brought.
        catalogueHadIds = DatabaseSchema::hasColumn(connection, QStringLiteral("EXERCISE"), QStringLiteral("id"));
        const bool hadCalories = DatabaseSchema::hasColumn(connection, QStringLiteral("LOG"), QStringLiteral("calories"));

        // The chain's own schema steps, on this file's connection.
        DBversionChain chain(connection, host);
        {
            DBBatch batch(connection, DBBatch::Mode::AllOrNothing);
            bool added = chain.alterTablesDBversion1(batch) && chain.alterTablesDBversion2(batch)
                && chain.alterTablesDBversion3(batch) && chain.alterTablesDBversion4(batch)
                && chain.alterTablesDBversion5(batch) && chain.alterTableLogAddCalories(batch);
            if (added && !hadCalories)
                added = chain.updateLogSetCalories(batch); // as the step that adds the column does
            if (!added || !batch.commit())
                return fail(QStringLiteral("a column could not be added: %1").arg(connection.lastError()));
        }
        QString missing;
        if (!everyColumnThere(connection, &missing))
            return fail(QStringLiteral("the column %1 could not be added").arg(missing));
    }

    // Exercises that came before catalogue ids carry "id" now, as after the step that added the
    // column; that step's import gives the built-in ones theirs.
    WBCSVParser parser(path);
    if (!catalogueHadIds)
        parser.insertBasicExercises();
    parser.insertProExercises();
    parser.insertProExercisesNew();
    DatabaseSchema::createIndexes(connection);

    DBScope scope(connection);
    if (!scope)
        return fail(QStringLiteral("the file cannot be opened again"));
    const auto indexes = connection.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
    if (!indexes)
        return fail(QStringLiteral("the indexes cannot be read"));
    QStringList names;
    for (const QStringList& row : *indexes)
        names << row.value(0);
    for (const QString& index : kIndexes)
        if (!names.contains(index))
            return fail(QStringLiteral("the index %1 could not be made").arg(index));
    // An answer that cannot be read is an empty optional, unequal to "ok", and so counts as a
    // failure.
    if (connection.firstText(QStringLiteral("PRAGMA quick_check")) != QStringLiteral("ok"))
        return fail(QStringLiteral("the completed file does not pass its check"));
    return true;
}
