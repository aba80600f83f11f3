#pragma once

#include <QColor>
#include <QDateTime>
#include <QTimeZone>
#include <QWidget>

#include <memory>

namespace platform {

class DatePickerCalendar;
class DatePickerWheels;
class PickerView;

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

// The date picker (216 points high). Dates are shown and picked as the wall-clock time of the
// picker's own time zone (the system's unless set): in GMT a LocalWallClockDate shows its local
// day and time and a picked day comes back with the same wall-clock time. Date mode is a month
// calendar that starts its weeks on the region's first weekday; time and date-and-time modes are
// wheels of days, hours, minutes (and AM/PM where the region writes 12 hours); count-down mode is
// wheels of hours and minutes. Minimum and maximum dates bound what can be picked. Picking a day
// keeps the time of day; a time keeps the day. The user's pick emits valueChanged; setDate() is
// the program's and emits nothing. The region is the widget's locale (the current region unless
// set).
class DatePicker : public QWidget
{
    Q_OBJECT
public:
    static constexpr int defaultHeight = 216;

    explicit DatePicker(QWidget* parent = nullptr);
    ~DatePicker() override;

    DatePickerMode datePickerMode() const { return m_mode; }
    void setDatePickerMode(DatePickerMode mode);

    QDateTime date() const { return m_date; }
    // Invalid dates are ignored; the date is kept within the minimum and maximum.
    void setDate(const QDateTime& date, bool animated = false);
    QDateTime minimumDate() const { return m_minimum; }
    QDateTime maximumDate() const { return m_maximum; }
    void setMinimumDate(const QDateTime& date); // invalid: none
    void setMaximumDate(const QDateTime& date);
    QTimeZone timeZone() const { return m_zone; }
    void setTimeZone(const QTimeZone& zone);
    int minuteInterval() const { return m_minuteInterval; }
    void setMinuteInterval(int minutes); // a divisor of 60 from 1 to 30
    // Count-down mode: the length in seconds (whole minutes), below 24 hours.
    int countDownDuration() const { return m_countDown; }
    void setCountDownDuration(int seconds);
    QColor tintColor() const;
    void setTintColor(const QColor& color);

    // The user's pick: the picker turns (or the calendar moves) to the date, kept within the
    // bounds, and valueChanged follows when it changed. False for an invalid date or in count-down
    // mode.
    bool pickDate(const QDateTime& date);
    bool pickCountDownDuration(int seconds);

    // The date as the picker's region and zone write it (what a screen reader says).
    QString displayedText() const;
    // The wall-clock date and time in the picker's zone.
    QDateTime localDate() const { return m_date.toTimeZone(m_zone); }
    QDateTime clamped(const QDateTime& date) const;
    bool isDayAllowed(const QDate& day) const;
    bool uses12HourClock() const;
    QDate today() const; // in the system's time zone, the day the user lives in
    PickerView* wheels() const { return m_wheels; }
    DatePickerCalendar* calendar() const { return m_calendar; }

    QSize sizeHint() const override { return QSize(320, defaultHeight); }

signals:
    void valueChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class DatePickerCalendar;
    friend class DatePickerWheels;
    void rebuild();
    void showDate(bool animated);
    // A pick from the calendar or the wheels: the date is kept in bounds and told.
    void userPicked(const QDateTime& date);
    void userPickedCountDown(int seconds);

    DatePickerMode m_mode = DatePickerMode::DateAndTime;
    QDateTime m_date;
    QDateTime m_minimum;
    QDateTime m_maximum;
    QTimeZone m_zone;
    int m_minuteInterval = 1;
    int m_countDown = 0;
    QColor m_tint;
    DatePickerCalendar* m_calendar = nullptr;
    PickerView* m_wheels = nullptr;
    std::unique_ptr<DatePickerWheels> m_wheelData;
};

} // namespace platform
