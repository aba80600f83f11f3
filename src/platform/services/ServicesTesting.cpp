#include "platform/services/ServicesTesting.h"

#include "platform/services/HealthStore.h"
#include "platform/services/MailOutbox.h"

namespace platform {

void resetServicesForTesting()
{
    HealthStore::setPermissionPresenter(nullptr);
    HealthStore::closeForTesting();
    MailOutbox::resetForTesting();
}

} // namespace platform
