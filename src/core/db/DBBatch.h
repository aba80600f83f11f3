#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <utility>

class DBConnection;

// Bulk writes on an open connection inside one transaction, with the result that committing each
// statement by itself would give: a statement that fails changes nothing, everything before it
// stays. The caller decides what a failure means for the statements after it: stop() ends the
// operation as the failure rule does (what went before is committed, the handle is closed); or it
// goes on with the next statement. When BEGIN is refused the statements run one by one.
// AllOrNothing instead keeps nothing of the batch once a statement fails (or BEGIN is refused):
// for rows that only make sense together, whose repeat must not find half of them.
// A batch begun inside a transaction already open on the connection (another batch's) is a
// savepoint of it, with the same rules; its commit hands its writes to the outer transaction, which
// writes them to disk with its own commit. Should SQLite roll the outer transaction back (a full
// disk), a nested batch writes nothing more: it would be kept without what went before.
class DBBatch
{
public:
    enum class Mode { KeepWhatWentBefore, AllOrNothing };
    explicit DBBatch(DBConnection& connection, Mode mode = Mode::KeepWhatWentBefore);
    ~DBBatch(); // commits
    DBBatch(const DBBatch&) = delete;
    DBBatch& operator=(const DBBatch&) = delete;

    DBConnection& connection() const { return m_connection; }

    // False when the statement failed or the connection is closed.
    bool exec(const QString& sql, const QVariantList& binds = {});
    // Whether the statement can be prepared (a column probe); never fails the batch.
    bool prepares(const QString& sql);

    // Commits what went before. False when the commit failed (nothing of the batch is kept then).
    bool commit();
    // Commits what went before and closes the handle, as a failed statement does.
    void stop();

private:
    bool begin();
    void recoverRolledBackTransaction();

    void rollBackEverything();
    // Rolls back what the batch holds, when SQLite has not already.
    void undo();

    DBConnection& m_connection;
    Mode m_mode;
    bool m_inTransaction = false;
    bool m_nested = false; // a savepoint of a transaction already open on the connection
    bool m_failed = false; // AllOrNothing: a statement failed, nothing is kept (nested: the outer is gone)
    // What the open transaction holds; replayed one by one should SQLite roll it back on an error.
    QList<std::pair<QString, QVariantList>> m_done;
};
