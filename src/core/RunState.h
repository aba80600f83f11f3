#pragma once

#include "platform/foundation/StopwatchCount.h"

#include <QDateTime>
#include <QMutex>
#include <QString>

// What the screens share for one run of the program, beyond the life of any one screen: the
// exercise a detail is opened for, where picked exercises start numbering, the day being logged,
// the rest under way and the workout stopwatch (its count, start and energy). Data only, no widgets: a screen
// that shows a shared timer draws it from these values.
//
// The application delegate makes one for its run; screens reach it through current(), which is
// none while no delegate exists (screens built alone in tests). Main thread, except myDate, which
// start-up sets on its own thread.
class RunState
{
public:
    RunState();
    ~RunState();
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    static RunState* current();

    QString exerciseNameForDB() const { return m_exerciseNameForDB; }
    void setExerciseNameForDB(const QString& name) { m_exerciseNameForDB = name; }
    qint64 order_nr() const { return m_orderNr; }
    void setOrder_nr(qint64 orderNumber) { m_orderNr = orderNumber; }
    QDateTime myDate() const;
    void setMyDate(const QDateTime& localWallClockDate);
    qint64 timerSeconds() const { return m_timerSeconds; }
    void setTimerSeconds(qint64 seconds) { m_timerSeconds = seconds; }
    QDateTime HKworkoutStartDate() const { return m_workoutStartDate; }
    void setHKworkoutStartDate(const QDateTime& start) { m_workoutStartDate = start; }
    double HKworkoutCaloriesDouble() const { return m_workoutCalories; }
    void setHKworkoutCaloriesDouble(double calories) { m_workoutCalories = calories; }

    // The rest under way (its length is timerSeconds): the moment it ends, when its notification
    // falls due; none while no rest runs. Started: its first tick has come and scheduled the
    // notification (before that it is waiting).
    QDateTime restEndDate() const { return m_restEndDate; }
    void setRestEndDate(const QDateTime& end) { m_restEndDate = end; }
    bool restStarted() const { return m_restStarted; }
    void setRestStarted(bool started) { m_restStarted = started; }
    // The workout stopwatch: its start and the spans it stood paused (not active while none).
    platform::StopwatchCount workoutStopwatch() const { return m_workoutStopwatch; }
    void setWorkoutStopwatch(const platform::StopwatchCount& count) { m_workoutStopwatch = count; }

private:
    QString m_exerciseNameForDB;
    qint64 m_orderNr = 0;
    mutable QMutex m_dateMutex;
    QDateTime m_myDate;
    qint64 m_timerSeconds = 0;
    QDateTime m_workoutStartDate;
    double m_workoutCalories = 0;
    QDateTime m_restEndDate;
    bool m_restStarted = false;
    platform::StopwatchCount m_workoutStopwatch;
};
