#pragma once

#include "platform/ui/app/ApplicationDelegate.h"
#include "platform/ui/app/DeviceProfile.h"
#include "platform/ui/app/StatusBar.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace platform {

class Window;

enum class ApplicationState { Active, Inactive, Background };

// The running program: the device profile chosen at start, the one window and the delegate's life
// cycle. It "becomes active" at the first showing of the window and at each return from minimised,
// not at every change of window focus. While minimised it is in the background and suspended as
// the platform suspends it: the scheduler holds the main thread's delayed and repeating calls
// (except those made to run while held) and fires what fell due on return.
// Services observe the state through applicationState(), the signal and the notifications.
class Application : public QObject
{
    Q_OBJECT
public:
    explicit Application(const DeviceProfile& profile = DeviceProfile::defaultProfile(), QObject* parent = nullptr);
    ~Application() override;

    static Application* shared();

    static QString didFinishLaunchingNotification(); // "UIApplicationDidFinishLaunchingNotification"
    static QString didBecomeActiveNotification();    // "UIApplicationDidBecomeActiveNotification"
    static QString willResignActiveNotification();
    static QString didEnterBackgroundNotification();
    static QString willEnterForegroundNotification();
    static QString willTerminateNotification();

    const DeviceProfile& profile() const { return m_profile; }
    Window* window() const { return m_window.get(); }
    ApplicationDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(std::unique_ptr<ApplicationDelegate> delegate);
    // What the platform's services need of this run (their sheets, their counts at launch and
    // return), made by whoever makes the application, so that the UI layer knows no service. It
    // goes before the window does.
    void setServices(std::unique_ptr<QObject> services);

    // Tells the delegate that launching finished, shows the window if the delegate did not, and
    // becomes active.
    bool launch(const QVariantMap& options = {});
    bool isLaunched() const { return m_launched; }
    // A URL of the program's scheme: the delegate's answer.
    bool openURL(const QUrl& url);

    ApplicationState applicationState() const { return m_state; }
    // Minimising and restoring the window come here; tests call them directly.
    void enterBackground();
    void returnToForeground();
    // The end of the run (also at the application's quit).
    void terminate();

    InterfaceOrientationMask supportedInterfaceOrientationsForWindow() const;
    InterfaceOrientation statusBarOrientation() const;
    StatusBarStyle statusBarStyle() const;
    void setStatusBarStyle(StatusBarStyle style, bool animated = false);

signals:
    void applicationStateChanged(ApplicationState state);

private:
    void becomeActive();
    void setState(ApplicationState state);
    void post(const QString& name);

    DeviceProfile m_profile;
    std::unique_ptr<ApplicationDelegate> m_delegate;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<QObject> m_services;
    ApplicationState m_state = ApplicationState::Inactive;
    bool m_launching = false;
    bool m_launched = false;
    bool m_activeOnce = false;
    bool m_terminated = false;
};

} // namespace platform
