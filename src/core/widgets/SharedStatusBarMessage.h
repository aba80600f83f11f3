#pragma once

#include <QString>

// The application's status-bar messages: one style under one shared name for every screen (the
// dark grey bar, text white 0.95, sliding in from the top), registered at the first use.
class SharedStatusBarMessage
{
public:
    static const QString kStyleName; // "TolvaneShared"
    static constexpr qint64 kDefaultDurationMSecs = 3000;

    static void registerStyle();
    // Registers the style when needed, then shows the text for the duration.
    static void show(const QString& text, qint64 durationMSecs = kDefaultDurationMSecs);
};
