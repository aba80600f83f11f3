/*
 * Replaces a file by way of a temporary one in the same folder, in the order open, write (as often
 * as needed), commit. The first failure is kept in m_error, closes and removes the temporary file,
 * and makes later writes and commits fail until open is called again. The destructor cancels, so
 * leaving a scope early cleans up too.
 */
#include "platform/foundation/AtomicFileWriter.h"

#include "platform/foundation/FileSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

struct Hook
{
    QMutex mutex;
    AtomicFileWriter::WriteFailureHook fails;
};

Hook& hook()
{
    static Hook* h = new Hook;
    return *h;
}

// Copies the hook under the lock and calls it after the lock is released, so a hook may itself set
// another hook without a deadlock.
bool hookFails(const QString& path)
{
    AtomicFileWriter::WriteFailureHook fails;
    {
        Hook& h = hook();
        QMutexLocker lock(&h.mutex);
        fails = h.fails;
    }
    return fails && fails(path);
}

// Qt keeps owner and user bits apart, and either one is enough to set the owner's mode bit:
// ReadOwner | WriteUser gives 0600.
mode_t modeOf(QFileDevice::Permissions p)
{
    mode_t mode = 0;
    const struct
    {
        QFileDevice::Permissions bits;
        mode_t mode;
    } map[] = {
        {QFileDevice::ReadOwner | QFileDevice::ReadUser, S_IRUSR},
        {QFileDevice::WriteOwner | QFileDevice::WriteUser, S_IWUSR},
        {QFileDevice::ExeOwner | QFileDevice::ExeUser, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP},
        {QFileDevice::WriteGroup, S_IWGRP},
        {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH},
        {QFileDevice::WriteOther, S_IWOTH},
        {QFileDevice::ExeOther, S_IXOTH},
    };
    for (const auto& m : map) {
        if (p & m.bits)
            mode |= m.mode;
    }
    return mode;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path)
    : m_path(path)
{
}

AtomicFileWriter::~AtomicFileWriter() { cancel(); }

// Keeps the first reason, since a later call on a failed writer would otherwise replace it with
// "not open for writing". Returns false so that callers can return its result directly.
bool AtomicFileWriter::failed(const QString& reason)
{
    m_failed = true;
    if (m_error.isEmpty())
        m_error = reason;
    cancel();
    return false;
}

// The text is made from errno before failed() runs, because the close and unlink in cancel() may
// change errno.
bool AtomicFileWriter::failedWithErrno() { return failed(QString::fromLocal8Bit(std::strerror(errno))); }

bool AtomicFileWriter::open(QFileDevice::Permissions permissions)
{
    cancel();
    m_failed = false;
    m_error.clear();
    QFileInfo target(m_path);
    // Following the links keeps a link in place and replaces the file it points to. The limit ends
    // the walk when links form a circle.
    for (int depth = 0; depth < 128 && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    if (target.isDir())
        return failed(QStringLiteral("%1 is a folder").arg(m_path));
    // A rename needs write permission for the folder, not the file, so a read-only file would be
    // replaced without this check.
    if (target.exists() && !target.isWritable())
        return failed(QStringLiteral("%1 is not writable").arg(m_path));
    m_target = target.filePath();
    QDir().mkpath(target.absolutePath());

    // A new file gets the usual permissions (the umask applies); a replaced one keeps its own.
    struct stat existing {};
    const bool replaces = ::stat(QFile::encodeName(m_target).constData(), &existing) == 0;
    // When a mode is set further down, the file starts as 0600, so nobody else can open it in
    // between.
    const int createMode = replaces || permissions ? 0600 : 0666;
    // O_EXCL refuses a name that is taken, so another writer's temporary file is never opened. A
    // taken name is tried again with a new suffix, up to 17 times in all; other errors end the
    // loop at once. The suffix is padded to six digits: 0x1a2b becomes "001a2b".
    for (int attempt = 0; m_fd < 0; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::global()->generate() & 0xffffff, 16);
        m_temporary = QStringLiteral("%1.%2").arg(m_target, suffix.rightJustified(6, QLatin1Char('0')));
        m_fd = ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      createMode);
        if (m_fd < 0 && (errno != EEXIST || attempt == 16)) {
            m_temporary.clear();
            return failedWithErrno();
        }
    }
    // Permissions passed by the caller win over those of the replaced file. With neither, mode
    // stays 0 and the file keeps what the umask left of 0666.
    mode_t mode = replaces ? existing.st_mode & 07777 : 0;
    if (permissions)
        mode = modeOf(permissions);
    if (mode && ::fchmod(m_fd, mode) != 0)
        return failedWithErrno();
    return true;
}

bool AtomicFileWriter::write(const QByteArray& bytes)
{
    if (m_failed || m_fd < 0)
        return failed(QStringLiteral("%1 is not open for writing").arg(m_path));
    if (hookFails(m_path))
        return failed(QString::fromLocal8Bit(std::strerror(ENOSPC)));
    qint64 done = 0;
    // A write may take fewer bytes than asked, so the loop goes on from where it stopped. An
    // interrupted call is repeated, and one that takes nothing counts as a full disk rather than
    // looping forever.
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0 ? failed(QString::fromLocal8Bit(std::strerror(ENOSPC))) : failedWithErrno();
        done += n;
    }
    return true;
}

bool AtomicFileWriter::commit()
{
    if (m_failed || m_fd < 0)
        return failed(QStringLiteral("%1 is not open for writing").arg(m_path));
    if (hookFails(m_path))
        return failed(QString::fromLocal8Bit(std::strerror(ENOSPC)));
    // The one sync of the content; some file systems report a full disk only here.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        return failedWithErrno();
    // The descriptor is given up before the close, so that cancel() cannot close the same number
    // again after an error.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0 && errno != EINTR)
        return failedWithErrno();
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        return failedWithErrno();
    // From here on the temporary name no longer exists, and clearing it keeps cancel() from trying
    // to remove it.
    m_temporary.clear();
    // The rename lasts only once the folder that holds it is on disk.
    if (!FileSync::folder(QFileInfo(m_target).absolutePath()) && errno != EINVAL && errno != EROFS)
        return failedWithErrno();
    return true;
}

// Can be called at any time and repeatedly: both members are reset as they are used, so a second
// call does nothing.
void AtomicFileWriter::cancel()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.isEmpty())
        ::unlink(QFile::encodeName(std::exchange(m_temporary, QString())).constData());
}

// The steps stop at the first failure, and error is left untouched on success.
bool AtomicFileWriter::writeFile(const QString& path, const QByteArray& bytes, QString* error,
                                 QFileDevice::Permissions permissions)
{
    AtomicFileWriter writer(path);
    const bool ok = writer.open(permissions) && writer.write(bytes) && writer.commit();
    if (!ok && error)
        *error = writer.errorString();
    return ok;
}

void AtomicFileWriter::setWriteFailureHookForTesting(WriteFailureHook hook_)
{
    Hook& h = hook();
    QMutexLocker lock(&h.mutex);
    h.fails = std::move(hook_);
}

} // namespace platform
