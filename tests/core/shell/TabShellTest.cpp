/*
 * Starts the whole program on a phone or tablet profile and checks what its tab shell shows,
 * stores in the user defaults and reports as events. A test gets its shell from launch(); where
 * stored state matters it sets or arranges that state, calls relaunch() and looks at the new
 * shell. Both ways end in started(), which takes the new delegate and empties the recorded events,
 * so a test sees only the events that come after the start. The helpers turn the tabs into lists
 * of class names, tags and events, which are compared whole, so the order counts as well as the
 * content.
 */
#include "app/Tolvane2AppDelegate.h"
#include "body/WeightTrackerViewController.h"
#include "catalogue/ExerciseListViewController.h"
#include "catalogue/ExerciseViewController.h"
#include "core/shell/TabBarViewController.h"
#include "core/startup/WBCSVParser.h"
#include "core/widgets/AppLook.h"
#include "history/LogCalendarViewController.h"
#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/containers/MoreListViewController.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBar.h"
#include "platform/ui/containers/TabBarItem.h"
#include "platform/ui/gestures/GestureHint.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewCellLabel.h"
#include "support/LaunchedProgramTest.h"

#include <QFile>
#include <QLabel>

using namespace platform;

namespace {

UserDefaults& defaults()
{
    return UserDefaults::standard();
}

// The phone's tabs in the order they are built in. A place in this list is also the number stored
// for a selected tab, as long as nobody has rearranged them: 4 is Body Stats, 5 is Settings. It is
// the expected result too when a stored order is refused.
const QStringList kPhoneRoots {"ExerciseViewController", "WorkoutViewController", "LogCalendarViewController",
    "ExtrasViewController", "BodyViewController", "SettingsViewController"};

// Names each tab by the screen at its bottom, so a pushed screen does not change the answer. A
// tablet's split view is named by its master side: its first tab gives ExerciseViewController,
// although its detail shows ExerciseListViewController.
QStringList rootClassNames(TabBarController* tabs)
{
    QStringList out;
    for (ViewController* tab : tabs->viewControllers())
        out << TabBarViewController::rootScreenOf(tab)->className();
    return out;
}

// The tags are read from the tab bar items and listed in the order of the controllers, so the
// result shows whether a tag moved along with its tab.
QList<int> tags(const QList<ViewController*>& controllers)
{
    QList<int> out;
    for (ViewController* c : controllers)
        out << c->tabBarItem()->tag();
    return out;
}

// Keeps only the events with the tab prefix, so other events recorded by an opened screen do not
// disturb a comparison. An empty result means that no selection was reported.
QStringList tabEvents()
{
    QStringList out;
    for (const QString& event : Analytics::recordedEvents())
        if (event.startsWith("Selected Tab: "))
            out << event;
    return out;
}

} // namespace

// Fixture for tests that need the running program. It starts nothing by itself: a test must call
// launch() before it uses m_delegate or the window, since the profile differs from test to test.
class TabShellTest : public tolvane::test::LaunchedProgramTest
{
protected:
    void SetUp() override
    {
        // The preparations come before any launch, because the program reads its defaults while it
        // starts. The tests that expect the first tab on a first launch rely on no selection being
        // stored yet.
        LaunchedProgramTest::SetUp();
        startWithoutDefaultsOrHealthStore();
        useSmallCatalogue(); // the shell does not read it
    }

    // The program started on this data root until its start-up has finished.
    TabBarViewController* launch(const QString& profile = QStringLiteral("phone-4.7"))
    {
        return started(launchProgram(profile));
    }
    // A normal quit (pending defaults are written, as at the application's quit) and a new start,
    // which reads the defaults from the file.
    TabBarViewController* relaunch() { return started(relaunchProgram()); }
    // Common end of launch() and relaunch(). It uses EXPECT because the ASSERT macros return
    // without a value and do not compile in a function that returns one. The shell can therefore
    // come back null, and a caller that goes on to use it asserts on it first.
    TabBarViewController* started(TabBarViewController* tabs)
    {
        m_delegate = programDelegate();
        EXPECT_NE(tabs, nullptr);
        EXPECT_EQ(m_delegate->tabController(), tabs);
        // Drops what was recorded up to here, so tabEvents() in a test begins with an empty list.
        Analytics::clearForTesting();
        return tabs;
    }
    QString topScreen() { return window().topViewController()->className(); }

