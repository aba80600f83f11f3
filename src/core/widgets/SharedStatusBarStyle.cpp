/*
 * Derives a status-bar style from the platform's dark one and shows messages under its name.
 * show() does not register the style, so registerStyle() has to run before it; that call builds
 * the style anew each time.
 */
#include "core/widgets/SharedStatusBarStyle.h"

#include "core/widgets/AppLook.h"

#include "platform/ui/StatusBarMessage.h"

QString SharedStatusBarStyle::name() { return QStringLiteral("SharedStatusBarStyle"); }

void SharedStatusBarStyle::registerStyle()
{
    platform::StatusBarMessageStyle style = platform::StatusBarMessage::style(platform::StatusBarMessage::darkStyleName());
    style.textColor = AppLook::grey(0.95);
    style.animation = platform::StatusBarMessageAnimation::SlideFromTop;
    platform::StatusBarMessage::registerStyle(name(), style);
}

void SharedStatusBarStyle::show(const QString& text, qint64 durationMSecs)
{
    platform::StatusBarMessage::show(text, durationMSecs, name());
}
