#include "personal_plan/PersonalWorkoutViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"

using platform::uiText;

PersonalWorkoutViewController::PersonalWorkoutViewController(platform::TableViewStyle, QObject* owner)
    : TableViewController(platform::TableViewStyle::Grouped, owner)
{
    setTitle(uiText("Generator", "Generator"));
}

void PersonalWorkoutViewController::viewDidLoad()
{
    platform::NavigationController* stack = navigationController();
    if (!stack || !stack->presentingViewController())
        return; // in a popover a tap outside closes it
    auto* cancel = new platform::BarButtonItem(platform::SystemItem::Cancel, this);
    connect(cancel, &platform::BarButtonItem::triggered, this, [stack] { stack->dismissViewController(true); });
    navigationItem()->setLeftBarButtonItem(cancel);
}
