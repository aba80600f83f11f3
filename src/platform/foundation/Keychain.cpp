/*
 * Stores each item as one file in the keychain folder, named by the encoded key. Reading, writing
 * and removing hold one mutex for the whole file operation, so calls in this process do not
 * overlap. The string methods only convert to and from UTF-8 and leave the locking to the data
 * methods, because the mutex is not recursive.
 */
#include "platform/foundation/Keychain.h"

#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/Base64Url.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"

#include <QDir>
#include <QFile>
#include <QMutex>

namespace platform {
namespace {

QMutex& keychainMutex()
{
    // Never deleted, so it stays usable while static objects are destroyed at exit.
    static QMutex* m = new QMutex;
    return *m;
}

} // namespace

QString Keychain::itemPath(const QString& key)
{
    // The key becomes a file name through the file-name-safe alphabet, so no key can name a path.
    const QString name = QString::fromLatin1(Base64Url::encode(key.toUtf8(), false));
    return QDir(FileLocations::platformDirectory("keychain")).filePath(name + ".item");
}

bool Keychain::setData(const QString& key, const QByteArray& value)
{
    QMutexLocker lock(&keychainMutex());
    const QString path = itemPath(key);
    QString error;
    if (!AtomicFileWriter::writeFile(path, value, &error, QFile::ReadOwner | QFile::WriteOwner)) {
        ConsoleLog::log(QStringLiteral("Keychain item could not be written: %1").arg(error));
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

std::optional<QByteArray> Keychain::data(const QString& key)
{
    QMutexLocker lock(&keychainMutex());
    QFile file(itemPath(key));
    // An item stored with no bytes comes back as an empty array, not as nullopt.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool Keychain::setString(const QString& key, const QString& value) { return setData(key, value.toUtf8()); }

std::optional<QString> Keychain::string(const QString& key)
{
    auto bytes = data(key);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

bool Keychain::remove(const QString& key)
{
    QMutexLocker lock(&keychainMutex());
    const QString path = itemPath(key);
    // Removing an item that is not there counts as success.
    return !QFile::exists(path) || QFile::remove(path);
}

} // namespace platform
