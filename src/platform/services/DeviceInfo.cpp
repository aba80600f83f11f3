/*
 * Answers questions about the machine from platform settings first, where the code reads one for
 * the value, and otherwise from Linux, Qt or a fixed text. Settings are trimmed, so one holding
 * only spaces counts as unset. The vendor identifier differs: it is generated, stored in the
 * platform's device directory and read back on later calls.
 */
#include "platform/services/DeviceInfo.h"

#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/PlatformSettings.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSysInfo>
#include <QUuid>

#include <sys/utsname.h>

namespace platform {

QString DeviceInfo::name() { return QSysInfo::machineHostName(); }

QString DeviceInfo::model()
{
    QFile product(QStringLiteral("/sys/class/dmi/id/product_name"));
    if (product.open(QIODevice::ReadOnly)) {
        // Reads 256 bytes at most; a blank name falls through to the fixed text.
        const QString text = QString::fromUtf8(product.read(256)).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return QStringLiteral("Linux computer");
}

QString DeviceInfo::machineIdentifier()
{
    const QString configured = PlatformSettings::stringValue(QStringLiteral("device/machineIdentifier")).trimmed();
    if (!configured.isEmpty())
        return configured;
    utsname system {};
    // Qt's architecture name stands in when the system call fails.
    if (uname(&system) != 0)
        return QSysInfo::currentCpuArchitecture();
    return QString::fromLatin1(system.machine);
}

QString DeviceInfo::systemName()
{
    const QString configured = PlatformSettings::stringValue(QStringLiteral("device/systemName")).trimmed();
    return configured.isEmpty() ? QSysInfo::productType() : configured;
}

QString DeviceInfo::systemVersion()
{
    const QString configured = PlatformSettings::stringValue(QStringLiteral("device/systemVersion")).trimmed();
    return configured.isEmpty() ? QSysInfo::productVersion() : configured;
}

QString DeviceInfo::identifierForVendor()
{
    static QMutex mutex;
    // Held across read and write, so two threads cannot both find no id and store different ones.
    QMutexLocker lock(&mutex);
    const QString path = QDir(FileLocations::platformDirectory(QStringLiteral("device"))).filePath(QStringLiteral("vendor-id"));
    QFile stored(path);
    if (stored.open(QIODevice::ReadOnly)) {
        // Text that does not parse gives a null id and is replaced below; a valid one comes back
        // in upper case without braces, the same form as a new one.
        const QUuid id = QUuid::fromString(QString::fromLatin1(stored.readAll()).trimmed());
        if (!id.isNull())
            return id.toString(QUuid::WithoutBraces).toUpper();
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // Unstored (a full disk), the id lasts this run only; the next run tries again.
    QString error;
    if (!AtomicFileWriter::writeFile(path, id.toLatin1(), &error))
        ConsoleLog::log(QStringLiteral("The installation id could not be stored: %1").arg(error));
    return id;
}

} // namespace platform