    // Null until the first start, then set again by started() at each launch and relaunch. The
    // fixture only points to the delegate and does not delete it.
    Tolvane2AppDelegate* m_delegate = nullptr;
};

TEST_F(TabShellTest, AFirstLaunchOnAPhoneShowsFourTabsAndMoreWithExercisesSelected)
{
    TabBarViewController* tabs = launch();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(topScreen(), "ExerciseViewController");
    // Six tabs do not fit: the bar shows the first four and gives its fifth place to "More", so
    // the tabs at index 4 and 5 become the rows of the list.
    EXPECT_EQ(tabs->visibleTabTitles(), (QStringList {"Exercises", "Workouts", "Logs", "Extras", "More"}));
    EXPECT_EQ(tabs->moreListTitles(), (QStringList {"Body Stats", "Settings"}));
    EXPECT_EQ(rootClassNames(tabs), kPhoneRoots);
    // A tag is not a position. Body Stats stands at index 4 with tag 5 and Settings at index 5
    // with tag 3, so a tag cannot stand in for the stored index.
    EXPECT_EQ(tags(tabs->viewControllers()), (QList<int> {0, 1, 2, 4, 5, 3}));
    EXPECT_EQ(tabs->customizableViewControllers(), tabs->viewControllers());
    EXPECT_EQ(static_cast<ViewController*>(m_delegate->exerciseController()),
        TabBarViewController::rootScreenOf(tabs->viewControllers()[0]));
    EXPECT_EQ(m_delegate->exerciseList(), nullptr) << "the list of all exercises is the tablet's detail";
    EXPECT_EQ(m_delegate->moreTableView(), tabs->moreListViewController()->tableView());

    // In the order of the tabs, so pictures[i] belongs to the tab at i. The picture for the
    // selected state has the same name with a suffix: "740-gear" gives "740-gear-selected".
    const QStringList pictures {
        "000-dumbbell", "809-clipboard", "851-calendar", "762-shopping-bag", "884-ruler", "740-gear"};
    for (int i = 0; i < 6; ++i) {
        // The cast gives null for a tab that is not a navigation controller, and the assert then
        // ends the test before the pointer is used.
        auto* nav = qobject_cast<NavigationController*>(tabs->viewControllers()[i]);
        ASSERT_NE(nav, nullptr);
        EXPECT_EQ(nav->tabBarItem()->imageName(), pictures[i]);
        EXPECT_EQ(nav->tabBarItem()->selectedImageName(), pictures[i] + "-selected");
        const BarAppearance bar = nav->navigationBar()->resolvedAppearance();
        EXPECT_EQ(bar.barTintColor, AppLook::cellBackground());
        EXPECT_EQ(bar.translucent, true);
        EXPECT_EQ(bar.tintColor, AppLook::accentColor());
        EXPECT_EQ(bar.titleColor, AppLook::darkGrayText());
        EXPECT_EQ(bar.titleFont->pixelSize(), 20);
    }
    EXPECT_EQ(TableViewCell::appearanceTintColor(), AppLook::accentColor());
    EXPECT_EQ(window().tintColor(), AppLook::accentColor());
    EXPECT_EQ(tabs->tabBar()->barTintColor(), AppLook::cellBackground());

    // The launch's own selection is neither reported nor stored.
    EXPECT_TRUE(tabEvents().isEmpty());
    // Asks whether the key is there and not for its value, because 0 is a valid stored selection,
    // the first tab.
    EXPECT_FALSE(defaults().hasObjectForKey(TabBarViewController::kWhichTab));
    EXPECT_FALSE(defaults().hasObjectForKey(TabBarViewController::kTabBarOrder));
}

