/*
 * Runs the exercise graph through a whole visit: it is presented over an opener screen, reads the
 * log, is tapped or turned, and closes again, as a full screen on phones and as a popover on a
 * tablet. The fixture prepares the log tables, and the tests fill them with bench press sets
 * before presenting. After that the order matters: settle() lets the log be read, advancing the
 * clock carries the scroll and fade animations to their end, and after a close flush() has to run
 * before a QPointer is expected to be null.
 */
#include "GraphTestSupport.h"
#include "support/UITest.h"

#include "core/graph/GraphController.h"
#include "core/graph/ZVGraphView.h"
#include "core/graph/ZVGraphViewPlotView.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/containers/TabBarItem.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/presentation/ProgressOverlay.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace platform;

namespace {

// A screen that opens the graph, as the exercise detail does: portrait only on a phone unless told.
class OpenerScreen : public ViewController
{
public:
    // The default mask is portrait alone, so a graph opened over this screen has to turn the
    // window by itself, and closing it has to turn the window back.
    explicit OpenerScreen(const QString& title,
                          InterfaceOrientationMask orientations = InterfaceOrientationFlag::Portrait)
        : m_orientations(orientations)
    {
        setTitle(title);
    }
    InterfaceOrientationMask supportedInterfaceOrientations() const override
    {
        // A tablet gets landscape whatever mask was passed in, so m_orientations matters on phones
        // alone.
        return Device::current().isPad() ? orientation::landscape() : m_orientations;
    }

protected:
    void viewDidLoad() override
    {
        // Label and layout are both created with the view as parent, so Qt deletes them along with
        // it.
        auto* label = new QLabel(title(), view());
        label->setAlignment(Qt::AlignCenter);
        (new QVBoxLayout(view()))->addWidget(label);
    }

private:
    InterfaceOrientationMask m_orientations;
};

// The point of a graph's position on the screen, where the user taps it.
QPoint screenPointOf(ZVGraphView* graph, int index)
{
    // pointX() counts from the start of the scrolled content, so the offset is taken off to get
    // the x inside the visible graph. With 228 sets, index 226 lies at 13660 in the content and
    // the offset is 13260, which gives x 400.
    const int x = int(GraphGeometry::pointX(index, graph->pointDistance())) - graph->contentOffset();
    // mapTo() needs a target that is an ancestor of the graph, so the widget named "Screen" must
    // exist and contain it. The height of 150 is arbitrary within the plot: the x picks the point.
    return graph->mapTo(graph->window()->findChild<QWidget*>("Screen"), QPoint(x, 150));
}

} // namespace

class GraphScreenTest : public tolvane::test::UITest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the log is then prepared below its data root.
        UITest::SetUp();
        graphtest::prepareLog(m_c, dataRoot());
    }

    OpenerScreen* showOpener(InterfaceOrientationMask orientations = InterfaceOrientationFlag::Portrait)
    {
        auto* screen = new OpenerScreen("Bench Press", orientations);
        showRoot(new NavigationController(screen));
        return screen;
    }

    // Presents the graph of an exercise and lets it read the log and scroll.
    QPointer<GraphController> openGraph(const QString& exercise, ViewController* presenter)
    {
        // A QPointer is used because the graph can be destroyed while a test still holds it; it
        // then reads as null instead of dangling.
        QPointer<GraphController> graph = GraphController::presentForExercise(exercise, presenter);
        settle();
        // The scroll to the newest set starts once the points are there, so the clock moves after
        // settle(). The extra 100 ms take it past the end of the animation, and offsets read
        // afterwards are final.
        clock().advance(ZVGraphView::kScrollMSecs + 100);
        return graph;
    }

    DBConnection m_c;
};

