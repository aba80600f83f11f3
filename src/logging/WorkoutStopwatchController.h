#pragma once

#include "logging/SetDuration.h"

#include "platform/ui/app/Animation.h"
#include "platform/ui/controls/StopwatchLabel.h"

#include <QObject>
#include <QPointer>

namespace platform {
class Button;
class ViewController;
} // namespace platform

// The workout stopwatch of one set-logging screen: the start, pause and stop buttons, this
// screen's stopwatch label, what Add takes from it (the set's duration) and, at the stop, the
// strength-training workout saved to the health store. The stopwatch itself is RunState's (its
// start and paused spans), so it goes on across screens and time away; every screen shows it in a
// label of its own inside its start button.
//
// The row: without an active stopwatch the date button and Start; with one the stopwatch (in the
// start button), pause, stop and the rest timer, the date button out of view to the left.
class WorkoutStopwatchController : public QObject
{
    Q_OBJECT
public:
    static const QString kTimeFormat; // "HH:mm:ss"
    static constexpr int kSlideMSecs = 300;

    struct Row
    {
        platform::Button* start;
        platform::Button* pause;
        platform::Button* stop;
        platform::Button* date;
        platform::Button* timer;
    };
    WorkoutStopwatchController(const Row& row, platform::ViewController* screen, QObject* owner = nullptr);

    // Started and not reset (a paused stopwatch is active): the screen lays out the running row.
    bool isActive() const;
    bool isCounting() const;
    // The stopwatch's text now, "HH:mm:ss".
    QString text() const;
    platform::StopwatchLabel* label() const { return m_label; }

    // At Add: the set's duration since the last stored set. Once the set is stored, setStored
    // moves "WorkoutTimeSaved" on to the moment it was measured; a set that was not stored keeps
    // its time.
    SetDuration::Taken measureSetDuration() const;
    void setStored(const SetDuration::Taken& duration);

    // The buttons' actions.
    void startWorkoutTime();
    void pauseWorkoutTime();
    void stopWorkoutTime();
    // The confirmation's Ok: stops and resets the stopwatch and saves the workout.
    void workoutTimerStopped();

    // The screen comes into view: the label, titles and pictures follow the shared stopwatch, and
    // it asks once more to share workouts and active energy with the health store.
    void syncWithStopwatch();
    static void requestHealthSharing();
    // Shows what lies inside the row and hides what lies outside it (assistive tools too).
    void showRowFor(bool active);

private:
    void updateButtons();
    void slideRow(bool toActive);
    static void saveWorkout(const QDateTime& start, const QDateTime& end, double kilocalories);

    QPointer<platform::Button> m_start;
    QPointer<platform::Button> m_pause;
    QPointer<platform::Button> m_stop;
    QPointer<platform::Button> m_date;
    QPointer<platform::Button> m_timer;
    QPointer<platform::ViewController> m_screen;
    QPointer<platform::StopwatchLabel> m_label;
    platform::Animation m_slide;
};