// Every tab opens (the screens of subsystems still to come are their placeholders); each of the
// user's selections is reported by the tab's role and stored by its index.
TEST_F(TabShellTest, OnAPhoneEveryTabOpensIsReportedAndStored)
{
    TabBarViewController* tabs = launch();
    ASSERT_NE(tabs, nullptr);
    screenshot("shell-phone-exercises");
    // One selection by the user and everything that must follow from it. The steps share one shell
    // and run in order, so each begins on the screen the step before it left open.
    struct Step
    {
        QString tab; // a tab of the bar, or a row of the "More" list
        bool fromMoreList;
        QString screen;
        QString event; // empty: none
        // Index of the tab among all six, also for one opened from the list, or NotFound while the
        // "More" list itself is selected.
        qint64 whichTab;
        // Ending of the screenshot's name; empty: none is taken.
        QString shot;
    };
    // "More" is tapped again between Body Stats and Settings, because a row can only be tapped
    // while the list is showing. The last two steps are the same on purpose: tapping the tab that
    // is already selected is reported once more and leaves the stored index at 0.
    const Step steps[] = {
        {"Workouts", false, "WorkoutViewController", "Selected Tab: Training", 1, "workouts"},
        {"Logs", false, "LogCalendarViewController", "Selected Tab: Logs", 2, "logs"},
        {"Extras", false, "ExtrasViewController", "Selected Tab: Extras", 3, "extras"},
        {"More", false, "MoreListViewController", "", TabBarController::NotFound, "more"},
        {"Body Stats", true, "BodyViewController", "Selected Tab: Tracker", 4, "body-stats"},
        {"More", false, "MoreListViewController", "", TabBarController::NotFound, ""},
        {"Settings", true, "SettingsViewController", "Selected Tab: Settings", 5, "settings"},
        {"Exercises", false, "ExerciseViewController", "Selected Tab: Exercises", 0, ""},
        {"Exercises", false, "ExerciseViewController", "Selected Tab: Exercises", 0, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tab.toStdString());
        // Cleared for each step, so the list compared below holds the event of this one selection
        // and not those of earlier steps.
        Analytics::clearForTesting();
        if (step.fromMoreList) {
            // The row is found by its title, so the step does not depend on the order of the list.
            // In the built order Body Stats is row 0 and Settings row 1, while their stored
            // indexes are 4 and 5.
            ASSERT_TRUE(
                tabs->moreListViewController()->tapRow(int(tabs->moreListTitles().indexOf(step.tab))));
        } else {
            ASSERT_TRUE(tabs->tapTab(step.tab));
        }
        flush();
        EXPECT_EQ(topScreen(), step.screen);
        EXPECT_EQ(tabEvents(), step.event.isEmpty() ? QStringList() : QStringList {step.event});
        EXPECT_EQ(defaults().integerForKey(TabBarViewController::kWhichTab), step.whichTab);
        if (step.fromMoreList) {
            // A tab opened from the list lies on top of it, so its navigation bar must offer the
            // way back to the list.
            EXPECT_EQ(topNavigationController()->navigationBar()->backButtonTitle(), "More");
        }
        if (!step.shot.isEmpty())
            screenshot("shell-phone-" + step.shot);
        // A tab's first-time gesture hint is tapped away, as the user does before going on.
        while (GestureHint::tapVisible()) {
        }
    }
}

