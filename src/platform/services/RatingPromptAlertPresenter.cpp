/*
 * Turns the rating prompt into an alert with three buttons and passes exactly one answer back. The
 * buttons, a missing controller and the alert's destruction all report through one shared guard,
 * so RatingPrompt can always clear its showing flag.
 */
#include "platform/services/RatingPromptAlertPresenter.h"

#include "platform/ui/presentation/AlertController.h"

#include <memory>

namespace platform {

RatingPromptAlertPresenter::RatingPromptAlertPresenter(ViewController* presenter)
    : m_presenter(presenter)
{
}

void RatingPromptAlertPresenter::presentRatingPrompt(const RatingPromptAlert& alert,
                                                     std::function<void(RatingPrompt::Choice)> answer)
{
    // One answer, whichever comes first: a button, or the alert going away without one.
    auto answered = std::make_shared<bool>(false);
    // The flag is shared because every handler holds its own copy of this lambda; a plain captured
    // bool would be separate in each.
    auto once = [answered, answer](RatingPrompt::Choice choice) {
        if (*answered)
            return;
        *answered = true;
        answer(choice);
    };
    if (!m_presenter) {
        once(RatingPrompt::Choice::RemindLater);
        return;
    }
    auto* controller = new AlertController(alert.title, alert.message, AlertControllerStyle::Alert);
    controller->addAction(alert.rateButton, AlertActionStyle::Default,
                          [once](AlertAction*) { once(RatingPrompt::Choice::Rate); });
    controller->addAction(alert.remindButton, AlertActionStyle::Default,
                          [once](AlertAction*) { once(RatingPrompt::Choice::RemindLater); });
    controller->addAction(alert.declineButton, AlertActionStyle::Cancel,
                          [once](AlertAction*) { once(RatingPrompt::Choice::Decline); });
    // Destruction also follows a tapped button; the flag is true by then and this second report is
    // dropped.
    QObject::connect(controller, &QObject::destroyed, [once] { once(RatingPrompt::Choice::RemindLater); });
    m_presenter->presentViewController(controller, true);
}

} // namespace platform
