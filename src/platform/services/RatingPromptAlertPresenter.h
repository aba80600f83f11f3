#pragma once

#include "platform/services/RatingPrompt.h"

#include <QPointer>

namespace platform {

class ViewController;

// The rating prompt as an alert of the window's queue: rate, remind later and decline (the cancel
// button), presented from a controller of the platform's own. An alert that goes away unanswered
// counts as "remind me later", so the prompt comes again after the remind period.
class RatingPromptAlertPresenter : public RatingPrompt::Presenter
{
public:
    explicit RatingPromptAlertPresenter(ViewController* presenter);

    void presentRatingPrompt(const RatingPromptAlert& alert, std::function<void(RatingPrompt::Choice)> answer) override;

private:
    QPointer<ViewController> m_presenter;
};

} // namespace platform