TEST_F(TabShellTest, TheMoreListAndItsEditSheetHaveTheListLook)
{
    TabBarViewController* tabs = launch();
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tabs->tapTab("More"));
    flush();
    TableView* list = m_delegate->moreTableView();
    // Qt gives a brush this style when it paints with a picture instead of a plain colour.
    EXPECT_EQ(list->backgroundBrush().style(), Qt::TexturePattern) << "bg-light";
    EXPECT_EQ(list->separatorStyle(), TableViewCellSeparatorStyle::SingleLine);
    NavigationBar* bar = tabs->moreNavigationController()->navigationBar();
    EXPECT_EQ(bar->resolvedAppearance().barTintColor, AppLook::cellBackground());
    // The bar was made with the shell: what it draws has the application's look too.
    auto* title = bar->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // The search above takes direct children only, so a label deeper inside the bar, such as one
    // in a button, is not mistaken for the title.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "More");
    EXPECT_EQ(title->font().pixelSize(), 20);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), AppLook::darkGrayText());
    // Used before and after the tabs are rearranged. The count is asserted first, as the loop
    // would pass without checking anything on an empty list. A failed assert leaves only this
    // lambda, and the test itself goes on.
    auto expectListLook = [&] {
        ASSERT_EQ(list->visibleCells().size(), 2);
        for (TableViewCell* cell : list->visibleCells()) {
            EXPECT_EQ(cell->backgroundColor(), AppLook::cellBackground());
            EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::Gray);
            EXPECT_EQ(cell->textLabel()->textColor(), AppLook::darkGrayText());
            EXPECT_EQ(cell->textLabel()->font().pixelSize(), 20);
        }
    };
    expectListLook();

    tabs->beginCustomizingTabBar();
    flush();
    ASSERT_NE(tabs->customizingSheet(), nullptr);
    EXPECT_EQ(tabs->customizingSheet()->contentView()->palette().window().style(), Qt::TexturePattern);
    screenshot("shell-phone-edit-sheet");
    // Exercises goes from the first place to the last and the other five move up by one. The bar
    // then holds Workouts, Logs, Extras and Body Stats, which leaves Settings and Exercises for
    // the list.
    ASSERT_TRUE(tabs->moveTabWhileCustomizing(0, 5));
    tabs->endCustomizingTabBar();
    flush();
    EXPECT_EQ(tabs->moreListTitles(), (QStringList {"Settings", "Exercises"}));
    expectListLook(); // also after the new order
}

// Nothing of the "More" list is made unseen at launch; asked for its table before it is shown, the
// list is made then, with the same look.
TEST_F(TabShellTest, TheMoreListIsMadeWhenFirstNeededWithTheListLook)
{
    TabBarViewController* tabs = launch();
    ASSERT_NE(tabs, nullptr);
    // These two checks have to come before moreTableView() is called, since that call makes the
    // list's view.
    EXPECT_FALSE(tabs->moreListViewController()->isViewLoaded());
    EXPECT_FALSE(tabs->moreNavigationController()->isViewLoaded());

    TableView* list = m_delegate->moreTableView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list, tabs->moreListViewController()->tableView());
    EXPECT_EQ(list->backgroundBrush().style(), Qt::TexturePattern);
    EXPECT_EQ(list->separatorStyle(), TableViewCellSeparatorStyle::SingleLine);
    // The rows can be read although the list has not been opened by a tap: asking for its table is
    // enough to fill it with the two tabs beyond the bar.
    ASSERT_EQ(list->visibleCells().size(), 2);
    for (TableViewCell* cell : list->visibleCells())
        EXPECT_EQ(cell->textLabel()->font().pixelSize(), 20);
    EXPECT_EQ(tabs->moreNavigationController()->navigationBar()->resolvedAppearance().barTintColor, AppLook::cellBackground());
}

