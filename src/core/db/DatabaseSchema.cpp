#include "core/db/DatabaseSchema.h"

#include "core/db/DBBatch.h"
#include "core/db/DBConnection.h"

const QString DatabaseSchema::kOrderByOrderNr = QStringLiteral("CAST(order_nr AS DECIMAL(10,2))");

namespace {

const char* const kCreateExercise =
    "CREATE TABLE IF NOT EXISTS 'EXERCISE' ('name' TEXT PRIMARY KEY, 'musclegroup' TEXT, 'primary_muscle' TEXT, "
    "'secondary_muscle' TEXT, 'icon' TEXT, 'image' TEXT, 'video' TEXT, 'description' TEXT, 'skill_level' TEXT);";
const char* const kCreateWorkout =
    "CREATE TABLE IF NOT EXISTS 'WORKOUT' ('workout_id' INTEGER PRIMARY KEY, 'workout_name' TEXT , "
    "'workout_exercise_name' TEXT, 'order_nr' TEXT, 'is_separator' TEXT)";
const char* const kCreateLog =
    "CREATE TABLE IF NOT EXISTS 'LOG' ('log_id' INTEGER PRIMARY KEY,'exercise_name' TEXT, 'workout_name' TEXT, "
    "'set_nr' TEXT, 'weight' TEXT, 'reps' TEXT, 'notes' TEXT, 'date' TEXT);";
const char* const kCreateTracker =
    "CREATE TABLE IF NOT EXISTS 'TRACKER' ('tracker_id' INTEGER PRIMARY KEY,'date' TEXT, 'weight' TEXT, "
    "'height' TEXT, 'body_fat' TEXT, 'bmi' TEXT, 'lbm' TEXT, 'neck' TEXT, 'chest' TEXT, 'biceps_left' TEXT, "
    "'biceps_right' TEXT, 'waist' TEXT, 'hips' TEXT, 'tighs_left' TEXT, 'tighs_right' TEXT, 'calves_left' TEXT, "
    "'calves_right' TEXT);";

} // namespace

bool DatabaseSchema::createTables(DBConnection& connection, int columnsThroughStep)
{
    const QStringList names = tableNames();
    const char* const statements[] = {kCreateExercise, kCreateWorkout, kCreateLog, kCreateTracker};
    for (int i = 0; i < names.size(); ++i) {
        QString sql = QString::fromLatin1(statements[i]);
        // Each column where ALTER TABLE ... ADD would put it, so the stored text is the same too.
        const qsizetype close = sql.lastIndexOf(QLatin1Char(')'));
        QString added;
        for (const AddedColumn& column : addedColumns()) {
            if (column.step <= columnsThroughStep && names[i] == QLatin1String(column.table))
                added += QStringLiteral(", '%1' TEXT").arg(QLatin1String(column.column));
        }
        sql.insert(close, added);
        if (!connection.exec(sql))
            return false;
    }
    return true;
}

bool DatabaseSchema::createTrackerTable(DBConnection& connection)
{
    return connection.exec(QString::fromLatin1(kCreateTracker));
}

QStringList DatabaseSchema::tableNames()
{
    return {QStringLiteral("EXERCISE"), QStringLiteral("WORKOUT"), QStringLiteral("LOG"), QStringLiteral("TRACKER")};
}

std::optional<QStringList> DatabaseSchema::existingTables(DBConnection& connection)
{
    QStringList found;
    const QStringList names = tableNames();
    const bool ok = connection.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {},
                                     [&](const DBRow& row) {
                                         const QString name = row.text(0).toUpper();
                                         if (names.contains(name) && !found.contains(name))
                                             found << name;
                                     },
                                     DBFailure::Continue);
    if (!ok)
        return std::nullopt;
    return found;
}

const QList<DatabaseSchema::AddedColumn>& DatabaseSchema::addedColumns()
{
    static const QList<AddedColumn> columns {
        {1, "WORKOUT", "exercise_musclegroup", "musclegroup"},
        {1, "WORKOUT", "target_set_nr", "0"},
        {1, "WORKOUT", "target_reps_nr", "0"},
        {1, "LOG", "exercise_musclegroup", "musclegroup"},
        {2, "EXERCISE", "id", "id"},
        {2, "WORKOUT", "exercise_id", "id"},
        {2, "LOG", "exercise_id", "id"},
        {3, "WORKOUT", "workout_description", ""},
        {4, "WORKOUT", "last_weight", ""},
        {4, "WORKOUT", "last_reps", ""},
        {4, "WORKOUT", "last_note", ""},
        {4, "WORKOUT", "superset", "NO"},
        {4, "LOG", "superset", "NO"},
        {21, "LOG", "workout_time", nullptr},
        {25, "LOG", "calories", "0"},
    };
    return columns;
}

