#pragma once

#include <QDateTime>
#include <QList>

class ZVCalendarMonthView;

// Where the month view gets the marks of a grid: one flag per grid day from `first` to `last`
// (both midnight GMT, both included), in grid order, or an empty list for no marks. A list of
// another length marks nothing.
class ZVCalendarMonthViewDataSource
{
public:
    virtual ~ZVCalendarMonthViewDataSource() = default;
    virtual QList<bool> calendarMonthViewMarksFromDateToDate(ZVCalendarMonthView* monthView, const QDateTime& first,
                                                             const QDateTime& last) = 0;
};
