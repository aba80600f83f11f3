#pragma once

class MJDetailViewController;

// Closes the campaign pop-up after a tap on it (the application delegate).
class MJDetailViewControllerDelegate
{
public:
    virtual ~MJDetailViewControllerDelegate() = default;
    virtual void cancelButtonClicked(MJDetailViewController* popup) = 0;
};
