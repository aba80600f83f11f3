/*
 * Hooks that tell an object about a TabBarController's selections and tab customizing, and let it
 * answer before a selection. All have a default body, so an implementer overrides just the ones it
 * needs.
 */
#pragma once

#include <QList>

namespace platform {

class TabBarController;
class ViewController;

// Told of the user's tab selections and of the "More" list's edit sheet. Every hook is optional.
class TabBarControllerDelegate
{
public:
    virtual ~TabBarControllerDelegate() = default;

    // The default answer is true, so a delegate that does not override this raises no objection to
    // a selection.
    virtual bool tabBarControllerShouldSelectViewController(TabBarController*, ViewController*) { return true; }
    virtual void tabBarControllerDidSelectViewController(TabBarController*, ViewController*) {}
    virtual void tabBarControllerWillBeginCustomizingViewControllers(TabBarController*, const QList<ViewController*>&) {}
    virtual void tabBarControllerWillEndCustomizingViewControllers(TabBarController*, const QList<ViewController*>&,
                                                                   bool changed)
    {
        // The parameter keeps its name to document the flag; Q_UNUSED silences the warning in the
        // empty default.
        Q_UNUSED(changed)
    }
    virtual void tabBarControllerDidEndCustomizingViewControllers(TabBarController*, const QList<ViewController*>&,
                                                                  bool changed)
    {
        Q_UNUSED(changed)
    }
};

} // namespace platform
