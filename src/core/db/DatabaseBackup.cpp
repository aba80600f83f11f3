/*
 * Copies a whole database through a private intermediate file, either out of the live handle or
 * from a backup into it. Both directions move pages with copyDatabase() and use the intermediate
 * file only once it has passed a check: quick_check on the way out, DatabaseFileCheck on the way
 * in. The way out ends with a rename over the target. The way in ends with a second page copy into
 * the open live handle, so the live file is rewritten in place and not swapped.
 */
#include "core/db/DatabaseBackup.h"

#include "core/db/DBConnection.h"
#include "core/db/DatabaseFileCheck.h"
#include "core/db/DatabaseFileReplacement.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/FileSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <unistd.h>

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// A new file of its own in `folder`, made exclusively and readable by the user only, so nobody can
// plant it beforehand or read it meanwhile. Removed when the scope ends unless it was kept.
class PrivateFile
{
public:
    explicit PrivateFile(const QString& folder)
    {
        QDir().mkpath(folder);
        QByteArray pattern = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".database-XXXXXX.sql")));
        // The 4 is the length of ".sql", which mkstemps keeps while it replaces the six X's inside
        // the buffer; the real name is therefore read back from the buffer. A folder that could
        // not be made ends here too, with created() false.
        const int fd = ::mkstemps(pattern.data(), 4); // O_EXCL, mode 0600
        if (fd >= 0) {
            ::close(fd);
            m_path = QFile::decodeName(pattern);
        }
    }
    ~PrivateFile()
    {
        if (!m_kept && !m_path.isEmpty())
            DatabaseFileReplacement::removeWithJournals(m_path);
    }
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;

    bool created() const { return !m_path.isEmpty(); }
    const QString& path() const { return m_path; }
    void keep() { m_kept = true; }

private:
    QString m_path;
    bool m_kept = false;
};

// Owns one SQLite handle for a scope. A failed open usually still yields a handle that carries the
// error text, so message() can be asked afterwards and the destructor closes it in either case;
// closing null does nothing.
struct Handle
{
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
    bool open(const QString& path, int flags)
    {
        // NOFOLLOW refuses a path with a symbolic link in it. The callers pass no
        // SQLITE_OPEN_CREATE, so a missing file is an error and not a new, empty database.
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc == SQLITE_OK)
            sqlite3_extended_result_codes(db, 1);
        return rc == SQLITE_OK;
    }
    QString message() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"); }
};

// The whole of `from`'s main database into `to`'s, in one step (one write transaction on `to`).
bool copyDatabase(sqlite3* from, sqlite3* to, QString* error)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        setError(error, QString::fromUtf8(sqlite3_errmsg(to)));
        return false;
    }
    // With -1 the step copies all remaining pages at once, so only SQLITE_DONE is success;
    // SQLITE_OK would mean that pages are left.
    const int step = sqlite3_backup_step(backup, -1);
    // Needed whatever the step returned: it frees the backup object and rolls back an unfinished
    // write to `to`.
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE || finish != SQLITE_OK) {
        setError(error, QStringLiteral("%1 / %2").arg(QString::fromUtf8(sqlite3_errstr(step)),
                                                       QString::fromUtf8(sqlite3_errmsg(to))));
        return false;
    }
    return true;
}

bool quickCheck(const QString& path, QString* error)
{
    Handle handle;
    if (!handle.open(path, SQLITE_OPEN_READONLY)) {
        setError(error, handle.message());
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle.db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        setError(error, handle.message());
        return false;
    }
    // A sound file gives the single row "ok" and a broken one gives rows of problems, so the first
    // row decides.
    const bool ok = sqlite3_step(statement) == SQLITE_ROW
                    && QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == QLatin1String("ok");
    sqlite3_finalize(statement);
    if (!ok)
        setError(error, QStringLiteral("the copy did not pass its check"));
    return ok;
}

} // namespace

