/*
 * Shows status-bar messages in a style built from the default values, with bar colour, text colour
 * and animation set here. show() calls registerStyle() each time, which returns early once the
 * name is known, so callers need no setup.
 */
#include "core/widgets/SharedStatusBarMessage.h"

#include "core/widgets/AppLook.h"

#include "platform/ui/app/StatusBarMessage.h"

using platform::StatusBarMessage;

const QString SharedStatusBarMessage::kStyleName = QStringLiteral("TolvaneShared");

void SharedStatusBarMessage::registerStyle()
{
    if (StatusBarMessage::hasStyle(kStyleName))
        return;
    platform::StatusBarMessageStyle style;
    style.barColor = AppLook::darkGrayText();
    style.textColor = AppLook::grey(0.95);
    style.animation = platform::StatusBarMessageAnimation::SlideFromTop;
    StatusBarMessage::registerStyle(kStyleName, style);
}

void SharedStatusBarMessage::show(const QString& text, qint64 durationMSecs)
{
    registerStyle();
    StatusBarMessage::show(text, durationMSecs, kStyleName);
}