TEST_F(GraphScreenTest, OnAPhoneTheGraphTurnsThePortraitScreenToLandscapeUntilItsCloseButtonClosesIt)
{
    graphtest::logBenchPress(m_c);
    OpenerScreen* opener = showOpener();
    ASSERT_EQ(window().interfaceOrientation(), InterfaceOrientation::Portrait);

    // Presented directly rather than through openGraph(), because the checks that follow look at
    // the loading state, which settle() would already have ended.
    QPointer<GraphController> graph = GraphController::presentForExercise("Bench Press", opener);
    ASSERT_TRUE(graph);
    EXPECT_EQ(window().topPresentedViewController(), graph);
    EXPECT_EQ(graph->modalTransitionStyle(), ModalTransitionStyle::CrossDissolve);
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(window().screenSize(), QSize(667, 375));
    EXPECT_EQ(app().statusBarStyle(), StatusBarStyle::LightContent);
    EXPECT_TRUE(graph->isLoading());
    EXPECT_TRUE(ProgressOverlay::overlayFor(graph->view())) << "the overlay shows while the log is read";

    settle();
    clock().advance(ZVGraphView::kScrollMSecs + 100);
    ZVGraphView* view = graph->graph();
    ASSERT_TRUE(view);
    EXPECT_FALSE(graph->isLoading());
    EXPECT_FALSE(ProgressOverlay::overlayFor(graph->view()));
    EXPECT_EQ(view->geometry(), QRect(0, 20, 667, 300));
    ASSERT_TRUE(graph->closeButton());
    EXPECT_EQ(graph->closeButton()->geometry(), QRect(10, 20, 65, 45));
    EXPECT_EQ(view->titleText(), "Bench Press");
    EXPECT_TRUE(view->legend()->isVisible());
    EXPECT_EQ(view->data().size(), 228);
    // Index 227 plus 2, times the distance of 60, less 480, gives 13260. That is past 13153, where
    // the 13820 wide content would end flush with the 667 wide screen, so this also proves that
    // the offset is not clamped.
    EXPECT_EQ(view->contentOffset(), 229 * 60 - 480) << "opened at the newest set, as its offset is computed";
    // The newest point sits at 13720 in the content, so it appears at x 460 with room for its
    // label on the right.
    EXPECT_EQ(int(GraphGeometry::pointX(227, 60)) - view->contentOffset(), 460);

    // The user taps the last but one set.
    tapAt(screenPointOf(view, 226));
    EXPECT_EQ(view->indicatorText(), "82.50 kg 10 reps.");
    // The callout starts transparent, so the picture has to wait for its fade to finish. The text
    // above can be read at once.
    clock().advance(ZVGraphView::kCalloutFadeInMSecs + 100);
    screenshot("graph-screen-phone-callout");

    // It turns between the two landscapes, never back to portrait while it is shown.
    window().setDeviceOrientation(DeviceOrientation::LandscapeRight);
    // Device and interface landscapes are named from opposite sides: turning the device to the
    // right turns the interface to the left.
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::LandscapeLeft);
    window().setDeviceOrientation(DeviceOrientation::Portrait);
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::LandscapeLeft);

    // The button's geometry is relative to its parent, which fills the screen here, so its centre
    // serves as a screen point without mapping.
    tapAt(graph->closeButton()->geometry().center());
    EXPECT_EQ(window().topPresentedViewController(), nullptr);
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::Portrait);
    EXPECT_EQ(window().screenSize(), QSize(375, 667));
    EXPECT_EQ(app().statusBarStyle(), StatusBarStyle::Default);
    EXPECT_TRUE(opener->isOnScreen());
    // The close has already restored orientation and status bar by now; the controller itself is
    // expected to be gone only once pending work has been flushed.
    flush();
    EXPECT_FALSE(graph) << "a closed graph is gone";
}

TEST_F(GraphScreenTest, ThePhoneGraphFillsTheLandscapeWidthTurnedAsTheDeviceIsHeld)
{
    // One phone per row: how it is held, what the opener allows, the orientation and width
    // expected of the graph, and the orientation expected once it has closed.
    struct Case
    {
        const char* profile;
        DeviceOrientation held;
        InterfaceOrientationMask opener;
        InterfaceOrientation shown;
        int width;
        InterfaceOrientation afterwards;
    } cases[] = {
        {"phone-4", DeviceOrientation::Portrait, InterfaceOrientationFlag::Portrait,
         InterfaceOrientation::LandscapeRight, 568, InterfaceOrientation::Portrait},
        // Held turned right (home button left) over a portrait-only screen.
        {"phone-5.5", DeviceOrientation::LandscapeRight, InterfaceOrientationFlag::Portrait,
         InterfaceOrientation::LandscapeLeft, 736, InterfaceOrientation::Portrait},
        // Opened from a screen already in landscape: the graph still spans the long side.
        {"phone-4.7", DeviceOrientation::LandscapeLeft, orientation::allButUpsideDown(),
         InterfaceOrientation::LandscapeRight, 667, InterfaceOrientation::LandscapeRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        startApplication(c.profile);
        graphtest::logBenchPress(m_c);
        OpenerScreen* opener = showOpener(c.opener);
        // The device is turned with the opener already on screen. A portrait-only opener stays
        // upright and the graph alone follows the way the device is held; the opener of the third
        // row has itself turned to landscape before the graph opens.
        window().setDeviceOrientation(c.held);
        QPointer<GraphController> graph = openGraph("Bench Press", opener);
        ASSERT_TRUE(graph && graph->graph());
        EXPECT_EQ(window().interfaceOrientation(), c.shown);
        EXPECT_EQ(graph->graph()->geometry(), QRect(0, 20, c.width, 300));
        EXPECT_EQ(graph->view()->width(), c.width);
        screenshot(QStringLiteral("graph-screen-%1").arg(c.profile));
        graph->close();
        // The third row stays in landscape after the close, because its opener allows that and the
        // device is still held that way.
        EXPECT_EQ(window().interfaceOrientation(), c.afterwards);
        flush();
        EXPECT_FALSE(graph);
        DBScope scope(m_c);
        // The rows are removed so that the next case does not add its 228 sets to these.
        ASSERT_TRUE(m_c.exec("DELETE FROM LOG"));
    }
}

TEST_F(GraphScreenTest, OnATabletTheGraphIsAPopoverWithoutCloseButtonThatATapOutsideCloses)
{
    startApplication("tablet");
    graphtest::logBenchPress(m_c);
    auto* detail = new OpenerScreen("Bench Press");
    auto* split = new SplitViewController;
    split->setViewControllers(
        {new NavigationController(new OpenerScreen("Chest")), new NavigationController(detail)});
    split->tabBarItem()->setTitle("Exercises");
    auto* tabs = new TabBarController;
    tabs->setViewControllers({split});
    showRoot(tabs);
    // Taken before the graph opens, since a popover must leave the window's orientation as it was.
    const InterfaceOrientation before = window().interfaceOrientation();

    QPointer<GraphController> graph = openGraph("Bench Press", detail);
    ASSERT_TRUE(graph && graph->graph());
    QPointer<PopoverController> popover = graph->popover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isPopoverVisible());
    // The popover does not count as a presented controller, unlike the phone's graph, which is the
    // window's top one.
    EXPECT_TRUE(window().presentedControllers().isEmpty());
    EXPECT_EQ(window().interfaceOrientation(), before);
    EXPECT_EQ(popover->popoverArrowDirection(), 0);
    EXPECT_EQ(popover->frame().size(), QSize(700, 320));
    // Around the middle of the screen, whatever the split view's detail width.
    EXPECT_NEAR(popover->frame().center().x(), 512, 4);
    EXPECT_NEAR(popover->frame().center().y(), 350, 4);
    EXPECT_EQ(graph->graph()->geometry(), QRect(0, 20, 700, 320));
    EXPECT_FALSE(graph->closeButton());
    EXPECT_EQ(graph->graph()->titleText(), "Bench Press");
    EXPECT_EQ(app().statusBarStyle(), StatusBarStyle::Default) << "the status bar stays readable over the bars";
    screenshot("graph-screen-tablet-popover");

    // Closing the popover must take the graph with it, so both pointers are checked after the
    // flush.
    EXPECT_TRUE(popover->tapOutside());
    flush();
    EXPECT_FALSE(popover);
    EXPECT_FALSE(graph);
    EXPECT_EQ(app().statusBarStyle(), StatusBarStyle::Default);
    EXPECT_TRUE(detail->isOnScreen());
}

