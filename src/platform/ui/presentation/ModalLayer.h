#pragma once

#include <functional>

class QWidget;

namespace platform {

// A view that takes the input from what lies under it: an alert's dimming, a presented sheet, a
// popover's outside, a picker's dimming, a progress overlay. What it covers (the views stacked below
// it under the same parent, and everything in them) is hidden from assistive tools and refuses
// their actions, as it refuses the mouse. Escape runs the cancel of the top one.
class ModalLayer
{
public:
    static void setModal(QWidget* view, bool modal);
    static bool isModal(const QWidget* view);
    // What Escape does on this view (an alert's cancel button, a popover's tap outside); the action
    // answers whether it did anything. Without one, Escape presses a Cancel bar button inside it.
    static void setCancelAction(QWidget* view, std::function<bool()> cancel);

    // Whether a shown modal view lies over the widget.
    static bool isCovered(const QWidget* widget);
    // The top shown modal view inside root that nothing covers, or none.
    static QWidget* topModal(const QWidget* root);
    // Escape: runs the cancel of the top modal view inside root; true when something was cancelled.
    static bool cancelTop(const QWidget* root);
    // Presses the first shown, enabled Cancel bar button inside a view; false when there is none.
    static bool pressCancelButton(const QWidget* within);
};

} // namespace platform
