#pragma once

#include "support/TestEnvironment.h"

#include "platform/ui/app/Application.h"
#include "platform/ui/app/DeviceProfile.h"
#include "platform/ui/app/Window.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {
class NavigationController;
class TableView;
class ViewController;
} // namespace platform

namespace tolvane::test {

// The base of tests that show screens: a PlatformTest with a launched application on a device
// profile (phone-4.7 unless a test starts another), its window shown and active. Animations are
// instant (the clock is manual). Acts as the user and reads what is shown.
class UITest : public PlatformTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the application anew as another device ("phone-4", "tablet" ...), with a delegate.
    void startApplication(const QString& profileName, std::unique_ptr<platform::ApplicationDelegate> delegate = {});

    platform::Application& app() { return *m_app; }
    platform::Window& window() { return *m_app->window(); }
    // Makes a controller the window's root (the window owns it).
    template <typename T>
    T* showRoot(T* controller)
    {
        window().setRootViewController(controller);
        return controller;
    }

    // The navigation controller of the screen on top (presented screens included), or none.
    platform::NavigationController* topNavigationController() const;
    // Taps a bar button of the top screen's navigation bar or toolbar by its title or accessible name.
    bool tapBarButton(const QString& titleOrName);
    bool tapBackButton();
    // Answers the alert on screen by a button's title.
    bool answerAlert(const QString& buttonTitle);
    QStringList visibleBarButtons() const;
    // A mouse click (press and release) at a point of a widget, as the user's touch.
    static void click(QWidget* widget, QPoint at);
    // A touch at a point of the screen: it reaches whatever is on top there, as on the device.
    void tapAt(QPoint screenPoint);

    // Writes the window's screen as PNG into the build's test-output folder; returns the path.
    QString screenshot(const QString& name);
    // Runs deletions that were left for later (popped and dismissed screens) and queued calls.
    void flush();

private:
    std::unique_ptr<platform::Application> m_app;
};

// Every row's first text as the table shows it, section by section (rows out of view are
// scrolled to).
QList<QStringList> shownRows(platform::TableView* table);

} // namespace tolvane::test
