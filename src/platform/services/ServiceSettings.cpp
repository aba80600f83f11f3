#include "platform/services/ServiceSettings.h"

#include "platform/foundation/PlatformSettings.h"

namespace platform {
namespace {

QString text(const char* key) { return PlatformSettings::stringValue(QString::fromLatin1(key)).trimmed(); }

} // namespace

QString ServiceSettings::supportAddress() { return text("support/address"); }
QString ServiceSettings::analyticsKey() { return text("analytics/key"); }
QString ServiceSettings::mailingListApiKey() { return text("mailingList/apiKey"); }
QString ServiceSettings::mailingListId() { return text("mailingList/listId"); }
QString ServiceSettings::mailingListEndpoint() { return text("mailingList/endpoint"); }
QString ServiceSettings::webBaseAddress() { return text("web/baseAddress"); }
QString ServiceSettings::homePage() { return text("web/homePage"); }
QString ServiceSettings::storeProductPageTemplate() { return text("store/productPageTemplate"); }
QString ServiceSettings::storeApplicationId() { return text("store/applicationId"); }
QString ServiceSettings::storeMoreApplicationsId() { return text("store/moreApplicationsId"); }
QString ServiceSettings::adUnitId() { return text("ads/unitId"); }

bool ServiceSettings::canSendMail() { return PlatformSettings::boolValue("mail/canSendMail", true); }
QString ServiceSettings::mailFrom() { return text("mail/from"); }
bool ServiceSettings::mailDesktopClientEnabled() { return PlatformSettings::boolValue("mail/desktopClient", true); }
bool ServiceSettings::healthDataAvailable() { return PlatformSettings::boolValue("health/available", true); }
QString ServiceSettings::cloudDocumentsPath() { return text("cloud/documentsPath"); }

} // namespace platform
