#pragma once

#include <QColor>
#include <QFont>

#include <optional>

namespace platform {

// The look of a bar. Unset values fall back to the application-wide appearance of that kind of
// bar, then to the window's tint, then to the platform's defaults.
struct BarAppearance
{
    std::optional<QColor> barTintColor; // the bar's background
    std::optional<QColor> tintColor;    // its buttons
    std::optional<QFont> titleFont;
    std::optional<QColor> titleColor;
    std::optional<bool> translucent;

    // This appearance with the unset values taken from another.
    BarAppearance over(const BarAppearance& fallback) const
    {
        BarAppearance out = *this;
        if (!out.barTintColor)
            out.barTintColor = fallback.barTintColor;
        if (!out.tintColor)
            out.tintColor = fallback.tintColor;
        if (!out.titleFont)
            out.titleFont = fallback.titleFont;
        if (!out.titleColor)
            out.titleColor = fallback.titleColor;
        if (!out.translucent)
            out.translucent = fallback.translucent;
        return out;
    }
};

} // namespace platform
