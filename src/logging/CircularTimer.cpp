/*
 * Turns the wall clock into a share gone by and a number of seconds. The constructor sets the
 * geometry and calls setup(), which starts a repeating tick on the main scheduler. Each tick goes
 * to updateCircle(), which ends the run, starts or refreshes it, or does nothing while the initial
 * date is still ahead. Nothing is counted from tick to tick: the figures come from the two dates,
 * so late or missed ticks do no harm. Painting works the figures out again before it draws.
 */
#include "logging/CircularTimer.h"

#include "core/widgets/AppLook.h"
#include "core/widgets/ZVScale.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/ConsoleLog.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

using platform::Clock;
using platform::Scheduler;

CircularTimer::CircularTimer(QPointF position, float radius, float internalRadius, const QColor& circleStrokeColor,
                             const QColor& activeCircleStrokeColor, const QDateTime& initialDate,
                             const QDateTime& finalDate, std::function<void()> startCallback,
                             std::function<void()> endCallback, QWidget* parent)
    : ControlButton(parent)
    , m_radius(radius)
    , m_interalRadius(internalRadius)
    , m_circleStrokeColor(circleStrokeColor)
    , m_activeCircleStrokeColor(activeCircleStrokeColor)
    , m_initialDate(initialDate)
    , m_finalDate(finalDate)
    , m_startBlock(std::move(startCallback))
    , m_endBlock(std::move(endCallback))
{
    setGeometry(qRound(position.x()), qRound(position.y()), qRound(2 * radius), qRound(2 * radius));
    setup();
}

CircularTimer::~CircularTimer() { stop(); }

void CircularTimer::setup()
{
    customizeAppearance();
    // Dates in the wrong order leave the timer unset: no tick comes, so neither callback is
    // called.
    if (m_finalDate < m_initialDate) {
        platform::ConsoleLog::log(QStringLiteral("Final date is smaller than initial."));
        return;
    }
    m_percentageCompleted = 0;
    m_running = false;
    // A ring made after its final date does not tick either, and its end callback is not called.
    if (worthToRun()) {
        updatePercentageCompleted(); // the number is right before the first tick
        m_timer = Scheduler::main().every(kTickMSecs, this, [this] { updateCircle(); });
    }
}

void CircularTimer::customizeAppearance()
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

QDateTime CircularTimer::getCurrentDateGMT()
{
    return QDateTime::fromSecsSinceEpoch(Clock::current().now().toSecsSinceEpoch(), QTimeZone::utc());
}

bool CircularTimer::worthToRun() const
{
    return m_finalDate.toMSecsSinceEpoch() > getCurrentDateGMT().toMSecsSinceEpoch();
}

bool CircularTimer::insideWindow() const
{
    const QDateTime now = getCurrentDateGMT();
    // Both ends are excluded, and now has no fraction. With an initial date of 12:00:00.400 the
    // window opens at 12:00:01, because 12:00:00 is still before it.
    return m_initialDate < now && m_finalDate > now;
}

void CircularTimer::updateCircle()
{
    if (!worthToRun()) {
        completeRun();
        return;
    }
    if (insideWindow())
        startRun();
}

void CircularTimer::startRun()
{
    if (!m_running) {
        // Set before the callback, so that later ticks, or a call back into the ring, do not start
        // it twice.
        m_running = true;
        if (m_startBlock)
            m_startBlock();
    }
    updatePercentageCompleted(); // read at once, not only once painted
    update();
}

void CircularTimer::completeRun()
{
    m_running = false;
    // The ticks end and the share is 100 before the end callback runs, so a callback that reads
    // the ring finds it finished.
    stop();
    m_percentageCompleted = 100;
    update();
    if (m_endBlock)
        m_endBlock();
}

void CircularTimer::stop()
{
    Scheduler::main().cancel(m_timer);
    m_timer = 0;
}

void CircularTimer::updatePercentageCompleted()
{
    if (!insideWindow()) {
        // Only the share is reset outside the window; m_secondsLeft keeps its last value.
        m_percentageCompleted = 0;
        return;
    }
    // Here the milliseconds count: 15 s into a window of 60 s gives 15 / 60 * 100 = 25.
    const double elapsed = double(m_initialDate.msecsTo(Clock::current().now())) / 1000.0;
    const double window = double(m_initialDate.msecsTo(m_finalDate)) / 1000.0;
    m_percentageCompleted = window > 0 ? float(elapsed / window * 100) : 0.f;
    // From the final date, so that the number is right at once after time away.
    m_secondsLeft = float(double(Clock::current().now().msecsTo(m_finalDate)) / 1000.0 + 1.0);
}

double CircularTimer::intervalLength() const { return double(m_initialDate.msecsTo(m_finalDate)) / 1000.0; }

double CircularTimer::runningElapsedTime() const
{
    return m_running ? double(m_initialDate.secsTo(getCurrentDateGMT())) : 0.0;
}

QString CircularTimer::shownText() const
{
    if (!worthToRun())
        return {};
    // m_secondsLeft holds one second more than is left, so with 0.1 s to go it is 1.1 and the text
    // is "1", not "0".
    return QString::asprintf("%.0f", double(m_secondsLeft));
}

float CircularTimer::arcEndAngle(float percentageCompleted)
{
    const float degrees = percentageCompleted * 360.f / 100.f;
    // A share of 10 is 36 degrees and ends at 306; a share of 25 is 90 degrees and ends at 0, the
    // right.
    return degrees < 90.f ? degrees + 270.f : degrees - 90.f;
}

void CircularTimer::paintEvent(QPaintEvent*)
{
    const double f = ZVScale::factor();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double lineWidth = m_radius - m_interalRadius;
    // The pen is centred on its path. With radii 45 and 40 the line is 5 wide and runs at 42.5,
    // filling exactly the space between them.
    const double arcRadius = m_interalRadius + lineWidth / 2;
    const QRectF circle(centre.x() - arcRadius, centre.y() - arcRadius, 2 * arcRadius, 2 * arcRadius);

    painter.setPen(QPen(m_circleStrokeColor, lineWidth));
    painter.drawEllipse(circle);

    QString text;
    double sweep = 360; // the whole circle while it is over
    if (worthToRun()) {
        updatePercentageCompleted();
        sweep = m_percentageCompleted * 360.0 / 100.0;
        text = shownText();
    }
    // Qt's angles grow counter-clockwise from the right; the arc starts at the top and grows clockwise.
    QPainterPath arc;
    arc.arcMoveTo(circle, 90);
    arc.arcTo(circle, 90, -sweep);
    painter.setPen(QPen(m_activeCircleStrokeColor, lineWidth));
    painter.drawPath(arc);

    if (!text.isEmpty()) {
        painter.setPen(AppLook::accentColor());
        painter.setFont(AppLook::helveticaNeue(18 * f));
        const QRectF box(0, 7 * f, width() + 2 * f, height() * f);
        painter.setClipRect(rect());
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
    }
}
