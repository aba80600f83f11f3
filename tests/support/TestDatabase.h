#pragma once

class DBConnection;

namespace tolvane::test {

// Creates the four tables in their current form (every column of the latest version, in order) on
// an open connection, for tests of screens and stores that need no start-up run. Start-up tests
// build the tables through the migration chain instead.
bool createCurrentSchema(DBConnection& connection);

} // namespace tolvane::test
