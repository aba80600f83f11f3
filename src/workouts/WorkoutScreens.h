#pragma once

#include "platform/ui/app/Orientation.h"

#include <QSize>
#include <QString>

#include <functional>

namespace platform {
class FormSheetController;
class ViewController;
} // namespace platform

// What the workout's rows screen and its small editors share: their orientations, the status-bar
// message they tell a failure with, and how an editor is put up as a sheet.
class WorkoutScreens
{
public:
    // Portrait on a phone, the two landscape orientations on a tablet.
    static platform::InterfaceOrientationMask orientations();

    // A short message in the shared dark style (dark grey bar, light text, from the top), 3 s.
    static void showStatusMessage(const QString& text);

    // The editors' bar: the system Cancel item on the left and the system Save item on the right.
    static void addCancelAndSave(platform::ViewController* content, std::function<void()> cancel,
                                 std::function<void()> save);

    // The editor in a navigation controller (bar tint AccentColor) in a form sheet of that size
    // with the small editors' settings, presented from the presenter, animated.
    static platform::FormSheetController* presentSheet(platform::ViewController* presenter,
                                                       platform::ViewController* content, QSize size);
};
