/*
 * Runs the application's life cycle, tying window events, the delegate, notifications and the main
 * scheduler to one state. launch() must come first, since becomeActive() refuses until it has run.
 * After that, minimising leads from active through inactive to background, and restoring leads
 * back the same way. At each stage the delegate is told before the notification is posted.
 * Termination is final and blocks later changes of state.
 */
#include "platform/ui/app/Application.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/accessibility/Accessibility.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"

#include <QCoreApplication>

namespace platform {
namespace {

Application*& sharedApplication()
{
    static Application* app = nullptr;
    return app;
}

} // namespace

Application::Application(const DeviceProfile& profile, QObject* parent)
    : QObject(parent)
    , m_profile(profile)
{
    // Set before the rest is built, so shared() already answers while the window is being created.
    sharedApplication() = this;
    Device::current().setProfile(profile);
    Accessibility::install();
    m_window = std::make_unique<Window>();
    connect(m_window.get(), &Window::firstShown, this, [this] {
        // During launch the activation waits until the delegate has finished.
        if (!m_launching)
            becomeActive();
    });
    connect(m_window.get(), &Window::minimizedChanged, this, [this](bool minimized) {
        if (minimized)
            enterBackground();
        else
            returnToForeground();
    });
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &Application::terminate);
}

Application::~Application()
{
    // The main scheduler outlives this object, so a hold left over from the background must be
    // lifted here.
    Scheduler::main().setHeld(false);
    // Services and window go before the delegate, which is thus still there while they are torn
    // down.
    m_services.reset();
    m_window.reset();
    m_delegate.reset();
    // A newer application may have registered itself meanwhile; its entry is then left alone.
    if (sharedApplication() == this)
        sharedApplication() = nullptr;
}

Application* Application::shared() { return sharedApplication(); }

QString Application::didFinishLaunchingNotification() { return QStringLiteral("UIApplicationDidFinishLaunchingNotification"); }
QString Application::didBecomeActiveNotification() { return QStringLiteral("UIApplicationDidBecomeActiveNotification"); }
QString Application::willResignActiveNotification() { return QStringLiteral("UIApplicationWillResignActiveNotification"); }
QString Application::didEnterBackgroundNotification() { return QStringLiteral("UIApplicationDidEnterBackgroundNotification"); }
QString Application::willEnterForegroundNotification() { return QStringLiteral("UIApplicationWillEnterForegroundNotification"); }
QString Application::willTerminateNotification() { return QStringLiteral("UIApplicationWillTerminateNotification"); }

void Application::setDelegate(std::unique_ptr<ApplicationDelegate> delegate) { m_delegate = std::move(delegate); }

void Application::setServices(std::unique_ptr<QObject> services) { m_services = std::move(services); }

void Application::post(const QString& name) { NotificationCenter::defaultCenter().post(name, this); }

void Application::setState(ApplicationState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit applicationStateChanged(state);
}

bool Application::launch(const QVariantMap& options)
{
    // A second call reports true without running anything, whatever the first one returned.
    if (m_launched)
        return true;
    m_launching = true;
    bool ok = true;
    // A false result is handed back to the caller but does not stop the launch.
    if (m_delegate)
        ok = m_delegate->applicationDidFinishLaunchingWithOptions(this, options);
    post(didFinishLaunchingNotification());
    // Both flags must change before the window is shown: its first showing calls becomeActive(),
    // which needs m_launched. If the delegate has shown the window already, the direct call below
    // activates instead; when both happen, the second finds the state active and returns.
    m_launching = false;
    m_launched = true;
    if (!m_window->isVisible())
        m_window->makeKeyAndVisible();
    becomeActive();
    return ok;
}

void Application::becomeActive()
{
    // Background is left only through returnToForeground(), so launching with a minimised window
    // does not activate it.
    if (m_state == ApplicationState::Active || m_state == ApplicationState::Background || m_terminated)
        return;
    if (!m_launched)
        return;
    m_activeOnce = true;
    setState(ApplicationState::Active);
    if (m_delegate)
        m_delegate->applicationDidBecomeActive(this);
    post(didBecomeActiveNotification());
}

bool Application::openURL(const QUrl& url)
{
    return m_delegate && url.isValid() && m_delegate->applicationHandleOpenURL(this, url);
}

void Application::enterBackground()
{
    if (m_state == ApplicationState::Background || m_terminated)
        return;
    // An inactive application skips the resign step, as it has no active state to give up.
    if (m_state == ApplicationState::Active) {
        setState(ApplicationState::Inactive);
        if (m_delegate)
            m_delegate->applicationWillResignActive(this);
        post(willResignActiveNotification());
    }
    setState(ApplicationState::Background);
    if (m_delegate)
        m_delegate->applicationDidEnterBackground(this);
    post(didEnterBackgroundNotification());
    // Held last, so the delegate and the observers have run before the hold begins.
    Scheduler::main().setHeld(true);
}

void Application::returnToForeground()
{
    if (m_state != ApplicationState::Background || m_terminated)
        return;
    setState(ApplicationState::Inactive);
    if (m_delegate)
        m_delegate->applicationWillEnterForeground(this);
    post(willEnterForegroundNotification());
    // Released before becoming active, so code run on activation finds the scheduler no longer
    // held.
    Scheduler::main().setHeld(false);
    becomeActive();
}

void Application::terminate()
{
    if (m_terminated)
        return;
    // Set before the delegate is called, so a terminate() from inside it returns at once.
    m_terminated = true;
    if (m_delegate)
        m_delegate->applicationWillTerminate(this);
    post(willTerminateNotification());
}

InterfaceOrientationMask Application::supportedInterfaceOrientationsForWindow() const
{
    if (!m_delegate)
        return orientation::all();
    return m_delegate->applicationSupportedInterfaceOrientationsForWindow(const_cast<Application*>(this));
}

InterfaceOrientation Application::statusBarOrientation() const { return Device::current().interfaceOrientation(); }

StatusBarStyle Application::statusBarStyle() const { return m_window->statusBar().style(); }

void Application::setStatusBarStyle(StatusBarStyle style, bool) { m_window->statusBar().setStyle(style); }

} // namespace platform
