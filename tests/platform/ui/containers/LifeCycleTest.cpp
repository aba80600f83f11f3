/*
 * Checks the order in which screens are told that their views load, appear and disappear during
 * pushes, pops, tab switches, presentations and dismissals. Each LoggingScreen adds its name and
 * the call to a list given to it, and the tests compare that list. With animations off, a
 * transition is complete when the call that started it returns, even if it asked to be animated.
 * The last test turns animations on and moves the clock to see the calls at the start and the end
 * separately.
 */
#include "platform/ui/SampleScreens.h"
#include "support/UITest.h"

#include "platform/ui/app/Animation.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/presentation/FormSheetController.h"

#include <QPointer>

#include <functional>

using namespace platform;

class LifeCycleTest : public tolvane::test::UITest
{
};

// Each case builds a shell on screen, clears the log, acts, and compares the calls in order.
TEST_F(LifeCycleTest, AppearanceCallsComeInThePlatformsOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(QStringList*)> act;
        QStringList expected;
    };
    // A QPointer becomes null when its object is deleted, so it can be tested after the screen has
    // gone. The cases capture it by reference and set it before they act.
    QPointer<ViewController> gone; // a screen that must be deleted afterwards
    // Shows the first name as the root and pushes the rest without animation, so {"A", "B"} leaves
    // B on top. The names are passed by value because takeFirst removes the root from the list.
    // Clearing the log last leaves only the calls made by the case itself.
    auto nav = [&](QStringList* log, QStringList names) {
        auto* n = new NavigationController(new LoggingScreen(names.takeFirst(), log));
        showRoot(n);
        for (const QString& name : names)
            n->pushViewController(new LoggingScreen(name, log), false);
        log->clear();
        return n;
    };
    // The expected lists share a pattern: the leaving screen's "will", the arriving screen's
    // "will", then the two "did" calls in the same order. viewDidLoad comes first when the
    // arriving view has not been loaded yet.
    const QList<Case> cases = {
        {"push",
         [&](QStringList* log) { nav(log, {"A"})->pushViewController(new LoggingScreen("B", log), true); },
         {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear", "B.viewDidAppear"}},
        {"pop by the back button",
         [&](QStringList* log) {
             NavigationController* n = nav(log, {"A", "B"});
             // Taken before the pop, since afterwards B is no longer the top screen.
             gone = n->topViewController();
             EXPECT_TRUE(tapBackButton());
         },
         {"B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear", "A.viewDidAppear"}},
        {"pop to root: the middle screen is never shown",
         [&](QStringList* log) {
             NavigationController* n = nav(log, {"A", "B", "C"});
             gone = n->viewControllers()[1];
             // Both B and C are returned as popped, although B has no appearance calls.
             EXPECT_EQ(n->popToRootViewController(true).size(), 2);
         },
         {"C.viewWillDisappear", "A.viewWillAppear", "C.viewDidDisappear", "A.viewDidAppear"}},
        {"tab switch by a tap",
         [&](QStringList* log) {
             auto* tabs = new TabBarController;
             tabs->setViewControllers({new NavigationController(new LoggingScreen("A", log)),
                                       new NavigationController(new LoggingScreen("B", log))});
             showRoot(tabs);
             // Showing the tabs has already logged A's first appearance, which is not part of the
             // switch.
             log->clear();
             EXPECT_TRUE(tabs->tapTab(1));
         },
         {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear", "B.viewDidAppear"}},
        {"present full screen",
         [&](QStringList* log) {
             NavigationController* n = nav(log, {"A"});
             n->topViewController()->presentViewController(new NavigationController(new LoggingScreen("B", log)), true,
                                                           [log] { *log << "completion"; });
         },
         {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear", "B.viewDidAppear",
          "completion"}},
        {"dismiss from inside the presented stack",
         [&](QStringList* log) {
             NavigationController* n = nav(log, {"A"});
             auto* b = new LoggingScreen("B", log);
             n->topViewController()->presentViewController(new NavigationController(b), false);
             gone = b;
             log->clear();
             // The call is made on a screen inside the presented navigation controller, yet it
             // dismisses the whole presented stack and brings A back.
             b->dismissViewController(true, [log] { *log << "completion"; });
         },
         {"B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear", "A.viewDidAppear", "completion"}},
        {"a form sheet leaves its presenter on screen",
         [&](QStringList* log) {
             NavigationController* n = nav(log, {"A"});
             // A stays visible around the sheet, so it gets no disappearance calls.
             n->presentViewController(new FormSheetController(QSize(300, 110), new LoggingScreen("S", log)), true);
         },
         {"S.viewDidLoad", "S.viewWillAppear", "S.viewDidAppear"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList log;
        gone = nullptr;
        c.act(&log);
        EXPECT_EQ(log, c.expected);
        if (gone) {
            // Deletion may be deferred, so pending work is run before the pointer is checked. If
            // the screen has already been deleted, the pointer is null and this block is skipped.
            flush();
            EXPECT_TRUE(gone.isNull()) << "a screen that left is deleted";
        }
        // The screens hold a pointer to this iteration's log, so the root is removed and pending
        // deletions are run while the list still exists.
        showRoot<ViewController>(nullptr);
        flush();
    }
}

TEST_F(LifeCycleTest, ViewsLoadLazilyOnceAndContainersNameTheirChildren)
{
    QStringList log;
    auto* a = new LoggingScreen("A", &log);
    auto* nav = new NavigationController(a);
    auto* tabs = new TabBarController;
    auto* hidden = new LoggingScreen("H", &log);
    tabs->setViewControllers({nav, new NavigationController(hidden)});
    showRoot(tabs);
    // Only the selected tab's screen loads and appears; H waits until its tab is first shown.
    EXPECT_EQ(log, (QStringList {"A.viewDidLoad", "A.viewWillAppear", "A.viewDidAppear"}));
    EXPECT_FALSE(hidden->isViewLoaded()) << "a tab never shown is not loaded";
    EXPECT_EQ(a->navigationController(), nav);
    EXPECT_EQ(a->tabBarController(), tabs);
    EXPECT_EQ(nav->parentViewController(), tabs);
    EXPECT_EQ(a->className(), "AScreen");
    EXPECT_EQ(nav->className(), "NavigationController");
    // The lookup goes down through the tab bar and navigation controllers to the screen itself.
    EXPECT_EQ(window().topViewController(), a);
}

TEST_F(LifeCycleTest, AnimatedTransitionsRunOnThePlatformClockWhenAnimationsAreOn)
{
    QStringList log;
    auto* nav = showRoot(new NavigationController(new LoggingScreen("A", &log)));
    log.clear();
    // Turned on after the root is shown, so the push is the first animated transition.
    Animation::setEnabled(true);
    auto* b = new LoggingScreen("B", &log);
    nav->pushViewController(b, true);
    // The two "did" calls are missing because they wait for the end of the animation.
    EXPECT_EQ(log, (QStringList {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear"}));
    clock().advance(Animation::pushMSecs / 2);
    EXPECT_GT(b->view()->x(), 0) << "half way in";
    EXPECT_LT(b->view()->x(), window().screenSize().width());
    // Together with the first half this makes one and a half durations, which is past the end of
    // the push.
    clock().advance(Animation::pushMSecs);
    EXPECT_EQ(b->view()->x(), 0);
    EXPECT_EQ(log.mid(3), (QStringList {"A.viewDidDisappear", "B.viewDidAppear"}));

    // A new transition finishes the running one first.
    log.clear();
    nav->pushViewController(new LoggingScreen("C", &log), true);
    nav->popViewController(true);
    // The pop comes while C is still sliding in, so the push is completed at once and its five
    // calls come first. The calls of the pop itself come after them and are not compared here.
    EXPECT_EQ(log.mid(0, 5), (QStringList {"C.viewDidLoad", "B.viewWillDisappear", "C.viewWillAppear",
                                           "B.viewDidDisappear", "C.viewDidAppear"}));
    // Gives the pop time to run before B is checked as the visible top screen.
    clock().advance(1000);
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_TRUE(b->isOnScreen());
}
