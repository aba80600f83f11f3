/*
 * Maps each service setting to its key in PlatformSettings, so callers never spell out a key
 * themselves. Text values go through the text helpers, which trim them, while switches are read as
 * booleans with a default of true. Nothing is cached here: each call asks PlatformSettings again.
 */
#include "platform/services/ServiceSettings.h"

#include "platform/foundation/PlatformSettings.h"

namespace platform {
namespace {

// Trimming makes a value of nothing but blanks count as empty, so a caller's test for an unset
// value needs only isEmpty().
QString text(const QString& key) { return PlatformSettings::stringValue(key).trimmed(); }
QString text(const char* key) { return text(QString::fromLatin1(key)); }
// Slot 2 with the field "icon" reads "moreApps/slot2/icon". The slot number is not checked against
// a range; it simply becomes part of the key.
QString slotText(int slot, const char* field) { return text(QStringLiteral("moreApps/slot%1/%2").arg(slot).arg(QLatin1String(field))); }

} // namespace

// The keys here are the names used in the settings file and are listed in the header, so renaming
// one means changing both places and existing settings files.
QString ServiceSettings::supportAddress() { return text("support/address"); }
QString ServiceSettings::analyticsKey() { return text("analytics/key"); }
QString ServiceSettings::mailingListApiKey() { return text("mailingList/apiKey"); }
QString ServiceSettings::mailingListId() { return text("mailingList/listId"); }
QString ServiceSettings::mailingListEndpoint() { return text("mailingList/endpoint"); }
QString ServiceSettings::webBaseAddress() { return text("web/baseAddress"); }
QString ServiceSettings::homePage() { return text("web/homePage"); }
QString ServiceSettings::facebookApplicationAddress() { return text("social/facebookApplication"); }
QString ServiceSettings::facebookWebAddress() { return text("social/facebookWeb"); }
QString ServiceSettings::twitterApplicationAddress() { return text("social/twitterApplication"); }
QString ServiceSettings::twitterWebAddress() { return text("social/twitterWeb"); }
QString ServiceSettings::storeProductPageTemplate() { return text("store/productPageTemplate"); }
QString ServiceSettings::storeApplicationId() { return text("store/applicationId"); }
QString ServiceSettings::storeMoreApplicationsId() { return text("store/moreApplicationsId"); }
QString ServiceSettings::adUnitId() { return text("ads/unitId"); }
QString ServiceSettings::storeWebAddress() { return text("store/webAddress"); }
QString ServiceSettings::storeAffiliateToken() { return text("store/affiliateToken"); }
QString ServiceSettings::moreAppsBackground() { return text("moreApps/background"); }
QString ServiceSettings::moreAppsSlotIcon(int slot) { return slotText(slot, "icon"); }
QString ServiceSettings::moreAppsSlotName(int slot) { return slotText(slot, "name"); }
QString ServiceSettings::moreAppsSlotStoreId(int slot) { return slotText(slot, "storeId"); }

// The second argument is the value for a missing key, so mail counts as available unless the
// settings say otherwise.
bool ServiceSettings::canSendMail() { return PlatformSettings::boolValue("mail/canSendMail", true); }
QString ServiceSettings::mailFrom() { return text("mail/from"); }
bool ServiceSettings::mailDesktopClientEnabled() { return PlatformSettings::boolValue("mail/desktopClient", true); }
bool ServiceSettings::healthDataAvailable() { return PlatformSettings::boolValue("health/available", true); }
QString ServiceSettings::cloudDocumentsPath() { return text("cloud/documentsPath"); }

} // namespace platform
