/*
 * Runs the application's main tab bar. Each tab has a role, and the role gives its title, images,
 * tag, root class name and analytics event; rootScreenOf() and roleOf() go the other way, from a
 * tab's controller back to its role. The order of the tabs is stored as root class names and the
 * selection as an index, both in the user defaults, and the restore methods read them back. The
 * class is its own delegate from viewDidAppear() on, and from then the user's taps and reorderings
 * are logged and stored.
 */
#include "core/shell/TabBarViewController.h"

#include "core/widgets/AppLook.h"
#include "core/widgets/PatternBackground.h"
#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/MoreListViewController.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBarItem.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewCellLabel.h"

using platform::NavigationController;
using platform::uiText;
using platform::UserDefaults;
using platform::ViewController;

// Holds the selected index, or NotFound while the "More" list is selected.
const QString TabBarViewController::kWhichTab = QStringLiteral("kWhichTab");
// Holds the class names of the tabs' root screens, in tab order.
const QString TabBarViewController::kTabBarOrder = QStringLiteral("kTabBarOrder");

namespace {

// roleOf() and tabImageNames() go through this list, so a new role must be added here as well as
// to the switches below; otherwise its tab would count as having no role.
constexpr TabBarViewController::TabRole kRoles[] = {
    TabBarViewController::TabRole::Exercises,
    TabBarViewController::TabRole::Workouts,
    TabBarViewController::TabRole::Logs,
    TabBarViewController::TabRole::Settings,
    TabBarViewController::TabRole::Extras,
    TabBarViewController::TabRole::BodyStats,
};

} // namespace

TabBarViewController::TabBarViewController(QObject* owner)
    : TabBarController(owner)
{
}

// --- The tabs ------------------------------------------------------------------------------------

QString TabBarViewController::tabTitle(TabRole role)
{
    // There is no default label, so a compiler can warn when a new role is not handled; the return
    // after the switch serves only values outside the enumeration.
    switch (role) {
    case TabRole::Exercises: return uiText("EXERCISES", "Exercises");
    case TabRole::Workouts: return uiText("WORKOUTS", "Workouts");
    case TabRole::Logs: return uiText("LOGS", "Logs");
    case TabRole::Settings: return uiText("Settings", "Settings");
    case TabRole::Extras: return uiText("Extras", "Extras");
    case TabRole::BodyStats: return uiText("BodyStats", "Body Stats");
    }
    return {};
}

QString TabBarViewController::tabImageName(TabRole role)
{
    switch (role) {
    case TabRole::Exercises: return QStringLiteral("000-dumbbell");
    case TabRole::Workouts: return QStringLiteral("809-clipboard");
    case TabRole::Logs: return QStringLiteral("851-calendar");
    case TabRole::Settings: return QStringLiteral("740-gear");
    case TabRole::Extras: return QStringLiteral("762-shopping-bag");
    case TabRole::BodyStats: return QStringLiteral("884-ruler");
    }
    return {};
}

QString TabBarViewController::tabSelectedImageName(TabRole role)
{
    // The pair is tied by name alone: "740-gear" goes with "740-gear-selected".
    return tabImageName(role) + "-selected";
}

QStringList TabBarViewController::tabImageNames()
{
    QStringList names;
    for (TabRole role : kRoles)
        names << tabImageName(role) << tabSelectedImageName(role);
    return names;
}

// The usual tag of each role. setUpTabItem() takes the tag as a separate argument, so a caller can
// give a tab a different one.
int TabBarViewController::tabTag(TabRole role)
{
    switch (role) {
    case TabRole::Exercises: return 0;
    case TabRole::Workouts: return 1;
    case TabRole::Logs: return 2;
    case TabRole::Settings: return 3;
    case TabRole::Extras: return 4;
    case TabRole::BodyStats: return 5;
    }
    return -1;
}

// These names must equal what className() returns for the root screens, because roleOf() compares
// the two. saveTabOrder() writes the same class names to the defaults, so after a class is renamed
// an order stored earlier no longer matches and is ignored.
QString TabBarViewController::rootClassName(TabRole role)
{
    switch (role) {
    case TabRole::Exercises: return QStringLiteral("ExerciseViewController");
    case TabRole::Workouts: return QStringLiteral("WorkoutViewController");
    case TabRole::Logs: return QStringLiteral("LogCalendarViewController");
    case TabRole::Settings: return QStringLiteral("SettingsViewController");
    case TabRole::Extras: return QStringLiteral("ExtrasViewController");
    case TabRole::BodyStats: return QStringLiteral("BodyViewController");
    }
    return {};
}

