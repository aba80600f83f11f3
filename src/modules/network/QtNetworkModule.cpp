/*
 * Hands out network sessions and tells whether the device has an address that reaches beyond
 * itself and its own link.
 */
#include "modules/network/QtNetworkModule.h"

#include "modules/network/QtNetworkSession.h"

#include <QNetworkInterface>

std::unique_ptr<platform::NetworkSession> QtNetworkModule::newSession() { return std::make_unique<QtNetworkSession>(); }

bool QtNetworkModule::hasRoutableAddress()
{
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            // A link-local address does not count, but a private one of a home network does, so
            // true is no promise that the internet can be reached.
            const QHostAddress address = entry.ip();
            if (!address.isLoopback() && !address.isLinkLocal())
                return true;
        }
    }
    return false;
}

// The entry point that ModuleLibrary resolves.
extern "C" Q_DECL_EXPORT void* tolvaneNetworkModule()
{
    static QtNetworkModule module;
    // Cast to the interface before void* drops the type, so the address is that of the
    // NetworkModule part.
    return static_cast<platform::NetworkModule*>(&module);
}
