/*
 * Gives tests a database without running the program's start-up. The tables can be made on a
 * connection the test holds, or together with the indexes on a connection opened here. The
 * statement and query helpers open a connection for each call, so they see what is stored and not
 * what a screen keeps in memory.
 */
#include "support/TestDatabase.h"

#include "core/db/DBConnection.h"
#include "core/db/DatabaseSchema.h"

namespace tolvane::test {

// Stops at the first statement that fails; tables made before it stay. IF NOT EXISTS makes a
// second call harmless, but a table that already exists in an older form keeps its old columns.
bool createCurrentSchema(DBConnection& c)
{
    const char* const statements[] = {
        "CREATE TABLE IF NOT EXISTS 'EXERCISE' ('name' TEXT PRIMARY KEY, 'musclegroup' TEXT, 'primary_muscle' TEXT, "
        "'secondary_muscle' TEXT, 'icon' TEXT, 'image' TEXT, 'video' TEXT, 'description' TEXT, 'skill_level' TEXT, "
        "'id' TEXT)",
        "CREATE TABLE IF NOT EXISTS 'WORKOUT' ('workout_id' INTEGER PRIMARY KEY, 'workout_name' TEXT, "
        "'workout_exercise_name' TEXT, 'order_nr' TEXT, 'is_separator' TEXT, 'exercise_musclegroup' TEXT, "
        "'target_set_nr' TEXT, 'target_reps_nr' TEXT, 'exercise_id' TEXT, 'workout_description' TEXT, "
        "'last_weight' TEXT, 'last_reps' TEXT, 'last_note' TEXT, 'superset' TEXT)",
        "CREATE TABLE IF NOT EXISTS 'LOG' ('log_id' INTEGER PRIMARY KEY, 'exercise_name' TEXT, 'workout_name' TEXT, "
        "'set_nr' TEXT, 'weight' TEXT, 'reps' TEXT, 'notes' TEXT, 'date' TEXT, 'exercise_musclegroup' TEXT, "
        "'exercise_id' TEXT, 'superset' TEXT, 'workout_time' TEXT, 'calories' TEXT)",
        "CREATE TABLE IF NOT EXISTS 'TRACKER' ('tracker_id' INTEGER PRIMARY KEY,'date' TEXT, 'weight' TEXT, "
        "'height' TEXT, 'body_fat' TEXT, 'bmi' TEXT, 'lbm' TEXT, 'neck' TEXT, 'chest' TEXT, 'biceps_left' TEXT, "
        "'biceps_right' TEXT, 'waist' TEXT, 'hips' TEXT, 'tighs_left' TEXT, 'tighs_right' TEXT, 'calves_left' TEXT, "
        "'calves_right' TEXT)",
    };
    for (const char* sql : statements)
        if (!c.exec(QString::fromLatin1(sql)))
            return false;
    return true;
}

bool createCurrentDatabase()
{
    DBConnection c;
    {
        DBScope scope(c);
        if (!scope || !createCurrentSchema(c))
            return false;
    }
    // Runs after the block above has closed its scope, and only when all the tables were made.
    DatabaseSchema::createIndexes(c);
    return true;
}

bool execute(const QString& sql, const QVariantList& binds)
{
    DBConnection c;
    DBScope scope(c);
    return scope && c.exec(sql, binds);
}

QList<QStringList> tableRows(const QString& sql, const QVariantList& binds)
{
    DBConnection c;
    DBScope scope(c);
    // A failed query and one that finds nothing look the same here, so an empty result alone does
    // not prove that the query ran.
    return c.rows(sql, binds).value_or(QList<QStringList> {});
}

} // namespace tolvane::test
