#pragma once

namespace platform {

// Exposes the controls to Qt's accessibility with the platform's roles: labels as static text,
// pictures as graphics, switches as check boxes (value "on"/"off", toggle action), segments as
// radio buttons in a group, picker wheels and date pickers as spin boxes (value: the picked row or
// date; increase and decrease pick the neighbour), page controls as sliders, pop-tips as tool tips
// and gesture hints as dialogs (press closes them). Text fields speak their placeholder as their
// description. Installed with the rest of the platform's accessibility.
class ControlsAccessibility
{
public:
    static void install();
};

} // namespace platform
