#include "personal_plan/PersonalWorkoutViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/presentation/PopoverController.h"

using platform::uiText;

PersonalWorkoutViewController::PersonalWorkoutViewController(platform::TableViewStyle, QObject* owner)
    : TableViewController(platform::TableViewStyle::Grouped, owner)
{
    setTitle(uiText("Generator", "Generator"));
}

void PersonalWorkoutViewController::viewDidLoad()
{
    platform::NavigationController* stack = navigationController();
    if (!stack)
        return;
    // Modal on a phone, a popover over nearly the whole screen on a tablet: either way a way out.
    auto* cancel = new platform::BarButtonItem(platform::SystemItem::Cancel, this);
    connect(cancel, &platform::BarButtonItem::triggered, this, [stack] {
        if (stack->presentingViewController()) {
            stack->dismissViewController(true);
        } else if (auto* popover = qobject_cast<platform::PopoverController*>(stack->parent())) {
            popover->dismissPopoverAnimated(true);
            popover->deleteLater();
        }
    });
    navigationItem()->setLeftBarButtonItem(cancel);
}
