/*
 * Creates the one container on first use and never destroys it.
 */
#include "platform/services/AdBannerContainer.h"

namespace platform {

AdBannerContainer& AdBannerContainer::shared()
{
    static AdBannerContainer* container = new AdBannerContainer;
    return *container;
}

} // namespace platform
