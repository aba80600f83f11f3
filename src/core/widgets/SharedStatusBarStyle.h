#pragma once

#include <QString>

// The status-bar message style the screens share: the platform's dark bar, text white 0.95,
// sliding in from the top. A screen registers it before its first message (registering again
// changes nothing) and shows its messages under name().
class SharedStatusBarStyle
{
public:
    static QString name(); // "SharedStatusBarStyle"
    static void registerStyle();
};
