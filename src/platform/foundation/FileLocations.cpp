/*
 * Builds paths under one data root and creates the folders under it as they are asked for. Each
 * directory method asks dataRoot() afresh, so a changed override or environment variable takes
 * effect at the next call, and passes the joined path through ensured(). The two overrides share
 * one mutex, since they may be set and read on different threads.
 */
#include "platform/foundation/FileLocations.h"

#include "platform/foundation/PlatformSettings.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>

namespace platform {
namespace {

QMutex& overrideMutex()
{
    static QMutex m;
    return m;
}

QString& rootOverride()
{
    static QString s;
    return s;
}

std::optional<bool>& groupsOverride()
{
    static std::optional<bool> v;
    return v;
}

} // namespace

QString FileLocations::dataRoot()
{
    {
        QMutexLocker lock(&overrideMutex());
        if (!rootOverride().isEmpty())
            return rootOverride();
    }
    // This variable names the root itself, while XDG_DATA_HOME gets a folder added: /data gives
    // /data/tolvane. A variable set to empty text counts as unset.
    const QString home = qEnvironmentVariable("TOLVANE_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty())
        return QDir(xdg).filePath("tolvane");
    return QDir::home().filePath(".local/share/tolvane");
}

QString FileLocations::ensured(const QString& path)
{
    QDir().mkpath(path);
    return path;
}

QString FileLocations::applicationDirectory() { return ensured(QDir(dataRoot()).filePath("app")); }
QString FileLocations::documentsDirectory() { return ensured(QDir(dataRoot()).filePath("app/Documents")); }
QString FileLocations::libraryDirectory() { return ensured(QDir(dataRoot()).filePath("app/Library")); }
QString FileLocations::cachesDirectory() { return ensured(QDir(dataRoot()).filePath("app/Library/Caches")); }
QString FileLocations::preferencesDirectory()
{
    return ensured(QDir(dataRoot()).filePath("app/Library/Preferences"));
}
QString FileLocations::temporaryDirectory() { return ensured(QDir(dataRoot()).filePath("app/tmp")); }

std::optional<QString> FileLocations::groupContainer(const QString& groupIdentifier)
{
    bool available;
    {
        QMutexLocker lock(&overrideMutex());
        // value_or evaluates its argument even when an override is set, so the settings are read
        // here with this mutex held; PlatformSettings must not call back into a method that takes
        // it.
        available = groupsOverride().value_or(
            PlatformSettings::boolValue("platform/groupContainersAvailable", true));
    }
    // The identifier becomes one folder name, so a slash, "." or ".." is refused: "groups/.."
    // would be the data root itself.
    if (!available || groupIdentifier.isEmpty() || groupIdentifier.contains('/') || groupIdentifier == "."
        || groupIdentifier == "..")
        return std::nullopt;
    return ensured(QDir(dataRoot()).filePath("groups/" + groupIdentifier));
}

QString FileLocations::platformDirectory(const QString& store)
{
    const QString path = ensured(QDir(dataRoot()).filePath("platform/" + store));
    // Set on each call, so a folder made earlier with wider access is narrowed too.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString FileLocations::photoLibraryDirectory()
{
    // A setting of blanks only counts as not set.
    const QString configured = PlatformSettings::stringValue("photos/libraryFolder").trimmed();
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QDir::home().filePath("Pictures") : pictures;
}

void FileLocations::setDataRootForTesting(const QString& path)
{
    QMutexLocker lock(&overrideMutex());
    rootOverride() = path;
}

void FileLocations::setGroupContainersAvailableForTesting(bool available)
{
    QMutexLocker lock(&overrideMutex());
    groupsOverride() = available;
}

} // namespace platform
