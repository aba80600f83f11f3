#pragma once

#include <QColor>
#include <QFont>

namespace platform {

enum class StatusBarMessageAnimation { SlideFromTop, Fade, None };

// The look of a status-bar message, registered under a name.
struct StatusBarMessageStyle
{
    QColor barColor = QColor(247, 247, 247);
    QColor textColor = QColor(85, 85, 85);
    QFont font;
    StatusBarMessageAnimation animation = StatusBarMessageAnimation::SlideFromTop;
};

} // namespace platform
