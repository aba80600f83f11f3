/*
 * Launches an application on a named device profile and drives it as a user would. Taps on bars
 * and alerts go through the controllers on top, while clicks are sent as mouse events to widgets.
 * Closed screens are deleted later by Qt, so tests call flush() after an action that opens or
 * closes one, before they look at the result.
 */
#include "support/UITest.h"

#include "platform/services/ApplicationServices.h"
#include "platform/ui/app/Animation.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/Toolbar.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/Toast.h"
#include "platform/ui/table/TableView.h"

#include <QApplication>
#include <QMouseEvent>

namespace tolvane::test {

using namespace platform;

namespace {

// Bar appearances and the last messages are shared by the whole process, so they are cleared both
// before and after a case.
void resetUiState()
{
    StatusBarMessage::resetForTesting();
    Toast::resetForTesting();
    Animation::setEnabled(std::nullopt);
    NavigationBar::appearance() = {};
    Toolbar::appearance() = {};
}

} // namespace

void UITest::SetUp()
{
    PlatformTest::SetUp();
    resetUiState();
    startApplication(QStringLiteral("phone-4.7"));
}

void UITest::startApplication(const QString& profileName, std::unique_ptr<ApplicationDelegate> delegate)
{
    // The old application is gone, with its deferred deletions, before the new one is built, so
    // the two never exist together.
    m_app.reset();
    flush();
    const std::optional<DeviceProfile> profile = DeviceProfile::named(profileName);
    // An unknown name fails the test and returns from here with no application, so app() and
    // window() must not be used afterwards.
    ASSERT_TRUE(profile.has_value()) << profileName.toStdString();
    m_app = std::make_unique<Application>(*profile);
    ApplicationServices::attachTo(*m_app);
    // Set before launch(), so that the delegate is there for the start-up.
    m_app->setDelegate(std::move(delegate));
    m_app->launch();
    QApplication::setActiveWindow(m_app->window());
}

void UITest::TearDown()
{
    settle();
    // The application goes while the clock and the data root still exist; PlatformTest::TearDown()
    // takes those away.
    m_app.reset();
    flush();
    resetUiState();
    PlatformTest::TearDown();
}

void UITest::flush()
{
    settle();
    // Deferred deletions are asked for by type, because the general call below does not run them
    // outside an event loop. That second call delivers what the deletions posted in turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
}

NavigationController* UITest::topNavigationController() const
{
    ViewController* top = m_app->window()->topViewController();
    if (!top)
        return nullptr;
    // The top controller may be a navigation controller itself or a screen inside one.
    if (auto* nav = qobject_cast<NavigationController*>(top))
        return nav;
    return top->navigationController();
}

bool UITest::tapBarButton(const QString& titleOrName)
{
    NavigationController* nav = topNavigationController();
    // The toolbar is tried only when the navigation bar has no such button, so a title found in
    // both taps the bar's.
    return nav && (nav->tapBarButton(titleOrName) || nav->toolbar()->tapButton(titleOrName));
}

bool UITest::tapBackButton()
{
    NavigationController* nav = topNavigationController();
    return nav && nav->tapBackButton();
}

bool UITest::answerAlert(const QString& buttonTitle) { return window().alerts().tapButton(buttonTitle); }

QStringList UITest::visibleBarButtons() const
{
    NavigationController* nav = topNavigationController();
    return nav ? nav->navigationBar()->buttonTitles() : QStringList();
}

// The events go directly to this widget, even if another one covers the point; tapAt() is the one
// that respects what is on top.
void UITest::click(QWidget* widget, QPoint at)
{
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void UITest::tapAt(QPoint screenPoint)
{
    QWidget* screen = window().view();
    QWidget* target = screen->childAt(screenPoint);
    if (!target)
        target = screen;
    click(target, target->mapFrom(screen, screenPoint));
}

QString UITest::screenshot(const QString& name)
{
    const QString path = outputPath(name + QStringLiteral(".png"));
    // A failed write marks the test as failed but lets it go on, and the path is returned all the
    // same.
    EXPECT_TRUE(window().saveScreenshot(path)) << path.toStdString();
    return path;
}

QList<QStringList> shownRows(platform::TableView* table)
{
    QList<QStringList> out;
    for (int s = 0; s < table->numberOfSections(); ++s) {
        QStringList rows;
        // A section without rows still adds an empty list, so the indexes match the table's
        // sections. A row without texts gives an empty string.
        for (int r = 0; r < table->numberOfRowsInSection(s); ++r)
            rows << table->textsOfRow(platform::IndexPath {s, r}).value(0);
        out << rows;
    }
    return out;
}

} // namespace tolvane::test
