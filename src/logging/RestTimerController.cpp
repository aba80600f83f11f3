#include "logging/RestTimerController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/controls/Button.h"

using platform::Button;

RestTimerController::RestTimerController(Button* timerButton, QObject* owner)
    : QObject(owner)
    , m_button(timerButton)
{
    timerButton->setImage(QStringLiteral("timer-orange"));
    timerButton->setImage(QStringLiteral("timer-white"), platform::ControlState::Highlighted);
    timerButton->setAccessibilityLabel(platform::uiText("AccessibilityRestTimer", "Rest timer"));
    connect(timerButton, &Button::clicked, this, &RestTimerController::setTimerSeconds);
}

bool RestTimerController::isRunning() const { return false; }

void RestTimerController::setTimerSeconds() {}

void RestTimerController::startTimer() {}

void RestTimerController::startIfAutostart()
{
    if (platform::UserDefaults::standard().boolForKey(QStringLiteral("TimerAutostart")) && !isRunning())
        startTimer();
}
