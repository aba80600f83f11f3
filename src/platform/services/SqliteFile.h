#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A small SQLite file of a platform service (the health store, the web image cache's index): one
// handle, statements with bound parameters only. Not thread-safe; its owner serializes the calls.
class SqliteFile
{
public:
    SqliteFile() = default;
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Opens (creating) the file with user-only permissions and runs the schema statements.
    bool open(const QString& path, const QStringList& schema);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    QString lastError() const;

    // Binds the values in order (QString, qint64/int, double, bool, null QVariant for NULL).
    bool exec(const char* sql, const QVariantList& values = {});
    // Calls `row` for each result row with its columns (NULL as an invalid QVariant).
    bool query(const char* sql, const QVariantList& values, const std::function<void(const QVariantList&)>& row);
    qint64 lastInsertRowId() const;
    int changes() const;

private:
    sqlite3_stmt* prepare(const char* sql, const QVariantList& values);

    sqlite3* m_db = nullptr;
    QString m_path;
};

} // namespace platform
