/*
 * Wraps one SQLite handle in nested spans: openDB() takes the shared DatabaseLock and counts a
 * level, closeDB() gives one back and closes the handle at the outermost. In exec(), statements
 * with binds reuse prepared statements kept with the handle; the others, and those of query(), are
 * prepared and finalized per call. SQLite's statement errors meet in fail(), which records and
 * logs them and, under CloseAndStop, closes the handle while the lock stays held. Later statements
 * then return false until openDB() opens a new handle.
 */
#include "core/db/DBConnection.h"

#include "core/db/DatabaseLock.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <sqlite3.h>

using platform::ConsoleLog;
using platform::FileLocations;

const QString DBConnection::kFileName = QStringLiteral("database.sql");
const QString DBConnection::kGroupContainer = QStringLiteral("group.apple.watch");

namespace {

// Test hooks shared by all connections; the mutex covers both functions.
struct Hooks
{
    QMutex mutex;
    DBConnection::StatementHook statement;
    std::function<bool()> open;
};

Hooks& hooks()
{
    static Hooks* h = new Hooks;
    return *h;
}

bool statementAllowed(const QString& sql)
{
    // The hook is copied out and called after the mutex is free, so it may itself set hooks or run
    // statements without a deadlock.
    DBConnection::StatementHook hook;
    {
        Hooks& h = hooks();
        QMutexLocker lock(&h.mutex);
        hook = h.statement;
    }
    return !hook || hook(sql);
}

// Whether a statement may run: the handle is open and the test hook lets it through.
bool mayRun(sqlite3* db, const QString& sql, QString& lastError, int& lastErrorCode)
{
    if (!db) {
        lastError = QStringLiteral("connection closed");
        return false;
    }
    if (!statementAllowed(sql)) {
        lastError = QStringLiteral("failed by test hook");
        lastErrorCode = SQLITE_ERROR;
        ConsoleLog::log(QStringLiteral("Statement failed: %1 (%2)").arg(sql.left(200), lastError));
        return false;
    }
    return true;
}

// SQLite numbers parameters from 1, hence i + 1. More binds than placeholders fail with a range
// error; fewer leave the rest NULL and still succeed.
bool bindAll(sqlite3_stmt* statement, const QVariantList& binds)
{
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant& v = binds[i];
        int rc;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(statement, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Long:
                rc = sqlite3_bind_int64(statement, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(statement, i + 1, v.toDouble());
                break;
            // Types not listed above are bound as text, so a bool arrives as "true" or "false".
            default: {
                const QByteArray utf8 = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone before the
                // statement is stepped.
                rc = sqlite3_bind_text(statement, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

} // namespace

int DBRow::columnCount() const { return sqlite3_column_count(m_statement); }

QString DBRow::text(int column) const
{
    // The text is fetched before its byte count: the fetch may convert the value to UTF-8, and the
    // count must be that of the converted text.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (!bytes)
        return QString(""); // NULL reads as an empty text, never a null one
    return QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement, column));
}

// The view points into SQLite's memory and is valid only until the next step or a conversion of
// the column; copy what must last.
QByteArrayView DBRow::utf8(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return bytes ? QByteArrayView(bytes, sqlite3_column_bytes(m_statement, column)) : QByteArrayView();
}

qint64 DBRow::integer(int column) const { return sqlite3_column_int64(m_statement, column); }

bool DBRow::isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

QStringList DBRow::texts() const
{
    QStringList out;
    const int n = columnCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << text(i);
    return out;
}

DBConnection::DBConnection(OpenReport report)
    : m_report(report)
{
}

DBConnection::DBConnection(OpenReport report, const QString& fixedPath)
    : m_report(report)
    , m_fixedPath(fixedPath)
{
}

DBConnection::~DBConnection()
{
    // An owner that goes away inside a span gives back what it holds.
    closeHandle();
    DatabaseLock& lock = DatabaseLock::instance();
    if (lock.heldByCurrentThread()) {
        for (; m_depth > 0; --m_depth)
            lock.release();
    }
}

QString DBConnection::filePath()
{
    // The group container wins only when the database file already exists there; otherwise the
    // documents path is returned, whether or not a file is there yet.
    if (const auto group = FileLocations::groupContainer(kGroupContainer)) {
        const QString candidate = QDir(*group).filePath(kFileName);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QDir(FileLocations::documentsDirectory()).filePath(kFileName);
}

// Lock and depth are taken before anything can fail and are kept when opening fails, so every call
// needs its closeDB(), even after false.
bool DBConnection::openDB()
{
    DatabaseLock::instance().acquire();
    ++m_depth;
    if (m_db)
        return true;
    std::function<bool()> openHook;
    {
        Hooks& h = hooks();
        QMutexLocker lock(&h.mutex);
        openHook = h.open;
    }
    const bool allowed = !openHook || openHook();
    const QString file = m_fixedPath.isEmpty() ? filePath() : m_fixedPath;
    const QByteArray path = file.toUtf8();
    int rc = SQLITE_CANTOPEN;
    // A directory, a FIFO or a device in the file's place is never opened (a FIFO would block).
    const QFileInfo info(file);
    const bool usable = !info.exists() || info.isFile();
    if (allowed && usable)
        rc = sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs); // another instance's write waits, it does not fail
    if (rc != SQLITE_OK) {
        m_lastErrorCode = rc;
        m_lastError = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                           : (usable ? QStringLiteral("cannot open") : QStringLiteral("not a regular file"));
        // SQLite usually hands back a handle even when opening fails; it must be closed, and only
        // after its message has been read.
        if (m_db)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
        if (m_report == OpenReport::DatabaseFailedToOpen)
            ConsoleLog::log(QStringLiteral("Database failed to open."));
        return false;
    }
    return true;
}

void DBConnection::closeDB()
{
    DatabaseLock& lock = DatabaseLock::instance();
    // The span's depth and handle belong to the thread that holds the lock: a close from any
    // other thread must not even read them while the holder changes them.
    if (!lock.heldByCurrentThread() || m_depth == 0)
        return;
    // After two opens, the first close takes the depth from 2 to 1 and keeps the handle; the
    // second reaches 0 and closes it. Each gives back one lock level.
    if (--m_depth == 0)
        closeHandle();
    lock.release();
}

// Depth and lock are left alone, so the owner still has to balance its openDB() with closeDB().
void DBConnection::failClose() { closeHandle(); }

void DBConnection::closeHandle()
{
    // Kept statements belong to this handle and go first; otherwise sqlite3_close_v2 would keep
    // the connection alive behind them.
    for (const KeptStatement& kept : std::as_const(m_kept))
        sqlite3_finalize(kept.statement);
    m_kept.clear();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void DBConnection::fail(const QString& sql, DBFailure onFailure)
{
    if (m_db) {
        m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
        m_lastErrorCode = sqlite3_errcode(m_db);
    }
    ConsoleLog::log(QStringLiteral("Statement failed: %1 (%2)").arg(sql.left(200), m_lastError));
    if (onFailure == DBFailure::CloseAndStop)
        failClose();
}

sqlite3_stmt* DBConnection::prepare(const QString& sql, const QVariantList& binds, DBFailure onFailure)
{
    if (!mayRun(m_db, sql, m_lastError, m_lastErrorCode)) {
        if (onFailure == DBFailure::CloseAndStop)
            failClose();
        return nullptr;
    }
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        fail(sql, onFailure);
        return nullptr;
    }
    if (!bindAll(statement, binds)) {
        sqlite3_finalize(statement);
        fail(sql, onFailure);
        return nullptr;
    }
    return statement;
}

// The returned statement stays owned by m_kept: the caller resets it and must not finalize it.
// Lookup is by exact SQL text, so only the binds may differ between uses.
sqlite3_stmt* DBConnection::preparedOnce(const QString& sql, const QVariantList& binds, DBFailure onFailure)
{
    if (!mayRun(m_db, sql, m_lastError, m_lastErrorCode)) {
        if (onFailure == DBFailure::CloseAndStop)
            failClose();
        return nullptr;
    }
    sqlite3_stmt* statement = nullptr;
    for (const KeptStatement& kept : std::as_const(m_kept)) {
        if (kept.sql == sql) {
            statement = kept.statement;
            break;
        }
    }
    if (!statement) {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            fail(sql, onFailure);
            return nullptr;
        }
        // A full list gives up the statement added first, however recently it was used.
        if (m_kept.size() == kKeptStatements)
            sqlite3_finalize(m_kept.takeFirst().statement);
        m_kept.append({sql, statement});
    }
    // A reset does not clear bindings; without this call a shorter bind list would inherit values
    // from the previous run.
    sqlite3_clear_bindings(statement);
    if (!bindAll(statement, binds)) {
        fail(sql, onFailure);
        return nullptr;
    }
    return statement;
}

bool DBConnection::exec(const QString& sql, const QVariantList& binds, DBFailure onFailure)
{
    const bool kept = !binds.isEmpty();
    sqlite3_stmt* statement = kept ? preparedOnce(sql, binds, onFailure) : prepare(sql, binds, onFailure);
    if (!statement)
        return false;
    int rc;
    // Rows that the statement yields are stepped over and dropped, because it has to reach
    // SQLITE_DONE to count as successful.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (!kept) {
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE)
            fail(sql, onFailure);
    } else {
        if (rc != SQLITE_DONE)
            fail(sql, onFailure); // reads the error before the reset; may close the handle
        // fail() may have closed the handle and finalized the kept statements, so this pointer is
        // usable only while m_db is set.
        if (m_db)
            sqlite3_reset(statement); // holds no lock until its next use
    }
    return rc == SQLITE_DONE;
}

