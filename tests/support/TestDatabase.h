#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DBConnection;

namespace tolvane::test {

// Creates the four tables in their current form (every column of the latest version, in order) on
// an open connection, for tests of screens and stores that need no start-up run. Start-up tests
// build the tables through the migration chain instead.
bool createCurrentSchema(DBConnection& connection);

// The same tables and the indexes in the database file of the test's data root.
bool createCurrentDatabase();
// One statement on a connection of its own; false when it failed.
bool execute(const QString& sql, const QVariantList& binds = {});
// The rows of a query as texts, on a connection of its own; empty when it failed.
QList<QStringList> tableRows(const QString& sql, const QVariantList& binds = {});

} // namespace tolvane::test
