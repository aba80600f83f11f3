#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// What a failed statement does to its operation.
enum class DBFailure {
    CloseAndStop, // the rule: the connection is closed and the operation's later statements do nothing
    Continue,     // the statement is skipped and the operation goes on (where a screen says so)
};

// One result row; columns read as text (NULL reads as an empty text) or as integers.
class DBRow
{
public:
    explicit DBRow(sqlite3_stmt* statement)
        : m_statement(statement)
    {
    }
    int columnCount() const;
    QString text(int column) const;
    // The text's UTF-8 bytes as SQLite holds them, valid until the next row (NULL: empty).
    QByteArrayView utf8(int column) const;
    qint64 integer(int column) const;
    bool isNull(int column) const;
    QStringList texts() const;

private:
    sqlite3_stmt* m_statement;
};

// The database file "database.sql" and one owner's SQLite handle to it.
// The handle is open only from openDB() to closeDB() of one operation. Every openDB() takes the
// process-wide database lock once and every closeDB() gives it back once, so operations of different
// owners never overlap; nested spans of one owner reuse its handle. A statement's failure closes the
// handle but never releases the lock early: that is closeDB()'s job. Values reach statements only
// as bound parameters.
class DBConnection
{
public:
    enum class OpenReport { None, DatabaseFailedToOpen };

    static const QString kFileName;       // "database.sql"
    static const QString kGroupContainer; // "group.apple.watch"

    explicit DBConnection(OpenReport report = OpenReport::DatabaseFailedToOpen);
    // A connection to another database file than the live one (an imported file being checked and
    // completed before it replaces the live one); it takes the same lock.
    DBConnection(OpenReport report, const QString& fixedPath);
    ~DBConnection();
    DBConnection(const DBConnection&) = delete;
    DBConnection& operator=(const DBConnection&) = delete;

    // The group container's file when it exists, else the one in Documents; decided at every call.
    static QString filePath();

    bool openDB();
    void closeDB();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3* db() const { return m_db; }
    int openDepth() const { return m_depth; }

    bool exec(const QString& sql, const QVariantList& binds = {}, DBFailure onFailure = DBFailure::CloseAndStop);
    // Steps through the result rows; false when the query could not be prepared or stepping failed.
    bool query(const QString& sql, const QVariantList& binds, const std::function<void(const DBRow&)>& onRow,
               DBFailure onFailure = DBFailure::CloseAndStop);
    std::optional<QList<QStringList>> rows(const QString& sql, const QVariantList& binds = {},
                                           DBFailure onFailure = DBFailure::CloseAndStop);
    // The first column of the first row; nothing when there is no row or the query failed.
    std::optional<QString> firstText(const QString& sql, const QVariantList& binds = {},
                                     DBFailure onFailure = DBFailure::CloseAndStop);
    // Whether the statement can be prepared (probing a column); never closes the connection.
    bool prepares(const QString& sql);

    qint64 lastInsertRowId() const;
    int changes() const;
    QString lastError() const { return m_lastError; }
    // SQLite's result code of the last failure (SQLITE_NOTADB for a file that is not a database).
    int lastErrorCode() const { return m_lastErrorCode; }

    // How long a statement waits for another connection's lock before it fails.
    static constexpr int kBusyTimeoutMs = 5000;

    // Closes the handle after a failed statement; the lock stays held until closeDB().
    void failClose();

    // Test hooks. The statement hook sees every statement before it runs; false makes it fail as a
    // broken statement would. The open hook makes openDB() fail when it returns false.
    using StatementHook = std::function<bool(const QString& sql)>;
    static void setStatementHookForTesting(StatementHook hook);
    static void setOpenHookForTesting(std::function<bool()> hook);

private:
    sqlite3_stmt* prepare(const QString& sql, const QVariantList& binds, DBFailure onFailure);
    // A statement with bound values, prepared once per handle and reset after each use: a bulk
    // write (the catalogue import) runs the same text for every row.
    sqlite3_stmt* preparedOnce(const QString& sql, const QVariantList& binds, DBFailure onFailure);
    void fail(const QString& sql, DBFailure onFailure);
    void closeHandle();

    struct KeptStatement
    {
        QString sql;
        sqlite3_stmt* statement;
    };
    static constexpr int kKeptStatements = 16;

    OpenReport m_report;
    QString m_fixedPath;
    sqlite3* m_db = nullptr;
    int m_depth = 0;
    QString m_lastError;
    int m_lastErrorCode = 0;
    QList<KeptStatement> m_kept; // finalized before the handle closes
};

// Opens a connection for one operation and closes it when the scope ends, however it ends.
class DBScope
{
public:
    explicit DBScope(DBConnection& connection)
        : m_connection(connection)
        , m_open(connection.openDB())
    {
    }
    ~DBScope() { m_connection.closeDB(); }
    DBScope(const DBScope&) = delete;
    DBScope& operator=(const DBScope&) = delete;

    explicit operator bool() const { return m_open; }

private:
    DBConnection& m_connection;
    bool m_open;
};
