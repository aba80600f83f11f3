/*
 * Turns the device and checks two values that can differ: the device's own orientation, which
 * follows the turn, and the window's interface orientation, which also depends on what the topmost
 * screen and the application delegate allow. A LoggingScreen takes its allowed orientations as the
 * third argument and records the turns it is told about. A turn of the window shows as swapped
 * width and height, for example 375 x 667 becoming 667 x 375.
 */
#include "platform/ui/SampleScreens.h"
#include "support/UITest.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/presentation/FormSheetController.h"

#include <QAction>
#include <QMenu>

using namespace platform;

namespace {

const InterfaceOrientationMask kPortrait = InterfaceOrientationFlag::Portrait;

// Lets a test show that the delegate's answer limits a screen that would itself accept landscape.
class PortraitOnlyDelegate : public ApplicationDelegate
{
public:
    InterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(Application*) override
    {
        return kPortrait;
    }
};

} // namespace

class OrientationTest : public tolvane::test::UITest
{
protected:
    // GoogleTest makes a new fixture for each test, so the count starts at zero and includes only
    // turns made after this point.
    void SetUp() override
    {
        UITest::SetUp();
        NotificationCenter::defaultCenter().addObserver(&m_observer, Device::orientationDidChangeNotification(),
                                                        [this](const Notification&) { ++notifications; });
    }

    int notifications = 0;

private:
    QObject m_observer;
};

TEST_F(OrientationTest, APortraitOnlyScreenRefusesARotationButTheDeviceStillTurnsAndTells)
{
    auto* screen = new LoggingScreen("Exercises", nullptr, kPortrait);
    showRoot(new NavigationController(screen));
    Device::current().beginGeneratingDeviceOrientationNotifications();
    window().rotateDeviceLeft();
    // The device reports the turn and posts its notification even though the window stays portrait
    // and the screen records no rotation.
    EXPECT_EQ(Device::current().orientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::Portrait);
    EXPECT_EQ(window().screenSize(), QSize(375, 667));
    EXPECT_TRUE(screen->rotations.isEmpty());
    Device::current().endGeneratingDeviceOrientationNotifications();
    window().rotateDeviceRight();
    EXPECT_EQ(notifications, 2) << "posted whether or not anyone asked for it";
    // A right turn undoes the earlier left turn, from LandscapeLeft back to Portrait.
    EXPECT_EQ(Device::current().orientation(), DeviceOrientation::Portrait);
}

TEST_F(OrientationTest, AScreenThatAllowsLandscapeTurnsWithTheDeviceAndIsTold)
{
    // No mask is passed, so the screen has the default one, which accepts landscape but not upside
    // down.
    auto* screen = new LoggingScreen("Graph", nullptr);
    showRoot(new NavigationController(screen));
    // value(0) gives a null pointer when the menu has no actions, which the assertion catches
    // before the action is used.
    QAction* left = window().deviceMenu()->actions().value(0);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Left));
    left->trigger();
    // The device turned left has its home button on the right: the interface's landscape right.
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(window().screenSize(), QSize(667, 375));
    EXPECT_EQ(Device::current().screenSize(), QSize(667, 375));
    // The frame starts 20 below the top of the window, which leaves 375 - 20 = 355 of the height.
    EXPECT_EQ(Device::current().applicationFrame(), QRect(0, 20, 667, 355));
    EXPECT_EQ(screen->view()->width(), 667);
    window().rotateDeviceLeft(); // upside down: not allowed by default on a phone
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::LandscapeRight);
    window().setDeviceOrientation(DeviceOrientation::Portrait);
    // Only turns that took effect are recorded, so the refused upside-down turn leaves no entry
    // between these two.
    EXPECT_EQ(screen->rotations, (QList<InterfaceOrientation> {InterfaceOrientation::LandscapeRight,
                                                               InterfaceOrientation::Portrait}));
    window().setDeviceOrientation(DeviceOrientation::FaceUp);
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::Portrait) << "lying flat turns nothing";
}

