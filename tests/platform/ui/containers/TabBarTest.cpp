/*
 * Runs a tab bar controller with six tabs on a phone, where four fit beside "More", and on a
 * tablet, where all six fit. Selections and reorderings are made as a user would make them, and
 * the delegate logs what it is told while saving the selected index and the tab order in the user
 * defaults. The second test reads those two values back after a restart to rebuild the same bar.
 * Tab indexes count the controller's tabs, while positions count the places on the bar, and the
 * two part ways once "More" is present.
 */
#include "platform/ui/SampleScreens.h"
#include "support/UITest.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/containers/MoreListViewController.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/TabBar.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/containers/TabBarCustomizeViewController.h"
#include "platform/ui/containers/TabBarItem.h"

#include <QPointer>

using namespace platform;

namespace {

// Remembers what the tab bar controller told it, and keeps the user's order and tab as the
// application does: the top screens' class names and the selected index.
class RecordingDelegate : public TabBarControllerDelegate
{
public:
    QStringList calls;

    void tabBarControllerDidSelectViewController(TabBarController* tabs, ViewController* selected) override
    {
        // A stack reports its own class, so tabs held in stacks all appear as NavigationController
        // here, and the plain one as SettingsScreen.
        calls << "didSelect " + selected->className();
        // For the "More" list the index is NotFound, the largest qint64, so the stored number
        // needs the full 64 bits.
        UserDefaults::standard().setInteger("kWhichTab", tabs->selectedIndex());
    }
    void tabBarControllerWillBeginCustomizingViewControllers(TabBarController* tabs, const QList<ViewController*>&) override
    {
        calls << "willBegin";
        // The sheet must already exist when the delegate hears that editing begins.
        EXPECT_NE(tabs->customizingSheet(), nullptr);
    }
    void tabBarControllerDidEndCustomizingViewControllers(TabBarController* tabs, const QList<ViewController*>&,
                                                          bool changed) override
    {
        // The bool is formatted as a number, which gives "changed=1" or "changed=0".
        calls << QString("didEnd changed=%1").arg(changed);
        // Leaves the stored order alone when the user closed the sheet without moving a tab.
        if (!changed)
            return;
        QStringList names;
        for (ViewController* tab : tabs->viewControllers()) {
            // A stack is saved under the class of its top screen, because its own class name is
            // the same for each stack and could not tell the tabs apart. The cast gives null for a
            // plain screen, which is saved under its own class.
            auto* nav = qobject_cast<NavigationController*>(tab);
            names << (nav ? nav->topViewController()->className() : tab->className());
        }
        UserDefaults::standard().setObject("kTabBarOrder", names);
    }
};

} // namespace

class TabBarTest : public tolvane::test::UITest
{
protected:
    // The six tabs in their first order, with the tags the shell gives them; Settings is a plain
    // screen, not a stack, so that the "More" stack has to borrow it.
    QList<ViewController*> sixTabs()
    {
        const QStringList names {"Exercises", "Workouts", "Logs", "Extras", "Body Stats", "Settings"};
        // Tags differ from positions on purpose of the checks: Extras is at index 3 with tag 4,
        // and Settings at index 5 with tag 3.
        const int tags[] = {0, 1, 2, 4, 5, 3};
        QList<ViewController*> tabs;
        for (int i = 0; i < names.size(); ++i) {
            auto* screen = new LoggingScreen(names[i], nullptr);
            // The cast is needed because the two branches have unrelated pointer types, and the
            // conditional needs one common type.
            ViewController* tab = i == 5 ? static_cast<ViewController*>(screen) : new NavigationController(screen);
            tab->tabBarItem()->setTitle(names[i]);
            tab->tabBarItem()->setTag(tags[i]);
            tab->tabBarItem()->setImageName("missing-picture");
            tabs << tab;
        }
        return tabs;
    }

    // The tabs are set before the delegate, so the log holds nothing from filling the bar.
    TabBarController* shell(RecordingDelegate* delegate)
    {
        auto* tabs = showRoot(new TabBarController);
        tabs->setViewControllers(sixTabs());
        tabs->setDelegate(delegate);
        return tabs;
    }
};

