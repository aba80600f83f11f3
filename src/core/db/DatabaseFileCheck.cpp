/*
 * Judges a database file in steps that stop at the first problem: header bytes, integrity,
 * required tables and columns, triggers, and finally two counts. The SQL steps all go through
 * ReadOnlyFile::firstColumn(), which turns a statement's result into a list of texts. A result
 * starts as NotADatabase and becomes None only after the last step, so an early return cannot pass
 * for success. The schema is read only once the integrity check has answered "ok".
 */
#include "core/db/DatabaseFileCheck.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <functional>

namespace {

// A minimum, not an exact match: further columns or tables in the file are accepted.
struct RequiredTable
{
    const char* name;
    QStringList columns;
};

// The first form of the three tables the program cannot do without.
const RequiredTable kRequired[] = {
    {"EXERCISE",
     {"name", "musclegroup", "primary_muscle", "secondary_muscle", "icon", "image", "video", "description",
      "skill_level"}},
    {"WORKOUT", {"workout_id", "workout_name", "workout_exercise_name", "order_nr", "is_separator"}},
    {"LOG", {"log_id", "exercise_name", "workout_name", "set_nr", "weight", "reps", "notes", "date"}},
};

class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString& path)
    {
        const QByteArray utf8 = path.toUtf8();
        if (sqlite3_open_v2(utf8.constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // The text belongs to the handle, so it is copied before the close; a null handle
            // means SQLite could not allocate one.
            m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("cannot open");
            sqlite3_close_v2(m_db);
            m_db = nullptr;
        }
    }
    ~ReadOnlyFile() { sqlite3_close_v2(m_db); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    QString error() const { return m_error; }

    // Every row's first column as text; false when the statement failed.
    bool firstColumn(const char* sql, const QString& bind, QStringList* out)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_finalize(statement);
            return false;
        }
        const QByteArray utf8 = bind.toUtf8();
        // A null `bind` stands for a statement without a parameter; an empty text that is not null
        // would still be bound. SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
        if (!bind.isNull())
            sqlite3_bind_text(statement, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        // Any code other than SQLITE_ROW ends the loop, and only SQLITE_DONE means that the rows
        // are complete. After a failure midway `out` still holds the rows read so far.
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            *out << (text ? QString::fromUtf8(text) : QString());
        }
        if (rc != SQLITE_DONE)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

// SQLite ignores case in table and column names, so a table created as "Log" has to satisfy "LOG".
bool containsName(const QStringList& names, const QString& wanted)
{
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool DatabaseFileCheck::hasSQLiteHeader(const QByteArray& bytes)
{
    // The explicit length keeps the closing zero byte, which belongs to the header: 15 characters
    // and the zero make 16. A shorter file cannot match.
    static const QByteArray header("SQLite format 3\0", 16);
    return bytes.startsWith(header);
}

DatabaseFileCheck::Result DatabaseFileCheck::check(const QString& path)
{
    Result result;
    {
        // Looked at before SQLite is involved, because SQLite opens an empty file as a valid empty
        // database. The block closes this file before SQLite opens it.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !hasSQLiteHeader(file.read(16))) {
            result.detail = QStringLiteral("no SQLite header");
            return result;
        }
    }
    ReadOnlyFile db(path);
    const auto damaged = [&](const QString& detail) {
        result.problem = Problem::Damaged;
        result.detail = detail;
        return result;
    };
    if (!db.isOpen())
        return damaged(db.error());

    QStringList integrity;
    if (!db.firstColumn("PRAGMA integrity_check", QString(), &integrity))
        return damaged(db.error());
    // Anything but exactly one "ok" row is damage. The check can list many problems; the first
    // three, joined by "; ", make the detail.
    if (integrity != QStringList {QStringLiteral("ok")})
        return damaged(integrity.mid(0, 3).join(QStringLiteral("; ")));

    QStringList tables;
    if (!db.firstColumn("SELECT name FROM sqlite_master WHERE type = 'table'", QString(), &tables))
        return damaged(db.error());
    for (const RequiredTable& table : kRequired) {
        const QString name = QLatin1String(table.name);
        if (!containsName(tables, name)) {
            result.problem = Problem::MissingTable;
            result.detail = name;
            return result;
        }
        QStringList columns;
        if (!db.firstColumn("SELECT name FROM pragma_table_info(?)", name, &columns))
            return damaged(db.error());
        for (const QString& column : table.columns)
            if (!containsName(columns, column)) {
                result.problem = Problem::MissingColumn;
                result.detail = name + QLatin1Char('.') + column;
                return result;
            }
    }
    result.hasTracker = containsName(tables, QStringLiteral("TRACKER"));

    QStringList triggers;
    if (!db.firstColumn("SELECT name FROM sqlite_master WHERE type = 'trigger'", QString(), &triggers))
        return damaged(db.error());
    if (!triggers.isEmpty()) {
        result.problem = Problem::HasTriggers;
        result.detail = QStringLiteral("%1 triggers").arg(triggers.size());
        return result;
    }

    QStringList workouts;
    QStringList sets;
    if (!db.firstColumn("SELECT COUNT(DISTINCT workout_name) FROM WORKOUT", QString(), &workouts)
        || !db.firstColumn("SELECT COUNT(*) FROM LOG", QString(), &sets))
        return damaged(db.error());
    // A COUNT query gives one row, so the first value is there. WORKOUT rows named Push, Push and
    // Pull count as 2 workouts.
    result.workouts = workouts.value(0).toLongLong();
    result.sets = sets.value(0).toLongLong();
    result.problem = Problem::None;
    return result;
}
