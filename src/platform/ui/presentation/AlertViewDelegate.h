#pragma once

namespace platform {

class AlertView;

// Told which button of an alert view was tapped (0 is the cancel button when there is one).
class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView*, int buttonIndex) { (void)buttonIndex; }
    virtual void alertViewDidDismissWithButtonIndex(AlertView*, int buttonIndex) { (void)buttonIndex; }
};

} // namespace platform
