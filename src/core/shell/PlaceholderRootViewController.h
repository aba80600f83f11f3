#pragma once

#include "platform/ui/containers/ViewController.h"

// The window's root after start-up until the tab shell takes its place: the application's name
// on the shared pattern background.
class PlaceholderRootViewController : public platform::ViewController
{
    Q_OBJECT
public:
    using platform::ViewController::ViewController;

protected:
    void viewDidLoad() override;
};
