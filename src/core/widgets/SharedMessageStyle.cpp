/*
 * Shows status-bar messages in a style derived from the platform's dark one, with its own text
 * colour and animation. show() asks name() for the style, which registers it on first need and
 * leaves an existing one untouched.
 */
#include "core/widgets/SharedMessageStyle.h"

#include "core/widgets/AppLook.h"

#include "platform/ui/StatusBarMessage.h"

using platform::StatusBarMessage;

QString SharedMessageStyle::name()
{
    const QString name = QStringLiteral("TolvaneShared");
    if (!StatusBarMessage::hasStyle(name)) {
        platform::StatusBarMessageStyle style = StatusBarMessage::style(StatusBarMessage::darkStyleName());
        style.textColor = AppLook::grey(0.95);
        style.animation = platform::StatusBarMessageAnimation::SlideFromTop;
        StatusBarMessage::registerStyle(name, style);
    }
    return name;
}

void SharedMessageStyle::show(const QString& text) { StatusBarMessage::show(text, kDurationMSecs, name()); }