TEST_F(TabBarTest, SixTabsOnAPhoneShowFourAndMoreThroughWhichTheOthersOpen)
{
    RecordingDelegate delegate;
    TabBarController* tabs = shell(&delegate);
    EXPECT_EQ(tabs->visibleTabTitles(), (QStringList {"Exercises", "Workouts", "Logs", "Extras", "More"}));
    EXPECT_EQ(tabs->moreListTitles(), (QStringList {"Body Stats", "Settings"}));
    EXPECT_EQ(tabs->tabBar()->titles(), tabs->visibleTabTitles());
    // The fifth place, "More", starts at 4 * 75 = 300 and ends at 375. There is no sixth place, so
    // position 5 has an empty rectangle.
    EXPECT_EQ(tabs->tabBar()->tabRect(4), QRect(4 * 75, 0, 75, 49)) << "five equal tabs across 375 points";
    EXPECT_TRUE(tabs->tabBar()->tabRect(5).isEmpty());
    EXPECT_EQ(tabs->selectedIndex(), 0);

    EXPECT_TRUE(tabs->tapTab("More"));
    // "More" is not one of the six tabs, so there is no index for it. The next check pins the
    // exact value, since it is what gets stored.
    EXPECT_EQ(tabs->selectedIndex(), TabBarController::NotFound);
    EXPECT_EQ(tabs->selectedIndex(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(tabs->selectedViewController(), tabs->moreNavigationController());
    EXPECT_EQ(window().topViewController(), tabs->moreListViewController());
    EXPECT_EQ(tabs->moreListViewController()->rowTitles(), (QStringList {"Body Stats", "Settings"}));
    EXPECT_EQ(UserDefaults::standard().integerForKey("kWhichTab"), TabBarController::NotFound);

    // A stack opened from the list goes back to it with "More".
    EXPECT_TRUE(tabs->moreListViewController()->tapRow(0));
    // Row 0 of the list is the first tab that did not fit, index 4.
    EXPECT_EQ(tabs->selectedIndex(), 4);
    EXPECT_EQ(window().topViewController()->title(), "Body Stats");
    // This 4 is the place of "More" on the bar and equals the tab index only by coincidence.
    EXPECT_EQ(tabs->tabBar()->selectedPosition(), 4) << "the More item stays highlighted";
    EXPECT_EQ(visibleBarButtons(), QStringList {"More"});
    EXPECT_TRUE(tapBackButton());
    EXPECT_EQ(window().topViewController(), tabs->moreListViewController());

    // A plain screen is borrowed by the "More" stack and given back, alive, when left.
    QPointer<ViewController> settings = tabs->viewControllers()[5];
    EXPECT_TRUE(tabs->openFromMoreList(1));
    EXPECT_EQ(window().topViewController(), settings);
    EXPECT_EQ(settings->navigationController(), tabs->moreNavigationController());
    EXPECT_TRUE(tapBackButton());
    // Lets any pending deletion run first, so that a screen wrongly deleted on the way back would
    // show as null below.
    flush();
    ASSERT_FALSE(settings.isNull());
    EXPECT_EQ(settings->parentViewController(), tabs);
    EXPECT_EQ(tabs->viewControllers().size(), 6);

    // One entry each for "More", the Body Stats stack and the plain Settings screen. Going back to
    // the list adds none.
    EXPECT_EQ(delegate.calls, (QStringList {"didSelect NavigationController", "didSelect NavigationController",
                                            "didSelect SettingsScreen"}));
    // A selection made by the program tells no delegate; one beyond the bar goes through "More".
    tabs->setSelectedIndex(5);
    EXPECT_EQ(tabs->selectedIndex(), 5);
    EXPECT_EQ(window().topViewController(), settings);
    tabs->setSelectedIndex(17);
    EXPECT_EQ(tabs->selectedIndex(), 5) << "an index with no tab changes nothing";
    EXPECT_EQ(delegate.calls.size(), 3);
}

TEST_F(TabBarTest, TheEditSheetReordersByDragAndAStoredOrderAndTheMoreListComeBack)
{
    RecordingDelegate delegate;
    TabBarController* tabs = shell(&delegate);
    tabs->tapTab("More");
    // Drops the entry made by tapping "More", leaving the log to the edit sheet.
    delegate.calls.clear();

    EXPECT_TRUE(tapBarButton("Edit"));
    ASSERT_TRUE(tabs->isCustomizing());
    EXPECT_NE(tabs->customizingSheet()->contentView(), nullptr);
    EXPECT_FALSE(tabs->moveTabWhileCustomizing(6, 0)) << "no such tab";
    // Settings moves from index 5 to 1 and the tabs between shift one place on. Extras goes from 3
    // to 4 and so drops off the bar into the "More" list.
    EXPECT_TRUE(tabs->moveTabWhileCustomizing(5, 1)); // Settings to the second place
    EXPECT_TRUE(tapBarButton("Done"));
    EXPECT_FALSE(tabs->isCustomizing());
    EXPECT_EQ(delegate.calls, (QStringList {"willBegin", "didEnd changed=1"}));
    EXPECT_EQ(tabs->visibleTabTitles(), (QStringList {"Exercises", "Settings", "Workouts", "Logs", "More"}));
    EXPECT_EQ(tabs->moreListTitles(), (QStringList {"Extras", "Body Stats"}));
    EXPECT_EQ(UserDefaults::standard().stringArrayForKey("kTabBarOrder"),
              (QStringList {"ExercisesScreen", "SettingsScreen", "WorkoutsScreen", "LogsScreen", "ExtrasScreen",
                            "Body StatsScreen"}));

    // Unchanged: said so, nothing stored.
    tapBarButton("Edit");
    tapBarButton("Done");
    EXPECT_EQ(delegate.calls.last(), "didEnd changed=0");
    flush();

    // The next launch: the tabs as built, put into the stored order, and the "More" list selected.
    startApplication("phone-4.7");
    // The controller and its tabs are new, but the user defaults are still there after the
    // restart, and the loop below depends on them.
    auto* again = showRoot(new TabBarController);
    QList<ViewController*> built = sixTabs();
    QList<ViewController*> ordered;
    for (const QString& name : UserDefaults::standard().stringArrayForKey("kTabBarOrder"))
        for (ViewController* tab : built) {
            auto* nav = qobject_cast<NavigationController*>(tab);
            // Compares by the same name the delegate stored. The contains check keeps one tab from
            // being taken twice if a name were repeated.
            if ((nav ? nav->topViewController() : tab)->className() == name && !ordered.contains(tab)) {
                ordered << tab;
                break;
            }
        }
    // A stored name that matches no tab would leave the list short.
    ASSERT_EQ(ordered.size(), 6);
    again->setViewControllers(ordered);
    // The stored index is still the NotFound written when "More" was tapped, because reordering
    // does not write it. Unlike 17 in the test above, this value does select something: the "More"
    // list.
    again->setSelectedIndex(UserDefaults::standard().integerForKey("kWhichTab"));
    EXPECT_EQ(again->visibleTabTitles(), (QStringList {"Exercises", "Settings", "Workouts", "Logs", "More"}));
    EXPECT_EQ(again->selectedIndex(), TabBarController::NotFound);
    EXPECT_EQ(window().topViewController(), again->moreListViewController());
}

TEST_F(TabBarTest, ATabletShowsAllSixTabs)
{
    // Restarts as a tablet before the shell is built, so the controller lays out for the wide
    // screen from the start.
    startApplication("tablet");
    RecordingDelegate delegate;
    TabBarController* tabs = shell(&delegate);
    EXPECT_EQ(tabs->visibleTabTitles(), (QStringList {"Exercises", "Workouts", "Logs", "Extras", "Body Stats", "Settings"}));
    EXPECT_TRUE(tabs->moreListTitles().isEmpty());
    // A tab can be tapped by position as well as by title. With no "More" item, position 5 is also
    // tab index 5.
    EXPECT_TRUE(tabs->tapTab(5));
    EXPECT_EQ(tabs->selectedIndex(), 5);
    EXPECT_EQ(window().topViewController()->title(), "Settings");
}
