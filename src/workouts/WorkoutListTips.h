#pragma once

#include "platform/foundation/Scheduler.h"
#include "platform/ui/gestures/PopTipView.h"

#include <QPointer>

namespace platform {
class ViewController;
}

// The workouts list's tip bubbles: the first tips (the right bar button, and that tips can be
// turned off, at the last tab) and the second tip (the "+" while editing). Each is shown after a
// delay, only while the list is on screen, and replaces the ones it follows.
class WorkoutListTips
{
public:
    explicit WorkoutListTips(platform::ViewController* screen);
    ~WorkoutListTips();
    WorkoutListTips(const WorkoutListTips&) = delete;
    WorkoutListTips& operator=(const WorkoutListTips&) = delete;

    void showFirstAfter(qint64 delayMSecs);
    void showSecondAfter(qint64 delayMSecs);
    void dismissFirst(bool animated);
    void dismissSecond(bool animated);
    // Both, and what is still to come.
    void dismissAll(bool animated);

    platform::PopTipView* tipp1() const { return m_tipp1; }
    platform::PopTipView* tipp2() const { return m_tipp2; }
    platform::PopTipView* tipp3() const { return m_tipp3; }

private:
    void schedule(qint64 delayMSecs, void (WorkoutListTips::*show)());
    void showFirst();
    void showSecond();

    platform::ViewController* m_screen;
    QPointer<platform::PopTipView> m_tipp1;
    QPointer<platform::PopTipView> m_tipp2;
    QPointer<platform::PopTipView> m_tipp3;
    platform::Scheduler::TimerId m_timer = 0;
};
