/*
 * The constructor plugs this run's presenters and observers into process-wide services, and the
 * destructor takes the two presenters and the Mail activity out again. In between, launch and
 * foreground notifications drive the rating prompt, and the termination notification ends the
 * analytics session. The services are handed plain pointers, so this object must outlive their use
 * of them.
 */
#include "platform/services/ApplicationServices.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/services/AnalyticsSession.h"
#include "platform/services/HealthPermissionSheetPresenter.h"
#include "platform/services/HealthStore.h"
#include "platform/services/MailActivity.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/RatingPromptAlertPresenter.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/presentation/SystemActivities.h"

namespace platform {

// The presenter is declared first in the class, so it exists when the other two members take its
// pointer.
ApplicationServices::ApplicationServices(Application* application)
    : m_presenter(std::make_unique<ViewController>())
    , m_healthSheet(std::make_unique<HealthPermissionSheetPresenter>(m_presenter.get()))
    , m_ratingAlert(std::make_unique<RatingPromptAlertPresenter>(m_presenter.get()))
{
    HealthStore::setPermissionPresenter(m_healthSheet.get());
    RatingPrompt::shared().setPresenter(m_ratingAlert.get());
    SystemActivities::add(Activity::typeMail(), [] { return std::make_unique<MailActivity>(); });
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The application tells these after its delegate, and before it becomes active.
    center.addObserver(
        this, Application::didFinishLaunchingNotification(), [](const Notification&) { RatingPrompt::shared().applicationLaunched(); },
        application);
    center.addObserver(
        this, Application::willEnterForegroundNotification(),
        [](const Notification&) { RatingPrompt::shared().applicationWillEnterForeground(); }, application);
    center.addObserver(
        this, Application::willTerminateNotification(), [](const Notification&) { AnalyticsSession::finish(); }, application);
}

void ApplicationServices::attachTo(Application& application)
{
    application.setServices(std::make_unique<ApplicationServices>(&application));
}

// The services let go of the pointers before the objects die. The explicit reset is needed because
// members are destroyed in reverse order, which would leave the presenter until last.
ApplicationServices::~ApplicationServices()
{
    HealthStore::setPermissionPresenter(nullptr);
    RatingPrompt::shared().setPresenter(nullptr);
    SystemActivities::remove(Activity::typeMail());
    // What the platform's presenter shows goes with it, before the presenters it answers through.
    m_presenter.reset();
}

} // namespace platform
