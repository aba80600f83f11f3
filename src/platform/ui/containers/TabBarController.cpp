/*
 * Switches between child controllers through a tab bar and moves the tabs that do not fit into a
 * list behind "More". User taps go through userSelects(), which consults the delegate, while
 * selection from code goes straight to select(); both end in show(), which swaps the views, and
 * rebuildBar(), which updates the bar. m_selected is the chosen tab and m_shown the controller
 * whose view fills the content area; they differ when a tab is displayed inside the "More" stack.
 * Tabs can be set and selected before the view exists, and loadView() then catches up.
 */
#include "platform/ui/containers/TabBarController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/ContainerView.h"
#include "platform/ui/containers/MoreListViewController.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/TabBar.h"
#include "platform/ui/containers/TabBarCustomizeViewController.h"
#include "platform/ui/containers/TabBarItem.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/controls/SystemIcons.h"

namespace platform {
QString TabBarController::titleOf(ViewController* tab)
{
    // The tab bar item's title wins; the screen's own title is used only when that one is empty.
    const QString title = tab->tabBarItem()->title();
    return title.isEmpty() ? tab->title() : title;
}

QIcon TabBarController::listIconOf(ViewController* tab)
{
    const QColor grey(146, 146, 146);
    const QSize size(30, 30);
    const QPixmap picture = Image::pixmap(tab->tabBarItem()->imageName(), size);
    return QIcon(picture.isNull() ? SystemIcons::pixmap(SystemIcons::Glyph::Placeholder, size, grey)
                                  : Image::tinted(picture, grey));
}

TabBarController::TabBarController(QObject* owner)
    : ViewController(owner)
{
}

void TabBarController::loadView()
{
    // The callback holds a QPointer so that a layout arriving after the controller is gone does
    // nothing.
    auto* view = new ContainerView([self = QPointer<TabBarController>(this)] {
        if (self)
            self->layoutTabs();
    });
    m_content = new QWidget(view);
    m_content->setObjectName(QStringLiteral("TabContent"));
    m_tabBar = new TabBar(view);
    connect(m_tabBar, &TabBar::tabTapped, this, [this](int position) { tapTab(position); });
    setView(view);
    rebuildBar();
    // A selection made before loading only recorded m_shown, as there was no content widget yet.
    // Calling show() again attaches its view; since old and new are the same, it sends no
    // appearance callbacks.
    if (m_shown)
        show(m_shown);
}

TabBar* TabBarController::tabBar()
{
    // Asking for the view loads it, and loadView() is what creates the bar.
    view();
    return m_tabBar;
}

QList<ViewController*> TabBarController::viewControllers() const
{
    // Tabs deleted elsewhere are skipped, so indexes throughout this class refer to this filtered
    // list and not to m_tabs directly.
    QList<ViewController*> out;
    for (ViewController* c : m_tabs)
        if (c)
            out << c;
    return out;
}

int TabBarController::maxBarTabs() const { return Device::current().isPad() ? 8 : 5; }
bool TabBarController::hasMore() const { return viewControllers().size() > maxBarTabs(); }
int TabBarController::barTabCount() const
{
    // With too many tabs the last place goes to "More". On a phone 5 tabs all fit, but 7 leave 4
    // on the bar, "More" at position 4 and 3 tabs in the list.
    return hasMore() ? maxBarTabs() - 1 : int(viewControllers().size());
}

QList<ViewController*> TabBarController::moreViewControllers() const
{
    return hasMore() ? viewControllers().mid(barTabCount()) : QList<ViewController*> {};
}

NavigationController* TabBarController::moreNavigationController()
{
    // Built on first use and adopted as a child, but kept out of m_tabs so that it does not count
    // as a tab or take an index.
    if (!m_more) {
        m_moreList = new MoreListViewController(this);
        m_more = new NavigationController(m_moreList, nullptr);
        adoptChild(m_more);
        m_more->tabBarItem()->setTitle(uiText("More", "More"));
    }
    return m_more;
}

MoreListViewController* TabBarController::moreListViewController()
{
    moreNavigationController();
    return m_moreList;
}

void TabBarController::setViewControllers(const QList<ViewController*>& controllers, bool)
{
    QList<ViewController*> wanted;
    // Nulls, repeats and the "More" controller are dropped, so each tab occurs once and "More"
    // cannot end up inside its own list.
    for (ViewController* c : controllers)
        if (c && !wanted.contains(c) && c != m_more)
            wanted << c;
    for (ViewController* old : viewControllers()) {
        if (wanted.contains(old))
            continue;
        // A tab that is on screen gets its disappearance callbacks while it is still a child,
        // before it is released and scheduled for deletion.
        if (old == m_shown && old->isViewLoaded() && isOnScreen()) {
            old->beginAppearanceTransition(false, false);
            old->endAppearanceTransition();
        }
        releaseChild(old);
        old->deleteLater();
    }
    m_tabs.clear();
    for (ViewController* c : wanted) {
        adoptChild(c);
        m_tabs << c;
        // Tabs that stay are connected again on each call; the unique connection keeps one change
        // from rebuilding the bar several times.
        connect(c->tabBarItem(), &TabBarItem::changed, this, &TabBarController::rebuildBar, Qt::UniqueConnection);
        connect(c, &ViewController::titleChanged, this, &TabBarController::rebuildBar, Qt::UniqueConnection);
    }
    // Until setCustomizableViewControllers() has been called, every tab may be customized, so the
    // list follows the tabs.
    if (!m_customizableSet) {
        m_customizable.clear();
        for (ViewController* c : wanted)
            m_customizable << c;
    }
    rebuildBar();
    if (m_moreList)
        m_moreList->reload();
    ViewController* keep = m_selected;
    // The selection survives if its tab is still present, or if it is "More" and the tabs still
    // overflow. Running select() again matters even then, because the tab may have moved between
    // the bar and the list.
    if (keep && (wanted.contains(keep) || (keep == m_more && hasMore())))
        select(keep);
    else
        select(wanted.value(0));
}

QList<ViewController*> TabBarController::customizableViewControllers() const
{
    QList<ViewController*> out;
    for (ViewController* c : m_customizable)
        if (c)
            out << c;
    return out;
}

void TabBarController::setCustomizableViewControllers(const QList<ViewController*>& controllers)
{
    m_customizableSet = true;
    m_customizable.clear();
    for (ViewController* c : controllers)
        if (c)
            m_customizable << c;
}

qint64 TabBarController::selectedIndex() const
{
    // "More" is not one of the tabs, so it reports NotFound, the same value that
    // setSelectedIndex() accepts to select it.
    if (!m_selected || m_selected == m_more)
        return NotFound;
    return viewControllers().indexOf(m_selected.data());
}

void TabBarController::setSelectedIndex(qint64 index)
{
    if (index == NotFound) {
        if (hasMore())
            select(moreNavigationController());
        return;
    }
    const QList<ViewController*> tabs = viewControllers();
    if (index < 0 || index >= tabs.size()) {
        ConsoleLog::log(QString("There is no tab at index %1; the selection stays.").arg(index));
        return;
    }
    select(tabs[int(index)]);
}

void TabBarController::setSelectedViewController(ViewController* controller)
{
    // Controllers that are neither a tab nor "More" are ignored, and so is null.
    if (controller && (controller == m_more || viewControllers().contains(controller)))
        select(controller);
}

QStringList TabBarController::visibleTabTitles() const
{
    // The order matches the positions on the bar, with "More" last, which lets tapTab() turn a
    // title into a position.
    QStringList out;
    const QList<ViewController*> tabs = viewControllers();
    for (int i = 0; i < barTabCount(); ++i)
        out << titleOf(tabs[i]);
    if (hasMore())
        out << uiText("More", "More");
    return out;
}

QStringList TabBarController::moreListTitles() const
{
    QStringList out;
    for (ViewController* tab : moreViewControllers())
        out << titleOf(tab);
    return out;
}

void TabBarController::rebuildBar()
{
    if (!m_tabBar)
        return;
    QList<TabBar::Tab> tabs;
    const QList<ViewController*> all = viewControllers();
    for (int i = 0; i < barTabCount(); ++i) {
        TabBarItem* item = all[i]->tabBarItem();
        tabs << TabBar::Tab {titleOf(all[i]), item->imageName(), item->selectedImageName(), false};
    }
    if (hasMore())
        tabs << TabBar::Tab {uiText("More", "More"), QString(), QString(), true};
    // The tabs go in first, as the position refers to the new buttons.
    m_tabBar->setTabs(tabs);
    int position = -1;
    if (m_selected == m_more && m_more) {
        position = barTabCount();
    } else if (m_selected) {
        const int index = int(all.indexOf(m_selected.data()));
        // A selected tab from the list highlights "More": with 7 tabs on a phone, index 5 is past
        // the 4 on the bar and becomes position 4.
        position = index >= 0 && index < barTabCount() ? index : (hasMore() ? barTabCount() : -1);
    }
    m_tabBar->setSelectedPosition(position);
}

void TabBarController::select(ViewController* target)
{
    if (!target)
        return;
    const QList<ViewController*> tabs = viewControllers();
    const int index = int(tabs.indexOf(target));
    const bool throughMore = target == m_more || (index >= barTabCount() && hasMore());
    // Set before any popping below, because the callback that returns a borrowed tab compares it
    // with m_selected.
    m_selected = target;

    // Tabs shown through "More" go back to its list; the others have no way back.
    for (ViewController* tab : tabs)
        if (auto* nav = qobject_cast<NavigationController*>(tab))
            nav->setRootBackAction(QString(), {});
    ViewController* shown = target;
    if (throughMore && target != m_more) {
        // A navigation controller is shown directly, with a back button on its root that leads to
        // the list. Any other screen has no bar of its own here, so it is pushed onto the "More"
        // stack as a borrowed one.
        if (auto* nav = qobject_cast<NavigationController*>(target)) {
            nav->setRootBackAction(uiText("More", "More"), [this] { select(moreNavigationController()); });
        } else {
            shown = moreNavigationController();
            // Going back to the list first returns a tab borrowed earlier before the next one is
            // pushed.
            m_more->popToRootViewController(false);
            m_more->pushBorrowedViewController(target, [this](ViewController* back) {
                adoptChild(back);
                // If the returned tab is still the selected one, the user went back to the list,
                // so "More" becomes the selection. If another tab was chosen, m_selected already
                // names that one and is left alone.
                if (m_selected == back)
                    m_selected = m_more;
            });
        }
    } else if (target == m_more) {
        m_more->popToRootViewController(false);
    }
    show(shown);
    // A tab borrowed by the "More" stack goes back once another tab is shown.
    if (m_more && shown != m_more && m_more->viewControllers().size() > 1)
        m_more->popToRootViewController(false);
    rebuildBar();
}

void TabBarController::show(ViewController* shown)
{
    ViewController* old = m_shown;
    // Recorded even when there is no content widget yet, so that loadView() can show it later.
    m_shown = shown;
    if (!m_content || !shown)
        return;
    QWidget* v = shown->view();
    if (v->parentWidget() != m_content)
        v->setParent(m_content);
    v->setGeometry(QRect(QPoint(0, 0), m_content->size()));
    // Needed after setParent(), which hides a widget.
    v->show();
    // Showing the same controller again only refits its view. This also covers moving from the
    // "More" list to a tab borrowed by its stack, where m_shown stays the same.
    if (old == shown)
        return;
    const AppearanceState state = appearanceState();
    const bool onScreen = state == AppearanceState::Appeared || state == AppearanceState::Appearing;
    // Each appearance callback pair encloses the change: both transitions begin before the old
    // view is hidden and end after it.
    if (onScreen) {
        if (old)
            old->beginAppearanceTransition(false, false);
        shown->beginAppearanceTransition(true, false);
    }
    if (old && old->isViewLoaded())
        old->view()->hide();
    if (onScreen) {
        if (old)
            old->endAppearanceTransition();
        shown->endAppearanceTransition();
    }
}

QList<ViewController*> TabBarController::visibleChildViewControllers() const
{
    return m_shown ? QList<ViewController*> {m_shown.data()} : QList<ViewController*> {};
}

void TabBarController::layoutTabs()
{
    if (!m_tabBar)
        return;
    QWidget* v = view();
    // A hidden bar is placed just below the view and its height goes to the content: in a view 568
    // high the content gets 519 with the bar and 568 without.
    const int barTop = m_tabBarHidden ? v->height() : v->height() - TabBar::barHeight;
    m_tabBar->setVisible(!m_tabBarHidden);
    m_tabBar->setGeometry(0, barTop, v->width(), TabBar::barHeight);
    m_content->setGeometry(0, 0, v->width(), std::max(0, barTop));
    if (m_shown)
        m_shown->view()->setGeometry(QRect(QPoint(0, 0), m_content->size()));
}

bool TabBarController::userSelects(ViewController* target)
{
    if (!target)
        return false;
    // The delegate can refuse here, before anything changes. Selection from code does not pass
    // this way and so cannot be refused.
    if (TabBarControllerDelegate* d = m_delegate.get())
        if (!d->tabBarControllerShouldSelectViewController(this, target))
            return false;
    // "More" is left to select() even when already selected, since that pops its stack back to the
    // list.
    if (target == m_selected && target != m_more) {
        // A second tap on the selected tab goes back to its root.
        if (auto* nav = qobject_cast<NavigationController*>(target))
            nav->popToRootViewController(true);
    } else {
        select(target);
    }
    // Also reported for a second tap on the selected tab.
    if (TabBarControllerDelegate* d = m_delegate.get())
        d->tabBarControllerDidSelectViewController(this, target);
    return true;
}

bool TabBarController::tapTab(int position)
{
    if (position < 0)
        return false;
    if (position < barTabCount())
        return userSelects(viewControllers().value(position));
    if (position == barTabCount() && hasMore())
        return userSelects(moreNavigationController());
    return false;
}

bool TabBarController::tapTab(const QString& title)
{
    // The first match counts when several tabs share a title.
    const int position = int(visibleTabTitles().indexOf(title));
    return position >= 0 && tapTab(position);
}

bool TabBarController::openFromMoreList(int row)
{
    const QList<ViewController*> more = moreViewControllers();
    if (row < 0 || row >= more.size())
        return false;
    // Rows count from the first tab that is not on the bar: with 4 tabs there, row 1 is the tab at
    // index 5.
    return userSelects(more[row]);
}

void TabBarController::beginCustomizingTabBar()
{
    if (m_customizing)
        return;
    const QList<ViewController*> tabs = viewControllers();
    // This snapshot is what endCustomizingTabBar() compares with to tell whether the order
    // changed.
    m_orderBeforeCustomizing.clear();
    for (ViewController* c : tabs)
        m_orderBeforeCustomizing << c;
    m_customizing = new TabBarCustomizeViewController(this, tabs, customizableViewControllers());
    auto* sheet = new NavigationController(m_customizing, nullptr);
    if (TabBarControllerDelegate* d = m_delegate.get())
        d->tabBarControllerWillBeginCustomizingViewControllers(this, tabs);
    presentViewController(sheet, true);
}

bool TabBarController::moveTabWhileCustomizing(int from, int to)
{
    return m_customizing && m_customizing->moveTab(from, to);
}

void TabBarController::endCustomizingTabBar()
{
    if (!m_customizing)
        return;
    // The order has to be read while the customizing screen still exists, so this comes before the
    // dismissal.
    const QList<ViewController*> order = m_customizing->arrangedOrder();
    QList<ViewController*> before;
    // Tabs deleted during customizing are left out of the comparison.
    for (ViewController* c : m_orderBeforeCustomizing)
        if (c)
            before << c;
    const bool changed = order != before;
    if (TabBarControllerDelegate* d = m_delegate.get())
        d->tabBarControllerWillEndCustomizingViewControllers(this, order, changed);
    // setViewControllers() deletes tabs missing from its list, so an order with a different number
    // of tabs is not applied.
    if (changed && order.size() == before.size()) {
        setViewControllers(order);
        if (m_moreList)
            m_moreList->reload();
    }
    // Cleared before dismissing, which ends the customizing state at once: moves are refused and a
    // new session can begin while the sheet is still going away.
    m_customizing = nullptr;
    dismissViewController(true);
    if (TabBarControllerDelegate* d = m_delegate.get())
        d->tabBarControllerDidEndCustomizingViewControllers(this, viewControllers(), changed);
}

InterfaceOrientationMask TabBarController::supportedInterfaceOrientations() const
{
    // Rotation follows the selected tab and not m_shown, so a tab borrowed by the "More" stack
    // still answers for itself.
    return m_selected ? m_selected->supportedInterfaceOrientations() : ViewController::supportedInterfaceOrientations();
}

bool TabBarController::shouldAutorotate() const { return m_selected ? m_selected->shouldAutorotate() : true; }

bool TabBarController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation to) const
{
    return m_selected ? m_selected->shouldAutorotateToInterfaceOrientation(to) : true;
}

void TabBarController::setTabBarHidden(bool hidden)
{
    m_tabBarHidden = hidden;
    // Before the view is loaded this returns at once; the flag is kept and read by the next
    // layout.
    layoutTabs();
}

} // namespace platform
