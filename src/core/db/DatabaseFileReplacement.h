#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

// Puts a checked and completed database file in the live file's place. Under the database lock,
// so no operation sees the swap half done, and with the live path decided there (start-up may be
// moving the file into the group container). The live file is kept beside it as
// "database.previous.sql" (the last one only), with its journal files, so that a journal of the
// old file is never played into the new one. The swap itself is one rename: at every moment
// "database.sql" is either the old file or the new one.
//
// Every replacement counts a generation: a screen that rewrites from a list it read (the
// set-logging day) compares generations and reads again before it writes.
class DatabaseFileReplacement
{
public:
    static const QString kPreviousFileName; // "database.previous.sql"
    // Posted on the main thread once the live file was replaced.
    static const QString kDatabaseReplacedNotification; // "DatabaseFileReplaced"

    // The file beside the live one that an import writes and completes before the swap.
    static QString candidatePath();
    // SQLite's files beside a database file: "-journal", "-wal", "-shm".
    static QStringList journalFiles(const QString& databasePath);
    static bool removeWithJournals(const QString& databasePath);

    // Replaces the live file by `candidate`. False (and the live file as it was) on any failure.
    static bool replaceLiveFile(const QString& candidate, QString* error = nullptr);

    static quint64 generation();
    // Counts a replacement of the live file's contents made in place (a restore from a backup).
    static void countReplacement();

private:
    static std::atomic<quint64> s_generation;
};
