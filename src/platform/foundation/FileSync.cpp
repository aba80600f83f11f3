/*
 * Opens a path, calls fsync on it and closes it again, reporting failure through the result and
 * errno.
 */
#include "platform/foundation/FileSync.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    // close() may change errno, so the reason fsync left is kept across it.
    const int syncError = errno;
    ::close(fd);
    errno = syncError;
    return ok;
}

} // namespace

bool FileSync::file(const QString& path) { return syncPath(path, O_RDONLY); }

bool FileSync::folder(const QString& path) { return syncPath(path, O_RDONLY | O_DIRECTORY); }

} // namespace platform
