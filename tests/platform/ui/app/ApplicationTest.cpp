/*
 * Follows an application through launch, minimising, background, return and termination, and
 * checks what its delegate is told and when. The delegate and the LoggingScreen write to one
 * shared list, so the order between application and screen calls can be compared. SetUp launches
 * the application, which means that each test starts with the launch entries already in the list
 * and has to clear or skip them. Timed work is driven by advancing the test clock.
 */
#include "platform/ui/SampleScreens.h"
#include "support/UITest.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/containers/NavigationController.h"

#include <QApplication>

using namespace platform;

namespace {

// Borrows the log and does not own it, so the list must outlive the delegate.
class RecordingDelegate : public ApplicationDelegate
{
public:
    explicit RecordingDelegate(QStringList* log)
        : m_log(log)
    {
    }
    bool applicationDidFinishLaunchingWithOptions(Application* app, const QVariantMap&) override
    {
        *m_log << "didFinishLaunching";
        // As the application does: the window is made visible inside the launch.
        app->window()->setRootViewController(new NavigationController(new LoggingScreen("Loading", m_log)));
        // Showing the window here puts the screen's load and appearance calls between
        // "didFinishLaunching" and "didBecomeActive".
        app->window()->makeKeyAndVisible();
        return true;
    }
    void applicationDidBecomeActive(Application*) override { *m_log << "didBecomeActive"; }
    void applicationWillResignActive(Application*) override { *m_log << "willResignActive"; }
    void applicationDidEnterBackground(Application*) override { *m_log << "didEnterBackground"; }
    void applicationWillEnterForeground(Application*) override { *m_log << "willEnterForeground"; }
    void applicationWillTerminate(Application*) override { *m_log << "willTerminate"; }
    bool applicationHandleOpenURL(Application*, const QUrl& url) override
    {
        *m_log << "open " + url.toString();
        return url.path() == "/importDatabase";
    }

private:
    QStringList* m_log;
};

} // namespace

class ApplicationTest : public tolvane::test::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        startApplication("phone-4.7", std::make_unique<RecordingDelegate>(&log));
    }
    QStringList log;
};

TEST_F(ApplicationTest, ActiveAtTheFirstShowAndAtEachReturnFromMinimisedNotAtFocusChanges)
{
    EXPECT_EQ(log, (QStringList {"didFinishLaunching", "Loading.viewDidLoad", "Loading.viewWillAppear",
                                 "Loading.viewDidAppear", "didBecomeActive"}));
    EXPECT_EQ(app().applicationState(), ApplicationState::Active);
    log.clear();

    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&window());
    EXPECT_TRUE(log.isEmpty()) << "a change of window focus is no activation";

    QList<ApplicationState> states;
    QObject::connect(&app(), &Application::applicationStateChanged, [&](ApplicationState s) { states << s; });
    // Inactive is passed on the way out and on the way back, so one round trip gives four state
    // changes.
    window().showMinimized();
    EXPECT_EQ(app().applicationState(), ApplicationState::Background);
    window().showNormal();
    EXPECT_EQ(log, (QStringList {"willResignActive", "didEnterBackground", "willEnterForeground", "didBecomeActive"}));
    EXPECT_EQ(states, (QList<ApplicationState> {ApplicationState::Inactive, ApplicationState::Background,
                                                ApplicationState::Inactive, ApplicationState::Active}));
}

TEST_F(ApplicationTest, InTheBackgroundTheProgramIsSuspendedButDeliveriesStillArrive)
{
    int notifications = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, Application::didBecomeActiveNotification(),
                                                    [&](const Notification&) { ++notifications; });
    QStringList fired;
    // Both jobs fall due after 1000 ms, but the application goes to the background first and they
    // are held. The job added with WhileHeld::Run is exempt and fires during the 5000 ms.
    Scheduler::main().after(1000, nullptr, [&] { fired << "rest ended"; });
    Scheduler::main().every(1000, nullptr, [&] { fired << "tick"; });
    app().enterBackground();
    Scheduler::main().after(2000, nullptr, [&] { fired << "local notification"; }, Scheduler::WhileHeld::Run);
    clock().advance(5000);
    EXPECT_EQ(fired, QStringList {"local notification"});
    app().returnToForeground();
    // The repeating job missed several turns in the background yet fires once on return, not once
    // for each missed second. Its next tick comes 1000 ms later.
    EXPECT_EQ(fired, (QStringList {"local notification", "rest ended", "tick"})) << "what fell due fires on return";
    // The activation at launch is not counted, because SetUp ran before the observer was added.
    EXPECT_EQ(notifications, 1);
    clock().advance(1000);
    EXPECT_EQ(fired.last(), "tick");
}

TEST_F(ApplicationTest, URLsGoToTheDelegateAndTerminationIsToldOnce)
{
    EXPECT_TRUE(app().openURL(QUrl("tolvanepro://localhost/importDatabase?AAAA")));
    EXPECT_FALSE(app().openURL(QUrl("tolvanepro://changetabfirst")));
    // An empty URL is refused before it reaches the delegate, so the log compared below has no
    // entry for it.
    EXPECT_FALSE(app().openURL(QUrl()));
    app().setStatusBarStyle(StatusBarStyle::LightContent, true);
    EXPECT_EQ(app().statusBarStyle(), StatusBarStyle::LightContent);
    app().terminate();
    app().terminate();
    // mid(5) skips the five launch entries. The second terminate adds nothing.
    EXPECT_EQ(log.mid(5), (QStringList {"open tolvanepro://localhost/importDatabase?AAAA",
                                        "open tolvanepro://changetabfirst", "willTerminate"}));
}