// The event names are fixed and do not follow the tab titles: Workouts is logged as "Training" and
// BodyStats as "Tracker".
QString TabBarViewController::analyticsEvent(TabRole role)
{
    switch (role) {
    case TabRole::Exercises: return QStringLiteral("Selected Tab: Exercises");
    case TabRole::Workouts: return QStringLiteral("Selected Tab: Training");
    case TabRole::Logs: return QStringLiteral("Selected Tab: Logs");
    case TabRole::Settings: return QStringLiteral("Selected Tab: Settings");
    case TabRole::Extras: return QStringLiteral("Selected Tab: Extras");
    case TabRole::BodyStats: return QStringLiteral("Selected Tab: Tracker");
    }
    return {};
}

// Unwraps a tab down to its first screen: a split view leads to its master, and a navigation stack
// there leads to its root. An empty container stands for itself, so a tab that is not null never
// gives null.
ViewController* TabBarViewController::rootScreenOf(ViewController* tab)
{
    if (auto* split = qobject_cast<platform::SplitViewController*>(tab))
        return split->masterViewController() ? rootScreenOf(split->masterViewController()) : tab;
    if (auto* nav = qobject_cast<NavigationController*>(tab))
        return nav->rootViewController() ? nav->rootViewController() : tab;
    return tab;
}

// Null and a controller whose root class is not in the table, such as the "More" list, have no
// role.
std::optional<TabBarViewController::TabRole> TabBarViewController::roleOf(ViewController* tab)
{
    if (!tab)
        return std::nullopt;
    const QString name = rootScreenOf(tab)->className();
    for (TabRole role : kRoles)
        if (rootClassName(role) == name)
            return role;
    return std::nullopt;
}

void TabBarViewController::setUpTabItem(ViewController* tab, TabRole role, int tag)
{
    platform::TabBarItem* item = tab->tabBarItem();
    item->setTitle(tabTitle(role));
    item->setImageName(tabImageName(role));
    item->setSelectedImageName(tabSelectedImageName(role));
    item->setTag(tag);
}

// The tab item is set on the stack, not on the root screen, because the stack is the controller
// that becomes the tab.
NavigationController* TabBarViewController::makeTabStack(ViewController* root, TabRole role)
{
    auto* nav = new NavigationController(root);
    setUpTabItem(nav, role, tabTag(role));
    nav->navigationBar()->setBarTintColor(AppLook::cellBackground());
    nav->navigationBar()->setTranslucent(true);
    return nav;
}

// --- The look ------------------------------------------------------------------------------------

void TabBarViewController::applyAppearance()
{
    // Taken by reference, so that the assignments change the shared appearance and not a copy.
    platform::BarAppearance& bars = platform::NavigationBar::appearance();
    bars.titleFont = AppLook::helveticaNeue(20);
    bars.titleColor = AppLook::darkGrayText();
    bars.tintColor = AppLook::accentColor();
    platform::TableViewCell::setAppearanceTintColor(AppLook::accentColor());
}

void TabBarViewController::styleMoreListCell(platform::TableViewCell* cell)
{
    cell->setBackgroundColor(AppLook::cellBackground());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    cell->textLabel()->setTextColor(AppLook::darkGrayText());
    cell->textLabel()->setFont(AppLook::helveticaNeue(20));
}

void TabBarViewController::moreListDidLoad(platform::MoreListViewController* list)
{
    platform::TableView* table = list->tableView();
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    table->setBackgroundBrush(AppLook::listBackground());
    // The list's cells are made when its table is: reloads and new orders reuse them.
    for (platform::TableViewCell* cell : table->visibleCells())
        styleMoreListCell(cell);
    // The "More" stack does not come from makeTabStack(), so its bar gets the same tint here.
    moreNavigationController()->navigationBar()->setBarTintColor(AppLook::cellBackground());
}

// --- Selection and order -------------------------------------------------------------------------

