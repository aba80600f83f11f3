#pragma once

#include <QString>

// Copies between the live database and a backup file with SQLite's online backup API, never as a
// byte copy of a file that may be being written. Any thread but the main one; each call takes the
// database lock while it reads or writes the live file.
class DatabaseBackup
{
public:
    enum class Outcome {
        Done,
        Failed,  // a file could not be read, written or renamed; `error` says which
        Damaged, // the backup is not a whole database of this program; nothing changed
    };

    // Writes the live database into a new private file beside `target`, checks it with
    // quick_check and renames it over `target`. On failure `target` is as it was.
    static Outcome backupLiveDatabaseTo(const QString& target, QString* error = nullptr);

    // Reads `source` on a read-only connection into a private temporary file of the program,
    // checks that copy with DatabaseFileCheck and only then writes it into the live database in
    // one step under the lock. The temporary file is removed on every path.
    static Outcome restoreLiveDatabaseFrom(const QString& source, QString* error = nullptr);
};
