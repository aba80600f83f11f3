#pragma once

#include <QString>

class StartupHost;

// Brings a checked database file from outside (a hand-off, a restored backup) to the form this
// program runs on, before it goes live: every column of the migration steps probed and added as
// those steps do, TRACKER created when missing, the catalogue imports, the program's indexes, and
// rollback-journal mode, so that "database.sql" stays one file. Works on the file at `path` only,
// never on the live one; any thread.
class ImportedDatabaseCompletion
{
public:
    // False when any of it failed; the file is then not fit to go live.
    static bool complete(const QString& path, StartupHost& host, QString* error = nullptr);
};
