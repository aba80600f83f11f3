/*
 * Resets the services' shared state in one call, so that a test does not see what an earlier one
 * left behind. A service that gains state of its own needs its reset added here.
 */
#include "platform/services/ServicesTesting.h"

#include "platform/services/AdBannerContainer.h"
#include "platform/services/CloudDocuments.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/HealthStore.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/MailOutbox.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/SystemSound.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/WebImageCache.h"

namespace platform {

void resetServicesForTesting()
{
    HealthStore::setPermissionPresenter(nullptr);
    HealthStore::closeForTesting();
    MailOutbox::resetForTesting();
    LocalNotificationCenter::shared().resetForTesting();
    SystemSound::resetForTesting();
    CloudDocuments::resetForTesting();
    HttpClient::resetForTesting();
    WebImageCache::shared().clearMemory();
    UrlOpener::resetForTesting();
    AdBannerContainer::shared().resetForTesting();
    // Clears only the prompt's state in memory; its counts and answers in the user defaults stay.
    RatingPrompt::shared().resetForTesting();
    // 604800 seconds, one week.
    WebImageCache::shared().setMaxCacheAgeSeconds(7 * 24 * 3600);
    // The empty handler swallows notifications, so a test brings up none on the desktop.
    DesktopNotifier::setHandlerForTesting([](const QString&, const QString&) {});
}

} // namespace platform
