/*
 * Keeps a chosen moment, its bounds and a count-down length, and shows them in a calendar or in
 * wheels. rebuild() creates the child the mode needs and deletes the other, then showDate() brings
 * it to the stored value. Picks made in the children come back through userPicked() and
 * userPickedCountDown(), while pickDate() and pickCountDownDuration() make the same change from
 * code; these four emit valueChanged, and only on a change. m_date is a moment in time: the zone
 * decides which day and hour it reads as.
 */
#include "platform/ui/controls/DatePicker.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controls/DatePickerCalendar.h"
#include "platform/ui/controls/DatePickerWheels.h"
#include "platform/ui/controls/PickerView.h"

#include <QEvent>

namespace platform {
namespace {

constexpr int kLongestCountDown = 23 * 3600 + 59 * 60;

} // namespace

DatePicker::DatePicker(QWidget* parent)
    : QWidget(parent)
    , m_date(Clock::current().now())
    , m_zone(CurrentLocale::timeZone())
    , m_wheelData(std::make_unique<DatePickerWheels>(this))
{
    // A change of locale can already reach changeEvent() and so rebuild(), which needs m_wheelData
    // to exist by now.
    setLocale(CurrentLocale::locale());
    resize(sizeHint());
    rebuild();
}

DatePicker::~DatePicker()
{
    // The wheels read their rows from m_wheelData: they go first.
    delete m_wheels;
    m_wheels = nullptr;
}

void DatePicker::setDatePickerMode(DatePickerMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    rebuild();
}

void DatePicker::setDate(const QDateTime& date, bool animated)
{
    if (!date.isValid())
        return;
    m_date = clamped(date);
    showDate(animated);
}

void DatePicker::setMinimumDate(const QDateTime& date)
{
    // An invalid date lifts the bound. The stored date may move to fit a new one, and that is not
    // told through valueChanged.
    m_minimum = date;
    m_date = clamped(m_date);
    rebuild();
}

void DatePicker::setMaximumDate(const QDateTime& date)
{
    m_maximum = date;
    m_date = clamped(m_date);
    rebuild();
}

void DatePicker::setTimeZone(const QTimeZone& zone)
{
    if (!zone.isValid() || zone == m_zone)
        return;
    // The moment in m_date is kept; what changes is the wall-clock time it is shown as.
    m_zone = zone;
    rebuild();
}

void DatePicker::setMinuteInterval(int minutes)
{
    // Steps must divide the hour evenly: 15 is kept, while 7 leaves a remainder of 4 and falls
    // back to 1.
    if (minutes < 1 || minutes > 30 || 60 % minutes != 0)
        minutes = 1;
    m_minuteInterval = minutes;
    rebuild();
}

void DatePicker::setCountDownDuration(int seconds)
{
    const int step = 60 * m_minuteInterval;
    // Clamped first, then rounded down to a whole step: at 15 minutes, 4000 seconds become 3600,
    // and the longest length becomes 85500, which is 23:45.
    m_countDown = std::clamp(seconds, 0, kLongestCountDown) / step * step;
    showDate(false);
}

QColor DatePicker::tintColor() const
{
    // An invalid colour means none was set, so the main window's tint applies, or a fixed blue
    // when there is no main window.
    if (m_tint.isValid())
        return m_tint;
    return Window::main() ? Window::main()->tintColor() : QColor(0, 122, 255);
}

void DatePicker::setTintColor(const QColor& color)
{
    m_tint = color;
    update();
    if (m_calendar)
        m_calendar->update();
}

QDateTime DatePicker::clamped(const QDateTime& date) const
{
    QDateTime out = date;
    if (m_minimum.isValid() && out < m_minimum)
        out = m_minimum;
    // The maximum is applied last, so it wins if the bounds cross.
    if (m_maximum.isValid() && out > m_maximum)
        out = m_maximum;
    return out;
}

bool DatePicker::isDayAllowed(const QDate& day) const
{
    if (!day.isValid())
        return false;
    // A day counts if part of it lies within the bounds. With a minimum at noon on the 10th, the
    // 10th is allowed; with one at midnight starting the 11th, it is not. Building both ends from
    // dates also suits days of 23 or 25 hours.
    const QDateTime start(day, QTime(0, 0), m_zone);
    const QDateTime end(day.addDays(1), QTime(0, 0), m_zone);
    return (!m_minimum.isValid() || end > m_minimum) && (!m_maximum.isValid() || start <= m_maximum);
}

bool DatePicker::uses12HourClock() const
{
    const QString format = locale().timeFormat(QLocale::ShortFormat);
    // Qt marks AM/PM with an A in the pattern: "h:mm AP" has one, "HH:mm" has none.
    return format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

// The user's today: the day of the system's clock, also when the picker shows wall-clock dates in GMT.
QDate DatePicker::today() const { return Clock::current().now().toTimeZone(CurrentLocale::timeZone()).date(); }

bool DatePicker::pickDate(const QDateTime& date)
{
    if (!date.isValid() || m_mode == DatePickerMode::CountDownTimer || !isEnabled())
        return false;
    const QDateTime picked = clamped(date);
    // Compared after clamping, so a pick past the maximum while already standing there emits
    // nothing, yet still returns true.
    const bool changed = picked != m_date;
    m_date = picked;
    showDate(true);
    if (changed)
        emit valueChanged();
    return true;
}

bool DatePicker::pickCountDownDuration(int seconds)
{
    if (m_mode != DatePickerMode::CountDownTimer || !isEnabled())
        return false;
    const int before = m_countDown;
    setCountDownDuration(seconds);
    // The setter has rounded the value by now, so a pick within the same step is no change.
    if (m_countDown != before)
        emit valueChanged();
    return true;
}

void DatePicker::userPicked(const QDateTime& date)
{
    const QDateTime picked = clamped(date);
    const bool changed = picked != m_date;
    m_date = picked;
    // A wheel turned past a bound turns back to it.
    if (picked != date || m_calendar)
        showDate(true);
    if (changed)
        emit valueChanged();
}

void DatePicker::userPickedCountDown(int seconds)
{
    if (seconds == m_countDown)
        return;
    m_countDown = seconds;
    emit valueChanged();
}

QString DatePicker::displayedText() const
{
    // 5400 seconds read as 1 h 30 min.
    if (m_mode == DatePickerMode::CountDownTimer)
        return uiText("CountDownLength", "%1 h %2 min").arg(m_countDown / 3600).arg(m_countDown % 3600 / 60);
    DateFormatter formatter;
    formatter.setLocaleIdentifier(locale().name());
    formatter.setTimeZone(m_zone);
    if (m_mode != DatePickerMode::Time)
        formatter.setDateStyle(DateFormatter::Style::Full);
    if (m_mode != DatePickerMode::Date)
        formatter.setTimeStyle(DateFormatter::Style::Short);
    return formatter.stringFromDate(m_date);
}

void DatePicker::rebuild()
{
    if (m_mode == DatePickerMode::Date) {
        delete m_wheels;
        m_wheels = nullptr;
        if (!m_calendar) {
            m_calendar = new DatePickerCalendar(this);
            m_calendar->setGeometry(rect());
            // A child created once its parent is visible stays hidden until it is shown.
            m_calendar->QWidget::show();
        }
    } else {
        delete m_calendar;
        m_calendar = nullptr;
        if (!m_wheels) {
            m_wheels = new PickerView(this);
            m_wheels->setGeometry(rect());
            m_wheels->QWidget::show();
        }
        // The rows are rebuilt before the wheels are given their source, so they do not start from
        // the rows of the former mode, zone or interval.
        m_wheelData->rebuild();
        m_wheels->setDataSource(m_wheelData.get());
        m_wheels->setDelegate(m_wheelData.get());
    }
    showDate(false);
}

void DatePicker::showDate(bool animated)
{
    if (m_calendar) {
        m_calendar->showMonth(localDate().date());
        m_calendar->update();
    }
    if (m_wheels)
        m_wheelData->show(animated);
}

void DatePicker::resizeEvent(QResizeEvent*)
{
    // No layout manages the child, so it is fitted to the picker by hand.
    if (m_calendar)
        m_calendar->setGeometry(rect());
    if (m_wheels)
        m_wheels->setGeometry(rect());
}

void DatePicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The locale decides the 12 or 24 hour form, so the rows have to be made again.
    if (event->type() == QEvent::LocaleChange)
        rebuild();
}

} // namespace platform
