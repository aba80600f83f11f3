/*
 * Reads and writes a screen's mode as the integer tag on the tab-bar item of its navigation or
 * split view controller; a null screen, or one outside such a container, reads as -1 and is left
 * alone by the setter.
 */
#include "catalogue/CatalogueMode.h"

#include "platform/ui/app/Device.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBarItem.h"

int CatalogueModeTag::ofNavigationController(const platform::ViewController* screen)
{
    platform::NavigationController* nav = screen ? screen->navigationController() : nullptr;
    return nav ? nav->tabBarItem()->tag() : kNoContainer;
}

int CatalogueModeTag::ofSplitView(const platform::ViewController* screen)
{
    platform::SplitViewController* split = screen ? screen->splitViewController() : nullptr;
    return split ? split->tabBarItem()->tag() : kNoContainer;
}

int CatalogueModeTag::ofSplitViewOnTablet(const platform::ViewController* screen)
{
    // The device decides, not the containers present: a tablet screen outside a split view gives
    // -1, without falling back to its navigation controller.
    return platform::Device::current().isPad() ? ofSplitView(screen) : ofNavigationController(screen);
}

void CatalogueModeTag::setOnNavigationController(const platform::ViewController* screen, int mode)
{
    if (platform::NavigationController* nav = screen ? screen->navigationController() : nullptr)
        nav->tabBarItem()->setTag(mode);
}
