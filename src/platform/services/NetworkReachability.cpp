/*
 * Answers from the platform setting when there is one and otherwise asks the network module,
 * logging a failed load and reporting it as unreachable.
 */
#include "platform/services/NetworkReachability.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/services/NetworkModule.h"

namespace platform {

bool NetworkReachability::isInternetReachable()
{
    const QVariant configured = PlatformSettings::value(QStringLiteral("network/available"));
    // Returning here keeps a configured answer, even false, from loading the module.
    if (configured.isValid())
        return PlatformSettings::boolValue(QStringLiteral("network/available"), false);
    QString error;
    NetworkModule* module = NetworkModule::load(&error);
    if (!module) {
        ConsoleLog::log(error);
        return false;
    }
    return module->hasRoutableAddress();
}

} // namespace platform