bool DatabaseSchema::addColumn(DBBatch& batch, const AddedColumn& added)
{
    const QString table = QLatin1String(added.table);
    const QString column = QLatin1String(added.column);
    if (batch.prepares(QStringLiteral("SELECT %1 FROM %2").arg(column, table)))
        return true;
    if (!batch.exec(QStringLiteral("ALTER TABLE %1 ADD '%2' TEXT").arg(table, column)))
        return false;
    return !added.fill
        || batch.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL").arg(table, column),
                      {QString::fromLatin1(added.fill)});
}

bool DatabaseSchema::addColumnsOfSteps(DBBatch& batch, int fromStep, int toStep)
{
    for (const AddedColumn& added : addedColumns()) {
        if (added.step >= fromStep && added.step <= toStep && !addColumn(batch, added))
            return false;
    }
    return true;
}

std::optional<int> DatabaseSchema::schemaVersion(DBConnection& connection)
{
    std::optional<int> version;
    if (!connection.query(QStringLiteral("PRAGMA user_version"), {},
                          [&](const DBRow& row) { version = int(row.integer(0)); }, DBFailure::Continue))
        return std::nullopt;
    return version.value_or(0);
}

bool DatabaseSchema::setSchemaVersion(DBBatch& batch, int version)
{
    // A pragma takes no bound parameter; the number is ours, never outside input.
    return batch.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

bool DatabaseSchema::addLogColumnIfMissing(DBConnection& connection, const QString& column)
{
    // Only the two columns that later steps may find already present are handled here.
    if (column != QLatin1String("workout_time") && column != QLatin1String("calories"))
        return false;
    if (connection.prepares(QStringLiteral("select %1 from log").arg(column)))
        return true;
    return connection.exec(QStringLiteral("ALTER TABLE LOG ADD '%1' TEXT").arg(column));
}

bool DatabaseSchema::hasColumn(DBConnection& connection, const QString& table, const QString& column)
{
    bool found = false;
    connection.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table},
                     [&](const DBRow& row) { found = found || row.text(0).compare(column, Qt::CaseInsensitive) == 0; },
                     DBFailure::Continue);
    return found;
}

void DatabaseSchema::createIndexes(DBConnection& connection)
{
    DBScope scope(connection);
    if (!scope)
        return;
    static const char* const kIndexes[] = {
        "CREATE INDEX IF NOT EXISTS 'log_date' ON 'LOG' ('date')",
        "CREATE INDEX IF NOT EXISTS 'log_exercise_workout_date' ON 'LOG' ('exercise_name', 'workout_name', 'date')",
        // The progress graph reads every set of one exercise in time order; with the workout in
        // between, the index above leaves it to sort them. This one holds what the graph reads as
        // well, so the read walks a few of its pages and never the table. Made here, with the other
        // indexes of every launch, an installation of any version gets it at its next start.
        "CREATE INDEX IF NOT EXISTS 'log_name_date' ON 'LOG' ('exercise_name', 'date', 'log_id', 'weight', "
        "'exercise_musclegroup', 'reps')",
        "CREATE INDEX IF NOT EXISTS 'workout_name' ON 'WORKOUT' ('workout_name')",
        "CREATE INDEX IF NOT EXISTS 'tracker_date' ON 'TRACKER' ('date')",
        // Renames by exercise id (re-localizing the catalogue, installing a plan) would otherwise scan
        // the whole log; with the name in the index, the rows that carry the name already are passed
        // over without reading them. They replace the indexes on the id alone.
        "DROP INDEX IF EXISTS 'log_exercise_id'",
        "DROP INDEX IF EXISTS 'workout_exercise_id'",
        "CREATE INDEX IF NOT EXISTS 'log_exercise_id_name' ON 'LOG' ('exercise_id', 'exercise_name')",
        "CREATE INDEX IF NOT EXISTS 'workout_exercise_id_name' ON 'WORKOUT' ('exercise_id', 'workout_exercise_name')",
        "CREATE INDEX IF NOT EXISTS 'exercise_by_id' ON 'EXERCISE' ('id')",
    };
    for (const char* sql : kIndexes)
        connection.exec(QString::fromLatin1(sql), {}, DBFailure::Continue);
}

QString DatabaseSchema::dayUpperBound(const QString& dayText)
{
    if (dayText.isEmpty())
        return dayText;
    QString upper = dayText;
    upper[upper.size() - 1] = QChar(upper.back().unicode() + 1);
    return upper;
}
