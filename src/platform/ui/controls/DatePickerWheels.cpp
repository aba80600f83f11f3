/*
 * Supplies a PickerView with the rows of the time, date-and-time and count-down modes, and turns
 * the rows chosen back into a date or a length for the DatePicker. m_wheels lists the wheels in
 * the order of the view's components, so a component number is an index into it. rebuild() fills
 * that list and the range of days, and must run before the view asks for rows; show() then turns
 * each wheel to the row that rowFor() finds. When the user turns one wheel, the others are read
 * with it, so the picker gets a whole value.
 */
#include "platform/ui/controls/DatePickerWheels.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/controls/DatePicker.h"
#include "platform/ui/controls/PickerView.h"

namespace platform {
namespace {

// How far the day wheel reaches either way when no bound stops it.
constexpr int kUnboundedDays = 1000;

} // namespace

DatePickerWheels::DatePickerWheels(DatePicker* picker)
    : m_picker(picker)
{
}

void DatePickerWheels::rebuild()
{
    const bool twelve = m_picker->uses12HourClock();
    switch (m_picker->datePickerMode()) {
    case DatePickerMode::Time: m_wheels = {Wheel::Hour, Wheel::Minute}; break;
    case DatePickerMode::DateAndTime: m_wheels = {Wheel::Day, Wheel::Hour, Wheel::Minute}; break;
    case DatePickerMode::CountDownTimer: m_wheels = {Wheel::Hours, Wheel::Minutes}; break;
    case DatePickerMode::Date: m_wheels.clear(); break;
    }
    // Added last and only beside an Hour wheel, so a count-down has no AM/PM wheel even where the
    // clock has 12 hours.
    if (twelve && m_wheels.contains(Wheel::Hour))
        m_wheels << Wheel::Meridiem;
    // The day wheel runs between the bounds, else a long way around the picker's date.
    const QTimeZone zone = m_picker->timeZone();
    const QDate shown = m_picker->localDate().date();
    const QDateTime minimum = m_picker->minimumDate();
    const QDateTime maximum = m_picker->maximumDate();
    // Bounds are turned into days in the picker's own zone: 23:00 UTC is already the next day two
    // hours east. With no bounds the wheel has 1000 + 1 + 1000 = 2001 rows.
    m_firstDay = minimum.isValid() ? minimum.toTimeZone(zone).date() : shown.addDays(-kUnboundedDays);
    const QDate last = maximum.isValid() ? maximum.toTimeZone(zone).date() : std::max(shown, m_firstDay).addDays(kUnboundedDays);
    // At least one row, even when the maximum lies before the minimum; rowFor() clamps to m_days -
    // 1, which must not fall below 0.
    m_days = std::max<qint64>(1, m_firstDay.daysTo(last) + 1);

    if (PickerView* view = m_picker->wheels()) {
        view->setAccessibleName(uiText("DatePicker", "Date picker"));
        for (int i = 0; i < m_wheels.size(); ++i) {
            QString name;
            switch (m_wheels[i]) {
            case Wheel::Day: name = uiText("Day", "Day"); break;
            case Wheel::Hour: name = uiText("Hour", "Hour"); break;
            case Wheel::Minute: name = uiText("Minute", "Minute"); break;
            case Wheel::Meridiem: name = uiText("AMPM", "AM/PM"); break;
            case Wheel::Hours: name = uiText("Hours", "Hours"); break;
            case Wheel::Minutes: name = uiText("Minutes", "Minutes"); break;
            }
            view->setAccessibleNameForComponent(i, name);
        }
    }
}

int DatePickerWheels::pickerViewNumberOfRowsInComponent(PickerView*, int component)
{
    // An interval of 15 gives 4 rows. The interval must not be 0, here or in rowFor().
    const int perHour = 60 / m_picker->minuteInterval();
    // QList::value() returns a default Wheel for a component out of range, which is Wheel::Day,
    // the first of the enum.
    switch (m_wheels.value(component)) {
    case Wheel::Day: return m_days;
    case Wheel::Hour: return m_picker->uses12HourClock() ? 12 : 24;
    case Wheel::Minute: return perHour;
    case Wheel::Meridiem: return 2;
    case Wheel::Hours: return 24;
    case Wheel::Minutes: return perHour;
    }
    return 0;
}

int DatePickerWheels::pickerViewWidthForComponent(PickerView* view, int component)
{
    // The wheels stay together in the middle of a wide picker; beside a day wheel the time wheels
    // are narrow, alone they share the room.
    constexpr int kGroupWidth = 360;
    constexpr int kSpacing = 5;
    const int count = int(m_wheels.size());
    // In a view 400 wide, day, hour, minute and AM/PM have 360 - 15 = 345 to share: 60 for each
    // narrow wheel and 165 for the day. Hour, minute and AM/PM alone get 350 / 3 = 116 each.
    const int room = std::min(view->width() - 2 * kSpacing, kGroupWidth) - kSpacing * (count - 1);
    if (!m_wheels.contains(Wheel::Day))
        return std::max(1, room / std::max(1, count));
    const int narrow = std::min(60, view->width() / 6);
    return m_wheels.value(component) == Wheel::Day ? std::max(1, room - narrow * (count - 1)) : narrow;
}

QString DatePickerWheels::pickerViewTitleForRowForComponent(PickerView*, int row, int component)
{
    const int interval = m_picker->minuteInterval();
    switch (m_wheels.value(component)) {
    case Wheel::Day: {
        const QDate day = m_firstDay.addDays(row);
        if (day == m_picker->today())
            return uiText("Today", "Today");
        // The region's order of month and day.
        const bool monthFirst = m_picker->locale().dateFormat(QLocale::ShortFormat).indexOf(QLatin1Char('M'))
            < m_picker->locale().dateFormat(QLocale::ShortFormat).indexOf(QLatin1Char('d'));
        // The day is formatted at noon UTC by a formatter set to UTC, so the title cannot slip to
        // a neighbouring day.
        DateFormatter formatter(monthFirst ? QStringLiteral("EEE MMM d") : QStringLiteral("EEE d MMM"));
        formatter.setLocaleIdentifier(m_picker->locale().name());
        formatter.setTimeZone(QTimeZone::utc());
        return formatter.stringFromDate(QDateTime(day, QTime(12, 0), QTimeZone::utc()));
    }
    case Wheel::Hour:
        // Row 0 stands for hour 0 or 12, and a 12-hour clock shows both as 12.
        if (m_picker->uses12HourClock())
            return QString::number(row == 0 ? 12 : row);
        return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
    case Wheel::Minute: return QStringLiteral("%1").arg(row * interval, 2, 10, QLatin1Char('0'));
    case Wheel::Meridiem: return row == 0 ? m_picker->locale().amText() : m_picker->locale().pmText();
    case Wheel::Hours: return uiText("CountDownHours", "%1 h").arg(row);
    case Wheel::Minutes: return uiText("CountDownMinutes", "%1 min").arg(row * interval);
    }
    return {};
}

// The row that shows the picker's present value. At 14:50 on a 12-hour clock with an interval of
// 15, the hour row is 2, the minute row 50 / 15 = 3 (shown as 45) and the AM/PM row 1. A
// count-down of 5400 seconds gives hours row 1 and minutes row 2.
int DatePickerWheels::rowFor(Wheel wheel) const
{
    const QDateTime local = m_picker->localDate();
    const int hour = local.time().hour();
    const int countDown = m_picker->countDownDuration();
    switch (wheel) {
    case Wheel::Day: return int(std::clamp<qint64>(m_firstDay.daysTo(local.date()), 0, m_days - 1));
    case Wheel::Hour: return m_picker->uses12HourClock() ? hour % 12 : hour;
    case Wheel::Minute: return local.time().minute() / m_picker->minuteInterval();
    case Wheel::Meridiem: return hour >= 12 ? 1 : 0;
    case Wheel::Hours: return countDown / 3600;
    case Wheel::Minutes: return countDown % 3600 / 60 / m_picker->minuteInterval();
    }
    return 0;
}

void DatePickerWheels::show(bool animated)
{
    PickerView* view = m_picker->wheels();
    if (!view)
        return;
    // A date beyond the day wheel's reach moves the reach.
    if (m_wheels.contains(Wheel::Day)) {
        const qint64 index = m_firstDay.daysTo(m_picker->localDate().date());
        if (index < 0 || index >= m_days) {
            // Moving m_firstDay changes the day each row stands for, so the view reloads before
            // any row is selected. If a bound stops the range short of the date, rowFor() settles
            // on the nearest end.
            rebuild();
            view->reloadAllComponents();
        }
    }
    for (int i = 0; i < m_wheels.size(); ++i)
        view->selectRow(rowFor(m_wheels[i]), i, animated);
}

// The row and component passed in are not needed, as the rows are read from the view.
void DatePickerWheels::pickerViewDidSelectRowInComponent(PickerView* view, int, int)
{
    auto selected = [&](Wheel wheel) {
        // A wheel that this mode lacks counts as row 0.
        const int index = int(m_wheels.indexOf(wheel));
        return index < 0 ? 0 : view->selectedRowInComponent(index);
    };
    const int interval = m_picker->minuteInterval();
    if (m_picker->datePickerMode() == DatePickerMode::CountDownTimer) {
        m_picker->userPickedCountDown(selected(Wheel::Hours) * 3600 + selected(Wheel::Minutes) * interval * 60);
        return;
    }
    const QDateTime local = m_picker->localDate();
    const QDate day = m_wheels.contains(Wheel::Day) ? m_firstDay.addDays(selected(Wheel::Day)) : local.date();
    int hour = selected(Wheel::Hour);
    // Row 0 is 0 with AM and 12 with PM; row 2 with PM is 14.
    if (m_picker->uses12HourClock())
        hour = hour % 12 + (selected(Wheel::Meridiem) == 1 ? 12 : 0);
    // Seconds and milliseconds have no wheel and stay as they were, as does the date in time mode.
    const QTime time(hour, selected(Wheel::Minute) * interval, local.time().second(), local.time().msec());
    m_picker->userPicked(QDateTime(day, time, m_picker->timeZone()));
}

} // namespace platform
