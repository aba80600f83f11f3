#pragma once

#include "logging/SetDuration.h"

#include <QObject>
#include <QPointer>

namespace platform {
class Button;
}

// The workout stopwatch of the set-logging screen: its start, pause and stop buttons, and what
// Add takes from it (the set's duration). The stopwatch's data lives in RunState, so it goes on
// across screens. Until it is built the buttons are present and do nothing, and the stopwatch is
// never active: sets carry no duration.
class WorkoutStopwatchController : public QObject
{
    Q_OBJECT
public:
    WorkoutStopwatchController(platform::Button* start, platform::Button* pause, platform::Button* stop,
                               QObject* owner = nullptr);

    // Started and not reset (a paused stopwatch is active): the screen lays out the running row.
    bool isActive() const;
    bool isCounting() const;
    // The stopwatch's text, "HH:mm:ss".
    QString text() const;

    // At Add: the set's duration since the last stored set. Once the set is stored,
    // setStored moves "WorkoutTimeSaved" on; a set that was not stored keeps its time.
    SetDuration::Taken measureSetDuration() const;
    void setStored(const SetDuration::Taken& duration);

    // The buttons' actions.
    void startWorkoutTime();
    void pauseWorkoutTime();
    void stopWorkoutTime();

private:
    void updateButtons();

    QPointer<platform::Button> m_start;
    QPointer<platform::Button> m_pause;
    QPointer<platform::Button> m_stop;
};
