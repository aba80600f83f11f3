#pragma once

#include "platform/ui/app/Animation.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

// The slide of the set-logging screen's controls when it moves to another exercise: out by the
// view's width in 0.2 s, put on the other side, and in again in 0.2 s, on the platform clock. A
// new slide finishes the one still running first.
class ExerciseSlide
{
public:
    static constexpr int kHalfMSecs = 200;

    enum class Direction { Left, Right };

    // `context` owns the animation's timer; `settle` lays the controls out where they belong once
    // the slide is over.
    ExerciseSlide(QObject* context, std::function<void()> settle);

    void slide(const QList<QWidget*>& controls, int width, Direction direction);
    bool isRunning() const { return m_out.isRunning() || m_in.isRunning(); }
    void finish();

private:
    struct Moving
    {
        QPointer<QWidget> control;
        QPoint home;
    };
    void placeAt(int offset);

    QObject* m_context;
    std::function<void()> m_settle;
    QList<Moving> m_moving;
    platform::Animation m_out;
    platform::Animation m_in;
};
