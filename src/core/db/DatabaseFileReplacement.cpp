/*
 * Puts a prepared database file under the live name and keeps the old one under the previous name.
 * With the database lock held, replaceLiveFile() brings the new file into the live folder, syncs
 * it, keeps the old file, sets its journals aside and renames last, so a failure before that
 * leaves the live name on the old file. The generation counter goes up after each success, and
 * countReplacement() raises it for content replaced in another way.
 */
#include "core/db/DatabaseFileReplacement.h"

#include "core/db/DBConnection.h"
#include "core/db/DatabaseLock.h"

#include "platform/foundation/FileSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

const QString DatabaseFileReplacement::kPreviousFileName = QStringLiteral("database.previous.sql");
const QString DatabaseFileReplacement::kDatabaseReplacedNotification = QStringLiteral("DatabaseFileReplaced");
std::atomic<quint64> DatabaseFileReplacement::s_generation {0};

using platform::FileSync;

namespace {

// The order matters: replaceLiveFile() pairs the live and previous journals by their index in this
// list.
const char* const kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

struct LockScope
{
    LockScope() { DatabaseLock::instance().acquire(); }
    ~LockScope() { DatabaseLock::instance().release(); }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;
};

// A copy of the live file under the previous name: a hard link where the file system has them
// (instant, and the live name never goes missing), else a copy on the disk.
bool keepAsPrevious(const QString& live, const QString& previous)
{
    // Neither link() nor QFile::copy() overwrites an existing file, so the caller removes the
    // earlier previous file first.
    if (::link(QFile::encodeName(live).constData(), QFile::encodeName(previous).constData()) == 0)
        return true;
    return QFile::copy(live, previous) && FileSync::file(previous);
}

} // namespace

QString DatabaseFileReplacement::candidatePath()
{
    return DBConnection::filePath() + QStringLiteral(".importing");
}

QStringList DatabaseFileReplacement::journalFiles(const QString& databasePath)
{
    QStringList files;
    for (const char* suffix : kJournalSuffixes)
        files << databasePath + QLatin1String(suffix);
    return files;
}

bool DatabaseFileReplacement::removeWithJournals(const QString& databasePath)
{
    // A file that is not there counts as removed, and one failure does not stop the others from
    // being tried.
    bool ok = true;
    for (const QString& file : QStringList {databasePath} + journalFiles(databasePath))
        if (QFileInfo::exists(file) && !QFile::remove(file))
            ok = false;
    return ok;
}

quint64 DatabaseFileReplacement::generation() { return s_generation.load(); }

void DatabaseFileReplacement::countReplacement() { ++s_generation; }

bool DatabaseFileReplacement::replaceLiveFile(const QString& candidate, QString* error)
{
    QString incoming = candidate;
    // Captures `incoming` by reference, so it sees the new path if the candidate is moved further
    // down.
    const auto fail = [error, &incoming, &candidate](const QString& why) {
        if (error)
            *error = why;
        if (incoming != candidate)
            QFile::remove(incoming); // the copy that followed a moved live file
        return false;
    };
    LockScope lock;
    const QString live = DBConnection::filePath();
    const QString folder = QFileInfo(live).absolutePath();
    if (QFileInfo(candidate).absolutePath() != folder) {
        // The live file moved while the import was prepared: the new file follows it first.
        incoming = live + QStringLiteral(".importing");
        // A leftover of an earlier attempt would make both the rename and the copy below fail, as
        // neither overwrites.
        QFile::remove(incoming);
        if (!QFile::rename(candidate, incoming) && !(QFile::copy(candidate, incoming) && FileSync::file(incoming)))
            return fail(QStringLiteral("the new file could not be put beside the live one"));
    }
    // The content has to be on the disk before the rename, or a power loss could leave the live
    // name on a file with missing data.
    if (!FileSync::file(incoming))
        return fail(QStringLiteral("the new file could not be written to the disk"));
    const QString previous = QDir(folder).filePath(kPreviousFileName);
    if (!removeWithJournals(previous))
        return fail(QStringLiteral("the earlier previous file could not be removed"));
    const bool hadLive = QFileInfo::exists(live);
    if (hadLive && !keepAsPrevious(live, previous))
        return fail(QStringLiteral("the live file could not be kept"));
    // The old file's journals go with it; left here they would be played into the new file.
    const QStringList liveJournals = journalFiles(live);
    const QStringList previousJournals = journalFiles(previous);
    // Indices of the journals already set aside, for the way back: if only "-wal" existed, this
    // holds 1 and just that file is renamed back.
    QList<int> moved;
    for (int i = 0; i < liveJournals.size(); ++i) {
        if (!QFileInfo::exists(liveJournals[i]))
            continue;
        if (!QFile::rename(liveJournals[i], previousJournals[i])) {
            for (int k : moved)
                QFile::rename(previousJournals[k], liveJournals[k]);
            removeWithJournals(previous);
            return fail(QStringLiteral("a journal of the live file could not be set aside"));
        }
        moved << i;
    }
    // The POSIX call replaces an existing file in one step, where QFile::rename() would refuse;
    // the live name is never missing in between.
    if (::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(live).constData()) != 0) {
        for (int k : moved)
            QFile::rename(previousJournals[k], liveJournals[k]);
        // Runs after the journals are back under their live names, so it removes only the extra
        // link or copy and not the live data.
        removeWithJournals(previous);
        return fail(QStringLiteral("the new file could not take the live file's place"));
    }
    FileSync::folder(folder);
    ++s_generation;
    return true;
}
