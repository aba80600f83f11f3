#pragma once

#include "platform/foundation/Scheduler.h"
#include "platform/ui/controls/ControlButton.h"

#include <QColor>
#include <QDateTime>
#include <QPointF>

#include <functional>

// The countdown ring over the timer button: from its initial date to its final date it ticks every
// tenth of a second, draws a ring with an arc that grows clockwise from the top and the seconds
// left in its middle, calls its start callback once at the first tick inside its window and its
// end callback at the first tick at which its final date has come (whole seconds of the clock).
// A tap is a click, which its owner connects. The rest it shows (RestCountdown) announces the
// start and end of the rest to the screens itself, since a rest may be shown by several rings or
// by none; the ring only shows it.
class CircularTimer : public platform::ControlButton
{
    Q_OBJECT
public:
    static constexpr qint64 kTickMSecs = 100;

    CircularTimer(QPointF position, float radius, float internalRadius, const QColor& circleStrokeColor,
                  const QColor& activeCircleStrokeColor, const QDateTime& initialDate, const QDateTime& finalDate,
                  std::function<void()> startCallback, std::function<void()> endCallback, QWidget* parent = nullptr);
    ~CircularTimer() override;

    float secondsLeft() const { return m_secondsLeft; }
    float radius() const { return m_radius; }
    float interalRadius() const { return m_interalRadius; }
    QColor circleStrokeColor() const { return m_circleStrokeColor; }
    QColor activeCircleStrokeColor() const { return m_activeCircleStrokeColor; }
    QDateTime initialDate() const { return m_initialDate; }
    QDateTime finalDate() const { return m_finalDate; }
    float percentageCompleted() const { return m_percentageCompleted; }

    bool isRunning() const { return m_running; }
    bool willRun() const { return worthToRun(); }
    // Stops the ticks; isRunning keeps its value, so an owner that stops a ring discards it.
    void stop();
    // Whether it still ticks.
    bool isTicking() const { return m_timer != 0; }
    double intervalLength() const;
    double runningElapsedTime() const;

    // The number drawn in the middle ("%.0f" of the seconds left), or nothing once it is over.
    QString shownText() const;
    // Where the arc ends for a share gone by, in degrees clockwise from the right (the arc starts
    // at the top, 270).
    static float arcEndAngle(float percentageCompleted);
    // The current time without its fraction of a second.
    static QDateTime getCurrentDateGMT();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setup();
    void customizeAppearance();
    void updateCircle();
    void startRun();
    void completeRun();
    void updatePercentageCompleted();
    bool worthToRun() const;
    bool insideWindow() const;

    float m_secondsLeft = 0;
    float m_radius;
    float m_interalRadius;
    QColor m_circleStrokeColor;
    QColor m_activeCircleStrokeColor;
    QDateTime m_initialDate;
    QDateTime m_finalDate;
    std::function<void()> m_startBlock;
    std::function<void()> m_endBlock;
    platform::Scheduler::TimerId m_timer = 0;
    float m_percentageCompleted = 0;
    bool m_running = false;
};
