/*
 * Copies, replaces and removes files, reporting each failure as a false result with an optional
 * error text. copyItem and replaceItem check their paths first and then hand over to writeCopy,
 * which streams the source into an AtomicFileWriter; the destination takes the new content only at
 * commit. The error pointer may be null throughout.
 */
#include "platform/services/FileManager.h"

#include "platform/foundation/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

namespace platform {
namespace {

// Returns false in every case, so that a failed check can fill the error and leave its function in
// one statement.
bool fail(ServiceError* error, const QString& description, const QString& reason)
{
    if (error)
        *error = {description, reason};
    return false;
}

bool writeCopy(const QString& from, const QString& to, ServiceError* error, const QString& what)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fail(error, what, QStringLiteral("%1 cannot be read: %2").arg(from, source.errorString()));
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return fail(error, what, QStringLiteral("The folder of %1 cannot be created.").arg(to));
    AtomicFileWriter target(to);
    if (!target.open())
        return fail(error, what, QStringLiteral("%1 cannot be written: %2").arg(to, target.errorString()));
    QByteArray chunk;
    // Reads up to 1 MiB (1 << 20 bytes) at a time, so memory use does not grow with the file. An
    // empty chunk means the end or a read error; the check after the loop tells them apart, so
    // that a partly read source is not committed.
    while (!(chunk = source.read(1 << 20)).isEmpty()) {
        if (!target.write(chunk))
            return fail(error, what, QStringLiteral("%1 cannot be written: %2").arg(to, target.errorString()));
    }
    if (source.error() != QFileDevice::NoError) {
        target.cancel();
        return fail(error, what, QStringLiteral("%1 cannot be read: %2").arg(from, source.errorString()));
    }
    if (!target.commit())
        return fail(error, what, QStringLiteral("%1 cannot be written: %2").arg(to, target.errorString()));
    return true;
}

} // namespace

bool FileManager::copyItem(const QString& from, const QString& to, ServiceError* error)
{
    const QString what = QStringLiteral("The file could not be copied.");
    if (!QFileInfo(from).isFile())
        return fail(error, what, QStringLiteral("%1 does not exist.").arg(from));
    if (QFileInfo::exists(to))
        return fail(error, what, QStringLiteral("%1 exists already.").arg(to));
    return writeCopy(from, to, error, what);
}

bool FileManager::replaceItem(const QString& original, const QString& replacement, ServiceError* error)
{
    const QString what = QStringLiteral("The file could not be replaced.");
    if (!QFileInfo(replacement).isFile())
        return fail(error, what, QStringLiteral("%1 does not exist.").arg(replacement));
    if (QFileInfo(original).isDir())
        return fail(error, what, QStringLiteral("%1 is a folder.").arg(original));
    if (!writeCopy(replacement, original, error, what))
        return false;
    // The replacement goes only after its content is committed in the original's place; a failed
    // copy returns earlier and leaves it there for another try.
    QFile::remove(replacement);
    return true;
}

bool FileManager::removeItem(const QString& path, ServiceError* error)
{
    if (!QFileInfo::exists(path))
        return fail(error, QStringLiteral("The file could not be removed."), QStringLiteral("%1 does not exist.").arg(path));
    if (!QFile::remove(path))
        return fail(error, QStringLiteral("The file could not be removed."), path);
    return true;
}

std::optional<QDateTime> FileManager::modificationDate(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    // The time is given in UTC, so dates compare and print alike whatever the machine's zone.
    return info.lastModified().toTimeZone(QTimeZone::utc());
}

} // namespace platform
