#include "logging/WorkoutStopwatchController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/controls/Button.h"

using platform::Button;
using platform::ControlState;

WorkoutStopwatchController::WorkoutStopwatchController(Button* start, Button* pause, Button* stop, QObject* owner)
    : QObject(owner)
    , m_start(start)
    , m_pause(pause)
    , m_stop(stop)
{
    connect(start, &Button::clicked, this, &WorkoutStopwatchController::startWorkoutTime);
    connect(pause, &Button::clicked, this, &WorkoutStopwatchController::pauseWorkoutTime);
    connect(stop, &Button::clicked, this, &WorkoutStopwatchController::stopWorkoutTime);
    start->setAccessibilityLabel(platform::uiText("Start", "START"));
    pause->setAccessibilityLabel(platform::uiText("AccessibilityPause", "Pause"));
    stop->setAccessibilityLabel(platform::uiText("AccessibilityStop", "Stop"));
    updateButtons();
}

bool WorkoutStopwatchController::isActive() const { return false; }

bool WorkoutStopwatchController::isCounting() const { return false; }

QString WorkoutStopwatchController::text() const { return SetDuration::storedText(0); }

SetDuration::Taken WorkoutStopwatchController::measureSetDuration() const
{
    return SetDuration::measure(isActive(), text());
}

void WorkoutStopwatchController::setStored(const SetDuration::Taken&)
{
    if (isActive())
        SetDuration::markSetAdded(text());
}

void WorkoutStopwatchController::startWorkoutTime() {}

void WorkoutStopwatchController::pauseWorkoutTime() {}

void WorkoutStopwatchController::stopWorkoutTime() {}

void WorkoutStopwatchController::updateButtons()
{
    if (m_start && !isActive())
        m_start->setTitle(platform::uiText("Start", "START"));
    if (m_pause) {
        m_pause->setImage(isCounting() ? QStringLiteral("pause") : QStringLiteral("play"));
        m_pause->setImage(isCounting() ? QStringLiteral("pause_white") : QStringLiteral("play_white"),
                          ControlState::Highlighted);
    }
    if (m_stop) {
        m_stop->setImage(QStringLiteral("stop"));
        m_stop->setImage(QStringLiteral("stop_white"), ControlState::Highlighted);
    }
}
