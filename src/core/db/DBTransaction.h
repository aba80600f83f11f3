#pragma once

class DBConnection;

// One transaction on an open connection: rolled back when the scope ends without commit().
// Failures of BEGIN, COMMIT and ROLLBACK never close the connection; the caller decides.
class DBTransaction
{
public:
    explicit DBTransaction(DBConnection& connection);
    ~DBTransaction();
    DBTransaction(const DBTransaction&) = delete;
    DBTransaction& operator=(const DBTransaction&) = delete;

    bool isActive() const { return m_active; }
    bool commit();   // false (and rolled back) when the commit failed
    void rollback();

private:
    DBConnection& m_connection;
    bool m_active = false;
};
