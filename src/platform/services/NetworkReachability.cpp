#include "platform/services/NetworkReachability.h"

#include "platform/foundation/PlatformSettings.h"

#include <QNetworkInterface>

namespace platform {

bool NetworkReachability::isInternetReachable()
{
    const QVariant configured = PlatformSettings::value(QStringLiteral("network/available"));
    if (configured.isValid())
        return PlatformSettings::boolValue(QStringLiteral("network/available"), false);
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (!address.isLoopback() && !address.isLinkLocal())
                return true;
        }
    }
    return false;
}

} // namespace platform
