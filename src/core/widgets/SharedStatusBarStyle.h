#pragma once

#include <QString>

// The status-bar message style the screens share: the platform's dark bar, text white 0.95,
// sliding in from the top. A screen registers it before its first message (registering again
// changes nothing) and shows its messages under name(), for 3 seconds unless it says otherwise.
class SharedStatusBarStyle
{
public:
    static constexpr qint64 kDurationMSecs = 3000;

    static QString name(); // "SharedStatusBarStyle"
    static void registerStyle();
    static void show(const QString& text, qint64 durationMSecs = kDurationMSecs);
};
