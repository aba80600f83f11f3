/*
 * Sends BEGIN IMMEDIATE on construction, which takes SQLite's write lock before the first write,
 * and keeps one flag that tells commit() and rollback() whether a transaction is left to end.
 */
#include "core/db/DBTransaction.h"

#include "core/db/DBConnection.h"

DBTransaction::DBTransaction(DBConnection& connection)
    : m_connection(connection)
{
    m_active = m_connection.isOpen() && m_connection.exec(QStringLiteral("BEGIN IMMEDIATE"), {}, DBFailure::Continue);
}

DBTransaction::~DBTransaction() { rollback(); }

bool DBTransaction::commit()
{
    if (!m_active)
        return false;
    if (!m_connection.exec(QStringLiteral("COMMIT"), {}, DBFailure::Continue)) {
        rollback();
        return false;
    }
    m_active = false;
    return true;
}

void DBTransaction::rollback()
{
    if (!m_active)
        return;
    // Cleared first, so the destructor's call after a failed commit() sends no second ROLLBACK.
    m_active = false;
    if (m_connection.isOpen())
        m_connection.exec(QStringLiteral("ROLLBACK"), {}, DBFailure::Continue);
}
