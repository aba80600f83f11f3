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
    auto* module = static_cast<NetworkModule*>(library().entry());
    if (!module && error)
        *error = QStringLiteral("Network support could not be loaded: %1").arg(library().errorText());
    return module;
}

void NetworkModule::resetForTesting() { library().resetForTesting(); }

} // namespace platform
