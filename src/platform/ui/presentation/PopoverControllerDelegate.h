#pragma once

namespace platform {

class PopoverController;

// Asked before a tap outside closes a popover, and told after it closed that way.
class PopoverControllerDelegate
{
public:
    virtual ~PopoverControllerDelegate() = default;
    virtual bool popoverControllerShouldDismissPopover(PopoverController*) { return true; }
    virtual void popoverControllerDidDismissPopover(PopoverController*) {}
};

} // namespace platform
