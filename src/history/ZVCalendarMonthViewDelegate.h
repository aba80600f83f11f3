#pragma once

#include <QDateTime>

class ZVCalendarMonthView;

// What the month view tells its owner. Every call has a default that does nothing (a month change
// is allowed).
class ZVCalendarMonthViewDelegate
{
public:
    virtual ~ZVCalendarMonthViewDelegate() = default;
    // A day of the shown month was selected by touch.
    virtual void calendarMonthViewDidSelectDate(ZVCalendarMonthView*, const QDateTime&) {}
    virtual bool calendarMonthViewMonthShouldChange(ZVCalendarMonthView*, const QDateTime&, bool) { return true; }
    virtual void calendarMonthViewMonthWillChange(ZVCalendarMonthView*, const QDateTime&, bool) {}
    virtual void calendarMonthViewMonthDidChange(ZVCalendarMonthView*, const QDateTime&, bool) {}
};