TEST_F(GraphScreenTest, WithoutLoggedSetsOrAReadableLogTheGraphSaysThereAreNoLogs)
{
    graphtest::logBenchPress(m_c);
    OpenerScreen* opener = showOpener();
    struct Case
    {
        // "Deadlift" has no rows although the log opens. "Bench Press" has rows but its log cannot
        // be opened, so its empty graph can come only from the failure.
        const char* exercise;
        bool openFails;
    } cases[] = {{"Deadlift", false}, {"Bench Press", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exercise);
        // Cleared for each case, so the check for the failure line sees this opening alone.
        ConsoleLog::clearForTesting();
        if (c.openFails)
            DBConnection::setOpenHookForTesting([] { return false; });
        QPointer<GraphController> graph = openGraph(c.exercise, opener);
        // The hook must outlast openGraph(), which is where the log is read, and is removed
        // straight after so that later openings succeed again.
        DBConnection::setOpenHookForTesting({});
        ASSERT_TRUE(graph && graph->graph());
        ZVGraphView* view = graph->graph();
        EXPECT_EQ(view->titleText(), "There are no logs for this exercise");
        EXPECT_FALSE(view->legend()->isVisible());
        EXPECT_FALSE(view->legend2()->isVisible());
        EXPECT_TRUE(view->data().isEmpty());
        EXPECT_FALSE(ProgressOverlay::overlayFor(graph->view()));
        EXPECT_EQ(ConsoleLog::recentLines().contains("Database failed to open."), c.openFails);
        if (!c.openFails)
            screenshot("graph-screen-phone-no-logs");
        // Both cases share one opener, so the first graph is closed and flushed before the next is
        // presented.
        graph->close();
        flush();
    }
}

TEST_F(GraphScreenTest, AGraphClosedBeforeItsLogIsReadGoesAwayWithItsDelayedCalls)
{
    graphtest::logBenchPress(m_c);
    OpenerScreen* opener = showOpener();
    QPointer<GraphController> graph = GraphController::presentForExercise("Bench Press", opener);
    ASSERT_TRUE(graph);
    bool called = false;
    // The call is bound to the graph and due after 10 ms. The graph closes first and the clock
    // then moves exactly those 10 ms, so the flag would be set if the call outlived the close.
    Scheduler::main().after(10, graph, [&called] { called = true; });
    graph->close();
    clock().advance(10);
    EXPECT_FALSE(called);
    // Lets the log reading begun by the presentation run out after the close, which must neither
    // fail nor keep the graph alive.
    settle();
    flush();
    EXPECT_FALSE(graph);
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::Portrait);
}
