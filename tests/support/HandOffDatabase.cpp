/*
 * Builds a database file in an older table layout, returns its bytes and packs such bytes into an
 * import URL. The options decide which tables, rows and trigger the file gets, and the bytes are
 * read only after the connection has gone out of scope.
 */
#include "support/HandOffDatabase.h"

#include "core/db/DBConnection.h"

#include "platform/foundation/Base64Url.h"

#include <QFile>

namespace tolvane::test {

QByteArray writeOlderDatabase(const QString& path, const OlderDatabase& older)
{
    // A file left from an earlier call would make the CREATE TABLE statements fail.
    QFile::remove(path);
    {
        DBConnection c(DBConnection::OpenReport::None, path);
        DBScope scope(c);
        QStringList statements {
            "CREATE TABLE EXERCISE (name TEXT PRIMARY KEY, musclegroup TEXT, primary_muscle TEXT, secondary_muscle "
            "TEXT, icon TEXT, image TEXT, video TEXT, description TEXT, skill_level TEXT)",
            "CREATE TABLE WORKOUT (workout_id INTEGER PRIMARY KEY, workout_name TEXT, workout_exercise_name TEXT, "
            "order_nr TEXT, is_separator TEXT, exercise_musclegroup TEXT, target_set_nr TEXT, target_reps_nr TEXT)",
            "INSERT INTO EXERCISE (name, musclegroup) VALUES ('My Own Lift', 'Legs')",
        };
        if (older.withLog)
            statements << (older.logWithDate ? QStringLiteral("CREATE TABLE LOG (log_id INTEGER PRIMARY KEY, exercise_name "
                                                             "TEXT, workout_name TEXT, set_nr TEXT, weight TEXT, reps "
                                                             "TEXT, notes TEXT, date TEXT, exercise_musclegroup TEXT)")
                                            : QStringLiteral("CREATE TABLE LOG (log_id INTEGER PRIMARY KEY, exercise_name "
                                                             "TEXT, workout_name TEXT, set_nr TEXT, weight TEXT, reps "
                                                             "TEXT, notes TEXT)"));
        if (older.withTracker)
            statements << "CREATE TABLE TRACKER (tracker_id INTEGER PRIMARY KEY, date TEXT, weight TEXT, body_fat TEXT)";
        // A failed statement or scope gives an empty array, which a caller can tell from a written
        // database.
        for (const QString& sql : statements)
            if (!scope || !c.exec(sql))
                return {};
        for (int w = 0; w < older.workouts; ++w) {
            // The workout's own row, then one entry.
            c.exec("INSERT INTO WORKOUT (workout_name, order_nr) VALUES (?, ?)",
                   {QStringLiteral("Old Workout %1").arg(w + 1), QString::number(w)});
            c.exec("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator) VALUES (?, "
                   "'My Own Lift', '1', 'NO')",
                   {QStringLiteral("Old Workout %1").arg(w + 1)});
        }
        for (int s = 0; older.withLog && s < older.sets; ++s) {
            // Sets go round the workouts: with two, sets 0, 1 and 2 land in workouts 1, 2 and 1.
            // qMax prevents a division by zero when there are none.
            const QString workout = QStringLiteral("Old Workout %1").arg(s % qMax(1, older.workouts) + 1);
            // Five sets share a day. Set 7 gets set_nr " 3", weight 47 and the date 2019-01-02; up
            // to 155 sets stay within January.
            if (older.logWithDate)
                c.exec("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date) VALUES "
                       "('My Own Lift', ?, ?, ?, '8', 'old', ?)",
                       {workout, QStringLiteral(" %1").arg(s % 5 + 1), QString::number(40 + s),
                        QStringLiteral("2019-01-%1 10:00:00 +0000").arg(s / 5 + 1, 2, 10, QLatin1Char('0'))});
            else
                c.exec("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes) VALUES "
                       "('My Own Lift', ?, ' 1', '40', '8', 'old')",
                       {workout});
        }
        // Created after the sets are inserted, since it empties LOG on each insert. The file keeps
        // its rows until someone adds another.
        if (older.withTrigger && older.withLog)
            c.exec("CREATE TRIGGER wipe AFTER INSERT ON LOG BEGIN DELETE FROM LOG; END");
        // Each entry is "date|weight", split at the first bar, and needs the TRACKER table from
        // withTracker.
        for (const QString& entry : older.trackerWeights)
            c.exec("INSERT INTO TRACKER (date, weight) VALUES (?, ?)", {entry.section('|', 0, 0), entry.section('|', 1)});
    }
    return fileBytes(path);
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The URL-safe Base64 alphabet lets the bytes stand in the query without percent escapes, and
// being plain ASCII it passes through fromLatin1 unchanged.
QString handOffURL(const QByteArray& bytes)
{
    return QStringLiteral("tolvanepro://localhost/importDatabase?") + QString::fromLatin1(platform::Base64Url::encode(bytes));
}

} // namespace tolvane::test
