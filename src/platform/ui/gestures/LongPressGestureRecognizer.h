#pragma once

#include "platform/ui/gestures/GestureRecognizer.h"

namespace platform {

// A press held still for a while (half a second unless told otherwise): it begins when the time
// is up, changes as the finger moves and ends when it is let go. Moving too far before it began
// fails it. Timed by the platform clock.
class LongPressGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT
public:
    explicit LongPressGestureRecognizer(QWidget* view);
    ~LongPressGestureRecognizer() override;

    static constexpr int allowableMovement = 10; // points

    double minimumPressDuration() const { return m_seconds; }
    void setMinimumPressDuration(double seconds) { m_seconds = std::max(0.0, seconds); }

protected:
    void touchBegan(QPoint at) override;
    void touchMoved(QPoint at) override;
    void touchEnded(QPoint at) override;
    void reset() override;

private:
    double m_seconds = 0.5;
    QPoint m_start;
    quint64 m_timer = 0;
};

} // namespace platform
