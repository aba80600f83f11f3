#pragma once

#include "platform/ui/gestures/GestureRecognizer.h"

#include <QFlags>

namespace platform {

enum class SwipeDirection { Right = 1, Left = 2, Up = 4, Down = 8 };
Q_DECLARE_FLAGS(SwipeDirections, SwipeDirection)
Q_DECLARE_OPERATORS_FOR_FLAGS(SwipeDirections)

// A swipe: a quick, mostly straight drag of at least 50 points in one of the allowed directions
// (right unless told otherwise), recognized as soon as it has gone that far.
class SwipeGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT
public:
    explicit SwipeGestureRecognizer(QWidget* view, SwipeDirections directions = SwipeDirection::Right);

    static constexpr int minimumDistance = 50;  // points
    static constexpr qint64 maximumMSecs = 600; // from the press

    SwipeDirections direction() const { return m_directions; }
    void setDirection(SwipeDirections directions) { m_directions = directions; }
    // The direction of the swipe recognized last.
    SwipeDirection recognizedDirection() const { return m_recognized; }

protected:
    void touchBegan(QPoint at) override;
    void touchMoved(QPoint at) override;
    void touchEnded(QPoint at) override;

private:
    void test(QPoint at);

    SwipeDirections m_directions;
    SwipeDirection m_recognized = SwipeDirection::Right;
    QPoint m_start;
    qint64 m_pressMSecs = 0;
    bool m_done = false;
};

} // namespace platform
