#pragma once

namespace platform {

// Exposes what this layer draws to Qt's accessibility with the platform's roles: tabs as page tabs
// (selected state, press action) in a page-tab list, bars as tool bars, alerts as alert messages,
// progress overlays as progress bars. Buttons are Qt buttons and speak for themselves (role, name
// from their visible title or the picture's meaning, press action).
class Accessibility
{
public:
    static void install(); // once; the application does it
};

} // namespace platform
