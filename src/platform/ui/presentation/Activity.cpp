/*
 * Builds the activity type strings from one shared prefix, which
 * ActivityViewController::analyticsValue() relies on to recognize them and put the caller's own
 * prefix in its place.
 */
#include "platform/ui/presentation/Activity.h"

namespace platform {

QString Activity::typePrefix() { return QStringLiteral("tolvane.platform.activity."); }
QString Activity::typeMail() { return typePrefix() + QStringLiteral("Mail"); }
QString Activity::typeSaveToCameraRoll() { return typePrefix() + QStringLiteral("SaveToCameraRoll"); }
QString Activity::typePrint() { return typePrefix() + QStringLiteral("Print"); }
QString Activity::typeAssignToContact() { return typePrefix() + QStringLiteral("AssignToContact"); }
QString Activity::typeCopyToPasteboard() { return typePrefix() + QStringLiteral("CopyToPasteboard"); }

} // namespace platform
