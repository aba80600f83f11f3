#pragma once

#include <QString>

class QWidget;

namespace platform {

// A short message in a dark rounded box near the bottom of the window that goes after a while.
// It takes no input. The last text is kept for tests.
class Toast
{
public:
    static constexpr qint64 defaultDurationMSecs = 2000;

    static void show(const QString& text, qint64 durationMSecs = defaultDurationMSecs);
    static bool isVisible();
    static QString visibleText();
    static QString lastText();
    static void resetForTesting();
};

} // namespace platform
