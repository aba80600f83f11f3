#pragma once

#include <QString>

// Whether a database file from outside (a hand-off, a backup being restored) may take the live
// file's place: the SQLite header, "ok" from PRAGMA integrity_check, and EXERCISE, WORKOUT and LOG
// with at least the columns of their first form (TRACKER may be missing; it is created when the
// file is completed), and no triggers. The file is opened read-only and never changed. Any thread; it takes no
// lock, as it never reads the live file.
class DatabaseFileCheck
{
public:
    enum class Problem {
        None,
        NotADatabase,  // missing, empty or without the SQLite header
        Damaged,       // cannot be opened or read, or the integrity check does not answer "ok"
        MissingTable,  // EXERCISE, WORKOUT or LOG is not there
        MissingColumn, // one of them lacks a column of its first form
        HasTriggers,   // never written by this program: they would run inside its own statements
    };

    struct Result
    {
        Problem problem = Problem::NotADatabase;
        QString detail; // what was missing or what SQLite said; for the console, never shown
        qint64 workouts = 0; // distinct workout names in WORKOUT
        qint64 sets = 0;     // rows of LOG
        bool hasTracker = false;
        bool ok() const { return problem == Problem::None; }
    };

    static Result check(const QString& path);

    // The first 16 bytes of every SQLite 3 file.
    static bool hasSQLiteHeader(const QByteArray& bytes);
};
