#pragma once

#include "platform/ui/app/StatusBarMessageStyle.h"

#include <QString>
#include <QStringList>

namespace platform {

// Short messages in a banner that slides in over the status bar and leaves after a duration.
// Styles are registered under a name once ("Default" and "Dark" are always there); a new message
// replaces the one shown. The last message is kept for tests and assistive tools.
class StatusBarMessage
{
public:
    static QString defaultStyleName(); // "Default": light bar, dark grey text
    static QString darkStyleName();    // "Dark": dark grey bar, light text

    static void registerStyle(const QString& name, const StatusBarMessageStyle& style);
    static bool hasStyle(const QString& name);
    static StatusBarMessageStyle style(const QString& name);

    // An unknown style name shows in the default style (with a console line).
    static void show(const QString& text, qint64 durationMSecs, const QString& styleName = defaultStyleName());
    static void dismiss(bool animated = true);

    static bool isVisible();
    static QString visibleMessage();
    static QString lastMessage();
    static QString lastStyleName();
    static QStringList shownMessages(); // every message since the start or the last reset

    static void resetForTesting();
};

} // namespace platform