// The order is stored by the tabs' root screens, so a screen pushed onto a tab when the order was
// arranged does not lose it at the next launch.
TEST_F(TabShellTest, TheOrderArrangedInTheEditSheetAndTheMoreListComeBackAtTheNextLaunch)
{
    TabBarViewController* tabs = launch();
    ASSERT_NE(tabs, nullptr);
    auto* workouts = qobject_cast<NavigationController*>(tabs->viewControllers()[1]);
    // The Workouts tab now shows this screen on top of its root. The order expected below still
    // names it WorkoutViewController, which is the name a new shell can find again.
    workouts->pushViewController(new ExerciseListViewController, false);
    ASSERT_TRUE(tabs->tapTab("More"));
    tabs->beginCustomizingTabBar();
    flush();
    ASSERT_TRUE(tabs->moveTabWhileCustomizing(5, 1)); // Settings to the second place
    tabs->endCustomizingTabBar();
    flush();
    // Moving index 5 to 1 pushes the four tabs between them back by one: Workouts 1 to 2, Logs 2
    // to 3, Extras 3 to 4, Body Stats 4 to 5. Extras thereby leaves the bar for the list.
    const QStringList arranged {"ExerciseViewController", "SettingsViewController", "WorkoutViewController",
        "LogCalendarViewController", "ExtrasViewController", "BodyViewController"};
    EXPECT_EQ(defaults().stringArrayForKey(TabBarViewController::kTabBarOrder), arranged);
    EXPECT_EQ(tabs->visibleTabTitles(), (QStringList {"Exercises", "Settings", "Workouts", "Logs", "More"}));
    // The tabs were arranged while the "More" list was selected, so the stored selection names no
    // tab.
    EXPECT_EQ(defaults().integerForKey(TabBarViewController::kWhichTab), TabBarController::NotFound);
    EXPECT_TRUE(defaults().hasUnsynchronizedChanges()) << "written at the quit, not before";

    // The quit writes the pending defaults to the file and the new start reads them back, so the
    // checks from here on depend on what was really saved. The old shell's pointer is replaced by
    // the new one.
    tabs = relaunch();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(rootClassNames(tabs), arranged);
    EXPECT_EQ(tabs->visibleTabTitles(), (QStringList {"Exercises", "Settings", "Workouts", "Logs", "More"}));
    // Each tag went along with its tab: Settings still has 3, now at index 1. Applying an order
    // moves the tabs and does not number them again.
    EXPECT_EQ(tags(tabs->viewControllers()), (QList<int> {0, 3, 1, 2, 4, 5}));
    EXPECT_EQ(tabs->selectedViewController(), tabs->moreNavigationController())
        << "the More list, as at quit";
    EXPECT_EQ(topScreen(), "MoreListViewController");
    EXPECT_EQ(tabs->moreListTitles(), (QStringList {"Extras", "Body Stats"}));
    EXPECT_EQ(tabs->customizableViewControllers(), tabs->viewControllers());

    // An order that keeps every tab where it was is no change and stores nothing.
    defaults().removeObject(TabBarViewController::kTabBarOrder);
    // With the key removed just before, its presence afterwards could only come from this pair of
    // calls, not from the order stored earlier.
    tabs->beginCustomizingTabBar();
    tabs->endCustomizingTabBar();
    EXPECT_FALSE(defaults().hasObjectForKey(TabBarViewController::kTabBarOrder));
}

TEST_F(TabShellTest, AStoredOrderIsAppliedOnlyWhenItNamesEveryTabOnce)
{
    // A list of names as found in the defaults and the order of the tabs that must result from it.
    struct Case
    {
        const char* name;
        QStringList stored;
        QStringList expected;
    };
    // Each tab stands at another index than in kPhoneRoots, so a stored order that was ignored
    // cannot be mistaken for one that was applied.
    const QStringList arranged {"BodyViewController", "SettingsViewController", "ExtrasViewController",
        "LogCalendarViewController", "WorkoutViewController", "ExerciseViewController"};
    // An unknown name is passed over: seven names still apply when all six tabs are among them.
    // The right number of names is not enough, though. In "a tab twice" Body Stats is taken out
    // and Settings added again, which makes six names with one tab missing, and the built order
    // stays.
    const Case cases[] = {
        {"every tab", arranged, arranged},
        {"every tab and one unknown", QStringList {"ExerciseDetailViewController"} + arranged, arranged},
        // Saved before the order was stored by the roots: a pushed screen's class stood for its tab.
        {"a screen pushed on a tab",
            {"ExerciseListViewController", "SettingsViewController", "WorkoutViewController",
                "LogCalendarViewController", "ExtrasViewController", "BodyViewController"},
            kPhoneRoots},
        {"five tabs", arranged.mid(1), kPhoneRoots},
        {"a tab twice", QStringList(arranged.mid(1)) << "SettingsViewController", kPhoneRoots},
        {"nothing", {}, kPhoneRoots},
    };
    // Only there to have a running program: each round of the loop sets the defaults in it, then
    // quits and starts it again.
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites what the round before stored. The value reaches the next start through the
        // quit inside relaunch().
        defaults().setObject(TabBarViewController::kTabBarOrder, c.stored);
        TabBarViewController* tabs = relaunch();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(rootClassNames(tabs), c.expected);
        EXPECT_EQ(tabs->viewControllers().size(), 6);
        // No selection is stored in this test, so the first tab is selected whatever the order: in
        // the arranged one that is Body Stats.
        EXPECT_EQ(tabs->selectedIndex(), 0);
    }
}