TEST_F(OrientationTest, PresentingALandscapeOnlyScreenTurnsTheWindowAndDismissingTurnsItBack)
{
    auto* logScreen = new LoggingScreen("Log", nullptr, kPortrait);
    showRoot(new NavigationController(logScreen));
    auto* graph = new LoggingScreen("Graph", nullptr, orientation::landscape());
    graph->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    // The device is never turned in this test. Presenting a screen that allows only landscape is
    // enough to turn the window, and the sizes are already right when the call returns.
    logScreen->presentViewController(graph, true);
    EXPECT_TRUE(orientation::isLandscape(window().interfaceOrientation()));
    EXPECT_EQ(window().screenSize(), QSize(667, 375));
    EXPECT_EQ(graph->view()->size(), QSize(667, 375));
    graph->dismissViewController(true);
    // The screen below allows only portrait, so uncovering it turns the window back.
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::Portrait);
    EXPECT_EQ(window().screenSize(), QSize(375, 667));
}

TEST_F(OrientationTest, TheTopFormSheetDecidesAndTheApplicationMayRestrict)
{
    // This screen accepts landscape, so the portrait result below comes from the sheet on top of
    // it.
    showRoot(new NavigationController(new LoggingScreen("Log", nullptr)));
    auto* sheet = new FormSheetController(QSize(300, 195), new LoggingScreen("Sheet", nullptr, kPortrait));
    window().rootViewController()->presentViewController(sheet, false);
    window().rotateDeviceLeft();
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::Portrait) << "the sheet is portrait only";
    sheet->dismissViewController(false);
    // Dismissing the sheet does not by itself bring the window into line with the device, which is
    // still in landscape. attemptRotationToDeviceOrientation applies the turn that was refused.
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::Portrait);
    ViewController::attemptRotationToDeviceOrientation();
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::LandscapeRight);
    // Puts the device back to portrait, so that the next left turn is again a turn into landscape
    // and only the delegate differs.
    window().rotateDeviceRight();

    app().setDelegate(std::make_unique<PortraitOnlyDelegate>());
    window().rotateDeviceLeft();
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::Portrait);
}

TEST_F(OrientationTest, ATabletStartsInLandscapeAndAScreenThatWantsLandscapeKeepsIt)
{
    // Replaces the phone that the base SetUp started, which the other tests use at 375 x 667.
    startApplication("tablet");
    EXPECT_TRUE(Device::current().isPad());
    EXPECT_EQ(window().screenSize(), QSize(1024, 768));
    EXPECT_EQ(Device::current().orientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_GT(Device::current().systemMajorVersion(), 7);
    showRoot(new NavigationController(new LoggingScreen("Shell", nullptr, orientation::landscape())));
    // The device goes from LandscapeLeft to Portrait, but the screen accepts only landscape, so
    // the window keeps its size.
    window().rotateDeviceRight();
    EXPECT_EQ(Device::current().orientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(window().screenSize(), QSize(1024, 768));
    window().rotateDeviceRight();
    // Device and interface landscapes have opposite names: the second right turn takes the device
    // to its right landscape and the interface to LandscapeLeft. The size is the same in both.
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(window().screenSize(), QSize(1024, 768));
}

TEST_F(OrientationTest, ProfilesGiveTheScreenSizesAndIdioms)
{
    struct Case
    {
        const char* name;
        QSize size;
        UserInterfaceIdiom idiom;
    };
    for (const Case& c : {Case {"phone-4", QSize(320, 568), UserInterfaceIdiom::Phone},
                          Case {"phone-4.7", QSize(375, 667), UserInterfaceIdiom::Phone},
                          Case {"phone-5.5", QSize(414, 736), UserInterfaceIdiom::Phone},
                          Case {"tablet", QSize(1024, 768), UserInterfaceIdiom::Pad}}) {
        SCOPED_TRACE(c.name);
        // The application is started again for each profile, so no size or idiom carries over from
        // the previous case.
        startApplication(c.name);
        EXPECT_EQ(Device::current().screenSize(), c.size);
        EXPECT_EQ(window().view()->size(), c.size);
        EXPECT_EQ(Device::current().userInterfaceIdiom(), c.idiom);
    }
    // An unknown name gives an empty optional, not a default profile.
    EXPECT_FALSE(DeviceProfile::named("phone-6").has_value());
}
