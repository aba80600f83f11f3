#include "core/startup/DatabaseFileMove.h"

#include "core/db/DBConnection.h"
#include "core/db/DatabaseLock.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"

#include <QDir>
#include <QFile>

#include <mutex>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A copy that is on the disk, not only in the cache, before it is renamed into place.
bool copyDurably(const QString& from, const QString& to)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return false;
    }
    return in.error() == QFileDevice::NoError && out.flush() && ::fsync(out.handle()) == 0;
}

// Holds the database lock for one scope, as an open connection does.
struct LockScope
{
    LockScope() { DatabaseLock::instance().acquire(); }
    ~LockScope() { DatabaseLock::instance().release(); }
};

std::mutex g_othersMutex;
int g_othersDepth = 0;
int g_othersFd = -1;

} // namespace

// An advisory lock on the group container's folder, released when the process ends however it ends.
DatabaseFileMove::OtherLaunchesLock::OtherLaunchesLock()
{
    std::lock_guard<std::mutex> guard(g_othersMutex);
    if (g_othersDepth++ > 0)
        return;
    const auto group = platform::FileLocations::groupContainer(DBConnection::kGroupContainer);
    if (!group)
        return;
    g_othersFd = ::open(QFile::encodeName(*group).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (g_othersFd >= 0)
        while (::flock(g_othersFd, LOCK_EX) != 0 && errno == EINTR) {
        }
}

DatabaseFileMove::OtherLaunchesLock::~OtherLaunchesLock()
{
    std::lock_guard<std::mutex> guard(g_othersMutex);
    if (--g_othersDepth > 0 || g_othersFd < 0)
        return;
    ::close(g_othersFd);
    g_othersFd = -1;
}

DatabaseFileMove::Result DatabaseFileMove::moveIntoGroupContainer()
{
    using platform::FileLocations;
    const auto group = FileLocations::groupContainer(DBConnection::kGroupContainer);
    if (!group)
        return Result::NoGroupContainer;
    const QString source = QDir(FileLocations::documentsDirectory()).filePath(DBConnection::kFileName);
    const QString destination = QDir(*group).filePath(DBConnection::kFileName);
    const QString partial = destination + QStringLiteral(".moving");

    LockScope lock;
    const OtherLaunchesLock others;
    if (QFile::exists(destination))
        return QFile::exists(source) ? Result::DestinationExists : Result::NothingToMove;
    if (!QFile::exists(source))
        return Result::NothingToMove;
    QFile::remove(partial); // a copy that an ended launch left half done
    if (!copyDurably(source, partial) || !QFile::rename(partial, destination)) {
        platform::ConsoleLog::log(QStringLiteral("The database could not be moved into the group container"));
        QFile::remove(partial);
        return Result::Failed;
    }
    QFile::remove(source);
    return Result::Moved;
}
