#pragma once

#include <QObject>
#include <QPointer>

namespace platform {
class Button;
}

// The rest timer of the set-logging screen: the timer button, and the autostart after an Add.
// The running rest outlives the screen (its data is in RunState); every set-logging screen shows
// it on its timer button. Until the countdown is built the button opens nothing and no rest
// ever runs.
class RestTimerController : public QObject
{
    Q_OBJECT
public:
    explicit RestTimerController(platform::Button* timerButton, QObject* owner = nullptr);

    bool isRunning() const;
    // The timer button: stops a running rest, else opens the rest-length picker.
    void setTimerSeconds();
    // A rest of "TimerSeconds".
    void startTimer();
    // After a stored Add: "TimerAutostart" on and no rest running.
    void startIfAutostart();

private:
    QPointer<platform::Button> m_button;
};