TEST_F(TabShellTest, TheStoredSelectionIsRestoredOnAPhoneThroughMoreBeyondTheBar)
{
    struct Case
    {
        QVariant whichTab; // invalid: none stored
        QString screen;
        int barPosition; // of the selected tab; 4 is "More"
    };
    // Indexes 0 to 5 name a tab, and NotFound brings back the "More" list. Anything else, here 6
    // and -1, falls back to the first tab. The two columns count differently: in the row for 4 the
    // first number is Body Stats among all tabs, the last is the place of "More" in the bar, which
    // is lit for 5 as well.
    const Case cases[] = {
        {QVariant(), "ExerciseViewController", 0},
        {2, "LogCalendarViewController", 2},
        {3, "ExtrasViewController", 3},
        {4, "BodyViewController", 4},
        {5, "SettingsViewController", 4},
        {TabBarController::NotFound, "MoreListViewController", 4},
        {6, "ExerciseViewController", 0},
        {-1, "ExerciseViewController", 0},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whichTab.toString().toStdString());
        defaults().setObject(TabBarViewController::kWhichTab, c.whichTab);
        TabBarViewController* tabs = relaunch();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(topScreen(), c.screen);
        EXPECT_EQ(tabs->tabBar()->selectedPosition(), c.barPosition);
        EXPECT_TRUE(tabEvents().isEmpty());
    }
    // The tab opened through "More" goes back to the list.
    defaults().setInteger(TabBarViewController::kWhichTab, 5);
    // The returned shell is not needed, as the remaining checks go through the window.
    relaunch();
    ASSERT_TRUE(tapBackButton());
    flush();
    EXPECT_EQ(topScreen(), "MoreListViewController");
}

TEST_F(TabShellTest, OnAPhoneTheSelectedTabDecidesTheRotationButNotWhileTheMoreListIsShown)
{
    // A screen that allows upright only but leaves shouldAutorotate() as it is, so the two answers
    // can be told apart.
    class PortraitScreen : public ViewController
    {
    public:
        InterfaceOrientationMask supportedInterfaceOrientations() const override
        {
            return InterfaceOrientationFlag::Portrait;
        }
    };
    // The opposite: it refuses to turn but does not restrict the orientations.
    class FixedScreen : public ViewController
    {
    public:
        bool shouldAutorotate() const override { return false; }
    };
    TabBarViewController* tabs = launch();
    ASSERT_NE(tabs, nullptr);
    auto* exercises = qobject_cast<NavigationController*>(tabs->viewControllers()[0]);
    // Pushed onto the selected tab. The shell passes the question on to that tab, and there the
    // topmost screen answers.
    exercises->pushViewController(new PortraitScreen, false);
    EXPECT_EQ(
        tabs->supportedInterfaceOrientations(), InterfaceOrientationMask(InterfaceOrientationFlag::Portrait));
    EXPECT_TRUE(tabs->shouldAutorotate());
    exercises->pushViewController(new FixedScreen, false);
    // The screen now on top has no restriction of its own, so the mask is wide again although the
    // upright-only screen still lies below it. Answers are not combined along the stack.
    EXPECT_EQ(tabs->supportedInterfaceOrientations(), orientation::allButUpsideDown());
    EXPECT_FALSE(tabs->shouldAutorotate());
    ASSERT_TRUE(tabs->tapTab("Logs"));
    // Exercises still has the fixed screen on top, but it is no longer the selected tab and has no
    // say.
    EXPECT_TRUE(tabs->shouldAutorotate());
    window().rotateDeviceLeft();
    // The interface turns against the device: a device turned to the left needs an interface
    // turned to the right to stay readable.
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::LandscapeRight);
    // Back to upright, so the check below starts from portrait and can show that the "More" list
    // does not turn.
    window().rotateDeviceRight();

    ASSERT_TRUE(tabs->tapTab("More"));
    EXPECT_FALSE(tabs->shouldAutorotate());
    window().rotateDeviceLeft();
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::Portrait)
        << "the More list stays upright";
    // Settings (Body Stats, the first in the list, never turns; Settings neither, upright only).
    ASSERT_TRUE(tabs->openFromMoreList(1));
    // The selected controller is now the Settings tab itself and no longer the navigation
    // controller of the "More" list.
    EXPECT_EQ(TabBarViewController::rootScreenOf(tabs->selectedViewController())->className(), "SettingsViewController");
    EXPECT_EQ(tabs->supportedInterfaceOrientations(), InterfaceOrientationMask(InterfaceOrientationFlag::Portrait))
        << "a tab opened from the list decides again";
    EXPECT_FALSE(tabs->shouldAutorotate());
}

