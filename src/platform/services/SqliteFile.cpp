/*
 * Wraps one SQLite connection: open creates or opens the file and runs its schema, then exec runs
 * single statements and query hands over rows. Both go through prepare, which binds the values,
 * and both finalize the statement themselves. Failures come back as false, with the details in
 * lastError while the file is open.
 */
#include "platform/services/SqliteFile.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

namespace platform {

SqliteFile::~SqliteFile() { close(); }

bool SqliteFile::open(const QString& path, const QStringList& schema)
{
    close();
    const QByteArray file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must still be closed.
        close();
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3_busy_timeout(m_db, 2000); // a second instance of the program may hold the file briefly
    m_path = path;
    if (schema.isEmpty())
        return true;
    // One transaction: a new file's tables and indexes cost one commit, not one each, and a
    // failure leaves none of them half made.
    bool ok = exec("BEGIN IMMEDIATE");
    // The schema runs at every open, so its statements must accept a file that already has them,
    // as CREATE TABLE IF NOT EXISTS does. The first failure stops the loop.
    for (qsizetype i = 0; ok && i < schema.size(); ++i)
        ok = exec(schema[i].toUtf8().constData());
    if (ok)
        ok = exec("COMMIT");
    if (!ok) {
        // After some errors SQLite has already rolled back, and a failed BEGIN opened nothing;
        // autocommit is then on and there is nothing to undo.
        if (!sqlite3_get_autocommit(m_db))
            exec("ROLLBACK");
        close();
    }
    return ok;
}

void SqliteFile::close()
{
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
    m_path.clear();
}

QString SqliteFile::lastError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("the file is not open");
}

// Returns null on failure; otherwise the caller owns the statement and must finalize it, since
// sqlite3_close refuses while one is left.
sqlite3_stmt* SqliteFile::prepare(const char* sql, const QVariantList& values)
{
    if (!m_db)
        return nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return nullptr;
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        // SQLite numbers parameters from 1, so values[0] fills the first placeholder.
        const int index = i + 1;
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            sqlite3_bind_null(statement, index);
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(statement, index, v.toDouble());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            sqlite3_bind_int64(statement, index, v.toLongLong());
            break;
        default: {
            const QByteArray text = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is gone
            // before the statement runs.
            sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }
    return statement;
}

bool SqliteFile::exec(const char* sql, const QVariantList& values)
{
    sqlite3_stmt* statement = prepare(sql, values);
    if (!statement)
        return false;
    const int rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    // A single step is taken, so a statement that yields rows also counts as success, but its rows
    // are dropped.
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqliteFile::query(const char* sql, const QVariantList& values,
                       const std::function<void(const QVariantList&)>& row)
{
    sqlite3_stmt* statement = prepare(sql, values);
    if (!statement)
        return false;
    int rc;
    // The loop also ends on an error, so a caller may have received some rows and still get false.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QVariantList columns;
        const int count = sqlite3_column_count(statement);
        for (int c = 0; c < count; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_NULL:
                columns << QVariant();
                break;
            case SQLITE_INTEGER:
                columns << QVariant(qint64(sqlite3_column_int64(statement, c)));
                break;
            case SQLITE_FLOAT:
                columns << QVariant(sqlite3_column_double(statement, c));
                break;
            // Text and blobs both arrive as strings decoded from UTF-8.
            default:
                columns << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                                      sqlite3_column_bytes(statement, c)));
            }
        }
        // The statement is still open during this call, so the callback must not close the file.
        row(columns);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

// Zero when the file is not open.
qint64 SqliteFile::lastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }
int SqliteFile::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

} // namespace platform
