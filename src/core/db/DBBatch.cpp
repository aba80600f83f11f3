#include "core/db/DBBatch.h"

#include "core/db/DBConnection.h"

#include "platform/foundation/ConsoleLog.h"

#include <sqlite3.h>

DBBatch::DBBatch(DBConnection& connection, Mode mode)
    : m_connection(connection)
    , m_mode(mode)
{
    if (!begin() && m_mode == Mode::AllOrNothing)
        m_failed = true;
}

DBBatch::~DBBatch() { commit(); }

namespace {

const QString kSavepoint = QStringLiteral("batch");

} // namespace

bool DBBatch::begin()
{
    m_done.clear();
    m_nested = m_connection.isOpen() && !sqlite3_get_autocommit(m_connection.db());
    m_inTransaction = m_connection.isOpen()
        && m_connection.exec(m_nested ? QStringLiteral("SAVEPOINT ") + kSavepoint : QStringLiteral("BEGIN IMMEDIATE"),
                             {}, DBFailure::Continue);
    return m_inTransaction;
}

void DBBatch::undo()
{
    if (!m_connection.isOpen() || sqlite3_get_autocommit(m_connection.db()))
        return; // SQLite has rolled it back already
    if (!m_nested) {
        m_connection.exec(QStringLiteral("ROLLBACK"), {}, DBFailure::Continue);
        return;
    }
    m_connection.exec(QStringLiteral("ROLLBACK TO ") + kSavepoint, {}, DBFailure::Continue);
    m_connection.exec(QStringLiteral("RELEASE ") + kSavepoint, {}, DBFailure::Continue);
}

bool DBBatch::exec(const QString& sql, const QVariantList& binds)
{
    if (!m_connection.isOpen() || m_failed)
        return false;
    if (m_connection.exec(sql, binds, DBFailure::Continue)) {
        if (m_inTransaction)
            m_done.append({sql, binds});
        return true;
    }
    if (m_mode == Mode::AllOrNothing) {
        rollBackEverything();
        return false;
    }
    // Most failures undo only the failed statement. A few (a full disk, an I/O error) make SQLite
    // roll back the whole transaction: then what went before is written again, one by one.
    if (m_inTransaction && m_connection.isOpen() && sqlite3_get_autocommit(m_connection.db())) {
        if (m_nested) {
            // The outer transaction is gone with it: written from here on, the rest would be kept
            // without what went before. Nothing more is written; the outer owner finds out.
            m_inTransaction = false;
            m_failed = true;
            m_done.clear();
        } else {
            recoverRolledBackTransaction();
        }
    }
    return false;
}

void DBBatch::recoverRolledBackTransaction()
{
    const auto done = std::exchange(m_done, {});
    m_inTransaction = false;
    for (const auto& [sql, binds] : done) {
        if (!m_connection.exec(sql, binds, DBFailure::Continue))
            return;
    }
    begin();
}

void DBBatch::rollBackEverything()
{
    m_failed = true;
    m_done.clear();
    if (m_inTransaction)
        undo();
    m_inTransaction = false;
}

bool DBBatch::prepares(const QString& sql) { return m_connection.prepares(sql); }

bool DBBatch::commit()
{
    if (m_failed)
        return false;
    if (!m_inTransaction)
        return true;
    m_inTransaction = false;
    m_done.clear();
    if (m_connection.isOpen()
        && m_connection.exec(m_nested ? QStringLiteral("RELEASE ") + kSavepoint : QStringLiteral("COMMIT"), {},
                             DBFailure::Continue))
        return true;
    platform::ConsoleLog::log(QStringLiteral("Commit failed: %1").arg(m_connection.lastError()));
    undo();
    return false;
}

void DBBatch::stop()
{
    commit();
    m_connection.failClose();
}
