#pragma once

#include <QObject>

#include <memory>

namespace platform {

class Application;
class HealthPermissionSheetPresenter;
class RatingPromptAlertPresenter;
class ViewController;

// What the platform's services need of the running application, set up for its run: the health
// store's permission sheet and the rating prompt's alert are shown in its window, from a presenter
// of the platform's own that is never on screen itself (so they can come up before the application
// has a root screen); the rating prompt counts a use at launch and at every return to the
// foreground; the share sheet offers Mail; the analytics session is ended cleanly when the
// application terminates.
// (While the application is in the background the scheduler is held; the application does that.)
class ApplicationServices : public QObject
{
    Q_OBJECT
public:
    explicit ApplicationServices(Application* application);
    ~ApplicationServices() override;

    // Makes the services of this run and gives them to the application (before its launch).
    static void attachTo(Application& application);

    ViewController* systemPresenter() const { return m_presenter.get(); }
    HealthPermissionSheetPresenter& healthPermissionSheet() const { return *m_healthSheet; }

private:
    std::unique_ptr<ViewController> m_presenter;
    std::unique_ptr<HealthPermissionSheetPresenter> m_healthSheet;
    std::unique_ptr<RatingPromptAlertPresenter> m_ratingAlert;
};

} // namespace platform