DatabaseBackup::Outcome DatabaseBackup::backupLiveDatabaseTo(const QString& target, QString* error)
{
    // The copy is made in the target's own folder because rename() cannot cross file systems.
    const QString folder = QFileInfo(target).absolutePath();
    PrivateFile copy(folder);
    if (!copy.created()) {
        setError(error, QStringLiteral("cannot create a file in %1").arg(folder));
        return Outcome::Failed;
    }
    {
        // The live connection holds the database lock, so no write lands in the middle of the copy.
        DBConnection live(DBConnection::OpenReport::None);
        DBScope scope(live);
        if (!scope) {
            setError(error, QStringLiteral("the database cannot be opened"));
            return Outcome::Failed;
        }
        // Declared after the scope, so it closes before the lock is given back. The block ends
        // before quickCheck(), which thus reads a finished file and runs without the lock.
        Handle out;
        if (!out.open(copy.path(), SQLITE_OPEN_READWRITE)) {
            setError(error, out.message());
            return Outcome::Failed;
        }
        if (!copyDatabase(live.db(), out.db, error))
            return Outcome::Failed;
    }
    if (!quickCheck(copy.path(), error))
        return Outcome::Failed;
    // Replaces an existing target in one step. If it fails, the earlier backup is still there and
    // the destructor of `copy` removes the new file.
    if (std::rename(QFile::encodeName(copy.path()).constData(), QFile::encodeName(target).constData()) != 0) {
        setError(error, QStringLiteral("cannot rename the copy over %1").arg(target));
        return Outcome::Failed;
    }
    copy.keep();
    platform::FileSync::folder(folder);
    return Outcome::Done;
}

DatabaseBackup::Outcome DatabaseBackup::restoreLiveDatabaseFrom(const QString& source, QString* error)
{
    // The copy is ours alone, so nothing changes it between its check and the restore.
    PrivateFile copy(platform::FileLocations::temporaryDirectory());
    if (!copy.created()) {
        setError(error, QStringLiteral("cannot create a temporary file"));
        return Outcome::Failed;
    }
    // Tested separately so that an absent backup reports Failed; the open below would report it as
    // Damaged.
    const QFileInfo info(source);
    if (!info.exists() || !info.isFile()) {
        setError(error, QStringLiteral("there is no backup"));
        return Outcome::Failed;
    }
    {
        Handle in;
        Handle out;
        // The cloud folder is written by others: its file is only read until its copy has passed.
        if (!in.open(source, SQLITE_OPEN_READONLY)) {
            setError(error, in.message());
            return Outcome::Damaged;
        }
        if (!out.open(copy.path(), SQLITE_OPEN_READWRITE)) {
            setError(error, out.message());
            return Outcome::Failed;
        }
        if (!copyDatabase(in.db, out.db, error))
            return Outcome::Damaged;
    }
    // Both handles are closed by now and the lock is not yet taken, so a long integrity check
    // holds up no other operation.
    const DatabaseFileCheck::Result checked = DatabaseFileCheck::check(copy.path());
    if (!checked.ok()) {
        setError(error, checked.detail.isEmpty() ? QStringLiteral("the backup is not a database of this program") : checked.detail);
        return Outcome::Damaged;
    }
    Handle in;
    if (!in.open(copy.path(), SQLITE_OPEN_READONLY)) {
        setError(error, in.message());
        return Outcome::Failed;
    }
    DBConnection live(DBConnection::OpenReport::None);
    DBScope scope(live);
    if (!scope) {
        setError(error, QStringLiteral("the database cannot be opened"));
        return Outcome::Failed;
    }
    // SQLite writes the destination in one transaction, so a copy that fails midway is rolled back
    // and the live database keeps its old content.
    if (!copyDatabase(in.db, live.db(), error))
        return Outcome::Failed;
    // The file was not swapped but its content was, so the generation moves on as it does after
    // replaceLiveFile().
    DatabaseFileReplacement::countReplacement();
    return Outcome::Done;
}
