/*
 * Gets the network module from its library through one ModuleLibrary, created on first use and
 * kept until exit, which load() and resetForTesting() share.
 */
#include "platform/services/NetworkModule.h"

#include "platform/foundation/ModuleLibrary.h"

namespace platform {

namespace {

ModuleLibrary& library()
{
    static ModuleLibrary* module = new ModuleLibrary(QStringLiteral("tolvane_network"), "tolvaneNetworkModule");
    return *module;
}

} // namespace

NetworkModule* NetworkModule::load(QString* error)
{
    return library().as<NetworkModule>(QStringLiteral("Network support"), error);
}

void NetworkModule::resetForTesting() { library().resetForTesting(); }

} // namespace platform
