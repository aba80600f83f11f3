#pragma once

#include "platform/ui/app/WeakDelegate.h"
#include "platform/ui/containers/TabBarControllerDelegate.h"
#include "platform/ui/containers/TabBarCustomizeViewController.h"
#include "platform/ui/containers/ViewController.h"

#include <QIcon>
#include <QList>
#include <QPointer>

#include <limits>

namespace platform {

class MoreListViewController;
class NavigationController;
class TabBar;
class TabBarCustomizeViewController;

// Tabs of screens over a tab bar. With more tabs than the bar holds (five on a phone, eight on a
// tablet) the bar shows the first ones and "More", a list in a navigation stack of its own through
// which the others open; its Edit sheet reorders the tabs. Owns its tabs.
class TabBarController : public ViewController
{
    Q_OBJECT
public:
    // The selected index while the "More" list is selected.
    static constexpr qint64 NotFound = std::numeric_limits<qint64>::max();

    explicit TabBarController(QObject* owner = nullptr);

    QList<ViewController*> viewControllers() const;
    // Takes ownership; tabs left out are deleted.
    void setViewControllers(const QList<ViewController*>& controllers, bool animated = false);

    qint64 selectedIndex() const;
    void setSelectedIndex(qint64 index); // NotFound selects the "More" list
    ViewController* selectedViewController() const { return m_selected; }
    void setSelectedViewController(ViewController* controller); // a tab or moreNavigationController()
    NavigationController* moreNavigationController();
    MoreListViewController* moreListViewController();
    // The tabs the bar has no room for, in order.
    QList<ViewController*> moreViewControllers() const;
    QList<ViewController*> customizableViewControllers() const;
    void setCustomizableViewControllers(const QList<ViewController*>& controllers);

    TabBarControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TabBarControllerDelegate* delegate) { m_delegate = delegate; }
    TabBar* tabBar();

    // What the bar shows: tab titles, "More" last when it is there.
    QStringList visibleTabTitles() const;
    QStringList moreListTitles() const;

    // The user's actions.
    bool tapTab(int position);              // a tab of the bar, "More" included
    bool tapTab(const QString& title);
    bool openFromMoreList(int row);
    void beginCustomizingTabBar();          // Edit in the "More" list
    bool isCustomizing() const { return m_customizing != nullptr; }
    TabBarCustomizeViewController* customizingSheet() const { return m_customizing; }
    bool moveTabWhileCustomizing(int from, int to);
    void endCustomizingTabBar();            // Done in the edit sheet

    InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override;
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation to) const override;
    // Hides the bar, and the selected screen takes the whole view (a full-screen layout).
    bool isTabBarHidden() const { return m_tabBarHidden; }
    void setTabBarHidden(bool hidden);
    QList<ViewController*> childViewControllers() const override { return viewControllers(); }
    QList<ViewController*> visibleChildViewControllers() const override;

    void layoutTabs();

    // A tab's title (its item's, else the screen's) and its picture for lists, greyed.
    static QString titleOf(ViewController* tab);
    static QIcon listIconOf(ViewController* tab);

protected:
    void loadView() override;
    // The "More" list's screen has been made: when it is first shown, or first asked for its table.
    virtual void moreListDidLoad(MoreListViewController*) {}

private:
    friend class MoreListViewController;
    int maxBarTabs() const;
    bool hasMore() const;
    int barTabCount() const;
    void rebuildBar();
    void select(ViewController* target);
    void show(ViewController* shown);
    bool userSelects(ViewController* target);

    QList<QPointer<ViewController>> m_tabs;
    QList<QPointer<ViewController>> m_customizable;
    bool m_customizableSet = false;
    bool m_tabBarHidden = false;
    QPointer<ViewController> m_selected;
    QPointer<ViewController> m_shown; // in the content area: a tab or the "More" stack
    NavigationController* m_more = nullptr;
    MoreListViewController* m_moreList = nullptr;
    WeakDelegate<TabBarControllerDelegate> m_delegate;
    QPointer<TabBarCustomizeViewController> m_customizing;
    QList<QPointer<ViewController>> m_orderBeforeCustomizing;
    QWidget* m_content = nullptr;
    TabBar* m_tabBar = nullptr;
};

} // namespace platform