void TabBarViewController::restoreTabOrder()
{
    // A stored order is not applied on a tablet; the tabs stay as they were set up.
    if (platform::Device::current().isPad())
        return;
    const QStringList stored = UserDefaults::standard().stringArrayForKey(kTabBarOrder);
    if (stored.isEmpty())
        return;
    QList<ViewController*> remaining = viewControllers();
    const qsizetype count = remaining.size();
    QList<ViewController*> order;
    for (const QString& name : stored) {
        // Each tab is taken once, so a list naming one tab twice cannot stand for another.
        for (ViewController* tab : remaining) {
            // The stored names are root class names, so the tab is unwrapped before the
            // comparison.
            if (rootScreenOf(tab)->className() == name) {
                order << tab;
                remaining.removeOne(tab);
                // Leaving the loop at once is necessary, since removeOne() has just changed the
                // list being iterated.
                break;
            }
        }
    }
    // The order is applied only if every tab found its place. With six tabs, five stored names
    // leave five matches and the present order stands, so no tab can disappear; a name that
    // matches no tab is merely skipped.
    if (order.size() == count)
        setViewControllers(order);
}

// The stored index counts positions in the order that was in force when it was saved, so
// restoreTabOrder() has to run first.
void TabBarViewController::restoreSelectedTab()
{
    // NotFound selects the "More" list where there is one; an index that is no tab changes nothing.
    setSelectedIndex(UserDefaults::standard().integerForKey(kWhichTab));
}

void TabBarViewController::saveTabOrder()
{
    // The root screens, not the screens on top: a screen pushed onto a tab would name a class that
    // no tab has at the next launch, and the order would be lost.
    QStringList names;
    for (ViewController* tab : viewControllers())
        names << rootScreenOf(tab)->className();
    UserDefaults::standard().setObject(kTabBarOrder, names);
}

// --- Rotation ------------------------------------------------------------------------------------

platform::InterfaceOrientationMask TabBarViewController::supportedInterfaceOrientations() const
{
    // Tablets are held to landscape; other devices follow the base class.
    if (platform::Device::current().isPad())
        return platform::orientation::landscape();
    return TabBarController::supportedInterfaceOrientations();
}

bool TabBarViewController::shouldAutorotate() const
{
    if (platform::Device::current().isPad())
        return true;
    // NotFound with a controller selected means the "More" list; the first test keeps out the case
    // where nothing is selected. Off a tablet, that list does not rotate.
    const bool moreListSelected = selectedViewController() && selectedIndex() == NotFound;
    if (moreListSelected)
        return false;
    return TabBarController::shouldAutorotate();
}

// --- The user's taps -----------------------------------------------------------------------------

void TabBarViewController::viewDidAppear(bool animated)
{
    TabBarController::viewDidAppear(animated);
    // Until this point the delegate methods below are not called through this object, so a
    // selection restored before the bar appears is neither logged nor written back. Later
    // appearances set the same delegate again.
    setDelegate(this);
}

void TabBarViewController::tabBarControllerDidSelectViewController(
    platform::TabBarController*, ViewController* selected)
{
    // By the tab's role, not its tag: on a tablet Extras and Settings both carry 3. "More" has no role.
    if (const std::optional<TabRole> role = roleOf(selected))
        platform::Analytics::logEvent(analyticsEvent(*role));
    // Stored for "More" too, although it is not logged: selectedIndex() is then NotFound, which
    // restoreSelectedTab() turns back into "More".
    UserDefaults::standard().setInteger(kWhichTab, selectedIndex());
}

void TabBarViewController::tabBarControllerWillBeginCustomizingViewControllers(
    platform::TabBarController*, const QList<ViewController*>&)
{
    // The sheet can be null, in which case there is nothing to decorate.
    if (platform::TabBarCustomizeViewController* sheet = customizingSheet())
        PatternBackground::apply(sheet->contentView());
}

void TabBarViewController::tabBarControllerDidEndCustomizingViewControllers(
    platform::TabBarController*, const QList<ViewController*>&, bool changed)
{
    // saveTabOrder() reads viewControllers() and not the list passed in, so the controller must
    // already hold the new order when this is called. Closing the sheet without a change leaves
    // the stored order alone.
    if (changed)
        saveTabOrder();
}
