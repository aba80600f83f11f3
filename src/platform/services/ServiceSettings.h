#pragma once

#include <QString>

namespace platform {

// The values that identify the maker's accounts and services, and the switches of the platform's
// services. All come from the platform settings file (PlatformSettings); every default is empty or
// the safe choice, so nothing of an account is built into the program.
//
//   support/address              the support e-mail address
//   analytics/key                the analytics account key (kept local; never sent)
//   mailingList/apiKey           the mailing-list key, "<hex>-<data centre>"
//   mailingList/listId           the list identifier
//   mailingList/endpoint         the service's address, "{dc}" standing for the data centre
//   web/baseAddress              the maker's web site (promotion documents)
//   web/homePage                 the home page of the settings' help section
//   social/facebookApplication   the maker's page in the social application (never opened here:
//   social/facebookWeb           only web and mail links open) and the same page on the web
//   social/twitterApplication    the same for the maker's other social account
//   social/twitterWeb
//   store/productPageTemplate    the web page of a store product, "{id}" standing for its identifier
//   store/applicationId          this application's store identifier
//   store/moreApplicationsId     the store identifier of the maker's other applications
//   store/webAddress             the store's web address (scheme and host) for campaign-tagged links
//   store/affiliateToken         the maker's store affiliate token of those links
//   moreApps/background          the picture behind the cross-promotion screen
//   moreApps/slotN/icon, /name, /storeId   slot N (1 to 3) of that screen: its icon picture, display
//                                name and store identifier; an empty slot opens nothing
//   ads/unitId                   the banner-ad unit identifier
//   mail/canSendMail             false: behave as a device without a mail account (default true)
//   mail/from                    the sender address written into composed messages (optional)
//   mail/desktopClient           false: keep composed messages in the outbox only (default true)
//   health/available             false: the device has no health store (default true)
//   cloud/documentsPath          the cloud document folder; empty: no cloud account
//   network/available            true or false overrides the network test (tests; CI has no internet)
//   device/machineIdentifier     overrides the hardware identifier read from the host
//   device/systemName            overrides the host system's name ("debian")
//   device/systemVersion         overrides the host system's version ("12")
class ServiceSettings
{
public:
    static QString supportAddress();
    static QString analyticsKey();
    static QString mailingListApiKey();
    static QString mailingListId();
    static QString mailingListEndpoint();
    static QString webBaseAddress();
    static QString homePage();
    static QString facebookApplicationAddress();
    static QString facebookWebAddress();
    static QString twitterApplicationAddress();
    static QString twitterWebAddress();
    static QString storeProductPageTemplate();
    static QString storeApplicationId();
    static QString storeMoreApplicationsId();
    static QString adUnitId();
    static QString storeWebAddress();
    static QString storeAffiliateToken();
    static QString moreAppsBackground();
    static QString moreAppsSlotIcon(int slot);
    static QString moreAppsSlotName(int slot);
    static QString moreAppsSlotStoreId(int slot);

    static bool canSendMail();
    static QString mailFrom();
    static bool mailDesktopClientEnabled();
    static bool healthDataAvailable();
    static QString cloudDocumentsPath();
};

} // namespace platform
