#pragma once

#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/containers/TabBarControllerDelegate.h"

#include <QString>

#include <optional>

namespace platform {
class NavigationController;
class TableView;
class TableViewCell;
} // namespace platform

// The application's tabs. Remembers the tab the user selects ("kWhichTab") and the order the user
// arranges in the "More" list's edit sheet ("kTabBarOrder"), restores both at launch (the order on
// a phone only), reports the user's tab selections to the analytics and decides the rotation of
// the whole shell. Both values are stored without synchronizing: they reach the file at the next
// synchronization or at quit.
//
// Tags: the catalogue screens read their mode from the tags of the tabs' items, so the tags are
// fixed per layout; what a tab is for (its role) is found from the class of its root screen,
// because on a tablet two tabs share a tag.
class TabBarViewController : public platform::TabBarController, public platform::TabBarControllerDelegate
{
    Q_OBJECT
public:
    enum class TabRole { Exercises, Workouts, Logs, Settings, Extras, BodyStats };

    static const QString kWhichTab;    // integer: the selected index, NotFound for the "More" list
    static const QString kTabBarOrder; // list of texts: the class names of the tabs' root screens

    explicit TabBarViewController(QObject* owner = nullptr);

    // What each role's tab shows and carries.
    static QString tabTitle(TabRole role);
    static QString tabImageName(TabRole role);
    static QString tabSelectedImageName(TabRole role);
    static QStringList tabImageNames(); // every tab's, plain and selected, for the start to decode ahead
    static int tabTag(TabRole role); // of its navigation controller (phone and tablet)
    static QString rootClassName(TabRole role);
    static QString analyticsEvent(TabRole role);

    // The screen a tab was built around: a navigation controller's root, a split view's master's
    // root, else the tab itself. Its class name stands for the tab in "kTabBarOrder".
    static platform::ViewController* rootScreenOf(platform::ViewController* tab);
    static std::optional<TabRole> roleOf(platform::ViewController* tab);

    // A tab's item: title, pictures and a tag.
    static void setUpTabItem(platform::ViewController* tab, TabRole role, int tag);
    // A tab's navigation stack around its root: the role's item and the bars' colour (translucent).
    static platform::NavigationController* makeTabStack(platform::ViewController* root, TabRole role);

    // The look of every navigation bar and table cell of the application.
    static void applyAppearance();
    // A cell of the "More" list in the list look.
    static void styleMoreListCell(platform::TableViewCell* cell);

    // At launch: the stored order (phone only; an order that does not name every tab exactly once
    // is ignored), then the stored selection. Neither is reported or stored again.
    void restoreTabOrder();
    void restoreSelectedTab();
    // The current order into "kTabBarOrder".
    void saveTabOrder();

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override;

    // TabBarControllerDelegate (itself, from its first appearance on).
    void tabBarControllerDidSelectViewController(
        platform::TabBarController* tabs, platform::ViewController* selected) override;
    void tabBarControllerWillBeginCustomizingViewControllers(
        platform::TabBarController* tabs, const QList<platform::ViewController*>& order) override;
    void tabBarControllerDidEndCustomizingViewControllers(platform::TabBarController* tabs,
        const QList<platform::ViewController*>& order, bool changed) override;

protected:
    void viewDidAppear(bool animated) override;
    // The "More" list's look, its table's and its cells', given once it is made: it is made when
    // first shown, not at launch.
    void moreListDidLoad(platform::MoreListViewController* list) override;
};
