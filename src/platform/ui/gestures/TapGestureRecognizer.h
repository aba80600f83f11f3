#pragma once

#include "platform/ui/gestures/GestureRecognizer.h"

namespace platform {

// A tap (or several in quick succession): pressed and let go within a few points and half a
// second, inside the view.
class TapGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT
public:
    using GestureRecognizer::GestureRecognizer;

    static constexpr int allowableMovement = 10;   // points
    static constexpr qint64 maximumPressMSecs = 500;
    static constexpr qint64 maximumGapMSecs = 350; // between the taps of a multiple tap

    int numberOfTapsRequired() const { return m_required; }
    void setNumberOfTapsRequired(int taps) { m_required = std::max(1, taps); }

protected:
    void touchBegan(QPoint at) override;
    void touchMoved(QPoint at) override;
    void touchEnded(QPoint at) override;

private:
    int m_required = 1;
    int m_taps = 0;
    QPoint m_start;
    qint64 m_pressMSecs = 0;
    qint64 m_lastReleaseMSecs = 0;
    bool m_failed = false;
};

} // namespace platform
