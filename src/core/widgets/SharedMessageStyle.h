#pragma once

#include <QString>

// The status-bar message style the screens share: the dark grey bar with light text (0.95),
// sliding in from the top. Messages in it stay three seconds.
class SharedMessageStyle
{
public:
    static constexpr qint64 kDurationMSecs = 3000;

    // Registers the style when it is not yet there; its name.
    static QString name();
    // A message in the shared style, for the usual three seconds.
    static void show(const QString& text);
};