TEST_F(TabShellTest, TheCalendarTakesTheFirstWeekdayOfTheLaunch)
{
    // Looks the calendar up in the shell it is given, since a relaunch brings a new one. It relies
    // on Logs being at index 2, as in the built order, and gives null if another kind of screen is
    // there.
    auto calendar = [](TabBarViewController* tabs) {
        return qobject_cast<LogCalendarViewController*>(
            TabBarViewController::rootScreenOf(tabs->viewControllers()[2]));
    };
    TabBarViewController* tabs = launch();
    ASSERT_NE(calendar(tabs), nullptr);
    EXPECT_FALSE(calendar(tabs)->weekStartsOnSunday());
    defaults().setBool("WeekStart", true);
    defaults().synchronize();
    EXPECT_FALSE(calendar(tabs)->weekStartsOnSunday()) << "until the next launch";
    // The calendar took its first weekday when it was made and does not follow the setting. Only a
    // new shell, with a new calendar, shows the change.
    tabs = relaunch();
    EXPECT_TRUE(calendar(tabs)->weekStartsOnSunday());
}

TEST_F(TabShellTest, OnATabletFiveSplitViewsAndSettingsKeepTheirTagsAndReportTheirRoles)
{
    TabBarViewController* tabs = launch("tablet");
    ASSERT_NE(tabs, nullptr);
    // All six tabs fit into the tablet's bar, so there is no "More" here and no list to open tabs
    // from.
    EXPECT_EQ(tabs->visibleTabTitles(),
        (QStringList {"Exercises", "Workouts", "Logs", "Extras", "Body Stats", "Settings"}));
    EXPECT_EQ(rootClassNames(tabs),
        (QStringList {"ExerciseViewController", "WorkoutViewController", "LogCalendarViewController",
            "ExtrasViewController", "BodyViewController", "SettingsViewController"}));
    // The split views are tagged by position, 0 to 4, while Settings keeps the 3 it has on the
    // phone. Extras and Settings therefore share a tag, and a tag alone does not identify a tab
    // here.
    EXPECT_EQ(tags(tabs->viewControllers()), (QList<int> {0, 1, 2, 3, 4, 3}));
    QList<ViewController*> masters;
    QList<ViewController*> details;
    QStringList detailScreens;
    // Leaves out Settings, the sixth tab, which is not expected to be a split view.
    for (ViewController* tab : tabs->viewControllers().mid(0, 5)) {
        auto* split = qobject_cast<SplitViewController*>(tab);
        ASSERT_NE(split, nullptr);
        masters << split->masterViewController();
        details << split->detailViewController();
        auto* detail = qobject_cast<NavigationController*>(split->detailViewController());
        ASSERT_NE(detail, nullptr);
        detailScreens << detail->rootViewController()->className();
        EXPECT_EQ(split->tabBarItem()->imageName(), masters.last()->tabBarItem()->imageName());
    }
    // Inside the split views both sides carry the phone's tags, so Extras has 4 and Body Stats 5,
    // unlike the split views around them.
    EXPECT_EQ(tags(masters), (QList<int> {0, 1, 2, 4, 5}));
    EXPECT_EQ(tags(details), (QList<int> {0, 1, 2, 4, 5}));
    EXPECT_EQ(detailScreens,
        (QStringList {"ExerciseListViewController", "WorkoutExerciseListViewController",
            "LogExerciseViewController", "TableViewController", "WeightTrackerViewController"}));
    ExerciseListViewController* all = m_delegate->exerciseList();
    ASSERT_NE(all, nullptr);
    // The delegate must point to the very screen shown as the first tab's detail, not to another
    // list of the same class.
    EXPECT_EQ(all, qobject_cast<NavigationController*>(details[0])->rootViewController());
    EXPECT_EQ(all->muscleGroup(), "All");
    EXPECT_EQ(all->title(), "All");
    EXPECT_TRUE(all->workoutName().isEmpty());
    auto* extras = qobject_cast<TableViewController*>(
        qobject_cast<NavigationController*>(details[3])->rootViewController());
    ASSERT_NE(extras, nullptr);
    EXPECT_EQ(extras->tableViewStyle(), TableViewStyle::Grouped);
    EXPECT_EQ(extras->tableView()->backgroundBrush().style(), Qt::TexturePattern);
    auto* weight = qobject_cast<WeightTrackerViewController*>(
        qobject_cast<NavigationController*>(details[4])->rootViewController());
    ASSERT_NE(weight, nullptr);
    EXPECT_EQ(measurementColumnName(weight->databaseRow()), "weight");
    EXPECT_EQ(weight->title(), "Weight");
    screenshot("shell-tablet-exercises");

    // Extras and Settings share tag 3; the event follows the tab.
    const QStringList order {"Exercises", "Workouts", "Logs", "Extras", "Body Stats", "Settings"};
    const QStringList events {"Selected Tab: Exercises", "Selected Tab: Training", "Selected Tab: Logs",
        "Selected Tab: Extras", "Selected Tab: Tracker", "Selected Tab: Settings"};
    for (int i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i].toStdString());
        Analytics::clearForTesting();
        ASSERT_TRUE(tabs->tapTab(order[i]));
        flush();
        EXPECT_EQ(tabEvents(), QStringList {events[i]});
        // The index is stored, not the tag: Settings gives 5 although its tag is 3, and Extras
        // gives 3.
        EXPECT_EQ(defaults().integerForKey(TabBarViewController::kWhichTab), i);
        while (GestureHint::tapVisible()) {
        }
        if (i == 3 || i == 5)
            screenshot("shell-tablet-" + order[i].toLower());
    }
}