bool DBConnection::query(const QString& sql, const QVariantList& binds, const std::function<void(const DBRow&)>& onRow,
                         DBFailure onFailure)
{
    sqlite3_stmt* statement = prepare(sql, binds, onFailure);
    if (!statement)
        return false;
    int rc;
    // This one object reads whichever row the statement stands on, so onRow must copy out what it
    // wants to keep.
    const DBRow row(statement);
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        onRow(row);
    sqlite3_finalize(statement);
    // onRow may have seen some rows before the error, so false means an incomplete set; rows()
    // discards what it gathered.
    if (rc != SQLITE_DONE) {
        fail(sql, onFailure);
        return false;
    }
    return true;
}

std::optional<QList<QStringList>> DBConnection::rows(const QString& sql, const QVariantList& binds, DBFailure onFailure)
{
    QList<QStringList> result;
    if (!query(sql, binds, [&](const DBRow& row) { result << row.texts(); }, onFailure))
        return std::nullopt;
    return result;
}

std::optional<QString> DBConnection::firstText(const QString& sql, const QVariantList& binds, DBFailure onFailure)
{
    std::optional<QString> value;
    const bool ok = query(sql, binds, [&](const DBRow& row) {
        // Later rows are read but ignored. No row and a failed query both give nullopt, while a
        // NULL in the first row gives an empty text.
        if (!value)
            value = row.text(0);
    }, onFailure);
    return ok ? value : std::nullopt;
}

// A refused statement leaves the last error unchanged, logs nothing here and keeps the handle
// open, unlike a failure in exec().
bool DBConnection::prepares(const QString& sql)
{
    if (!m_db || !statementAllowed(sql))
        return false;
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const bool ok = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &statement, nullptr) == SQLITE_OK;
    sqlite3_finalize(statement);
    return ok;
}

qint64 DBConnection::lastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }
int DBConnection::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

void DBConnection::setStatementHookForTesting(StatementHook hook)
{
    Hooks& h = hooks();
    QMutexLocker lock(&h.mutex);
    // An empty function switches the hook off: statementAllowed() then lets every statement
    // through.
    h.statement = std::move(hook);
}

void DBConnection::setOpenHookForTesting(std::function<bool()> hook)
{
    Hooks& h = hooks();
    QMutexLocker lock(&h.mutex);
    h.open = std::move(hook);
}
