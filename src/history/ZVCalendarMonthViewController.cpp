/*
 * Hosts the month calendar and acts as its delegate and data source; the calendar is created when
 * the view loads, and monthView() triggers that loading.
 */
#include "history/ZVCalendarMonthViewController.h"

#include "history/ZVCalendarMonthView.h"

ZVCalendarMonthViewController::ZVCalendarMonthViewController(bool sundayFirst, QObject* owner)
    : ViewController(owner)
    , m_sundayFirst(sundayFirst)
{
}

ZVCalendarMonthView* ZVCalendarMonthViewController::monthView()
{
    view();
    return m_monthView;
}

void ZVCalendarMonthViewController::loadView()
{
    ViewController::loadView();
    m_monthView = new ZVCalendarMonthView(m_sundayFirst, view());
    m_monthView->setDelegate(this);
    m_monthView->setDataSource(this);
    // The calendar built its first grid before it had a data source, so it is rebuilt here; a
    // subclass's marks override is therefore already called during loadView().
    m_monthView->reload();
}

QList<bool> ZVCalendarMonthViewController::calendarMonthViewMarksFromDateToDate(ZVCalendarMonthView*, const QDateTime&,
                                                                                const QDateTime&)
{
    // An empty list never matches the tile count, so no day is marked.
    return {};
}

bool ZVCalendarMonthViewController::shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation) const
{
    return false;
}