TEST_F(TabShellTest, OnATabletTheShellIsLandscapeOnlyAndTheStoredOrderIsNeverApplied)
{
    TabBarViewController* tabs = launch("tablet");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->supportedInterfaceOrientations(), orientation::landscape());
    EXPECT_TRUE(tabs->shouldAutorotate());
    // Kept because the start may be either landscape side. A device turned upright must leave the
    // interface on exactly the side it had.
    const InterfaceOrientation start = window().interfaceOrientation();
    ASSERT_TRUE(orientation::isLandscape(start));
    window().setDeviceOrientation(DeviceOrientation::Portrait);
    EXPECT_EQ(window().interfaceOrientation(), start);
    window().setDeviceOrientation(DeviceOrientation::PortraitUpsideDown);
    EXPECT_EQ(window().interfaceOrientation(), start);
    window().rotateDeviceLeft();
    EXPECT_TRUE(orientation::isLandscape(window().interfaceOrientation()));

    // Reversed, this order names every tab once, which is what a phone needs to apply it. If the
    // tabs stay as built, it is because of the tablet and not because the list was refused as
    // incomplete.
    const QStringList builtOrder = rootClassNames(tabs);
    defaults().setObject(
        TabBarViewController::kTabBarOrder, QStringList(builtOrder.rbegin(), builtOrder.rend()));
    // Index 5 is Settings in the built order and would be Exercises in the reversed one, so the
    // screen opened below also shows which order is in force.
    defaults().setInteger(TabBarViewController::kWhichTab, 5);
    tabs = relaunch();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(rootClassNames(tabs), builtOrder);
    EXPECT_EQ(topScreen(), "SettingsViewController") << "the selection is restored";
}
