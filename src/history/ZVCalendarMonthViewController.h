#pragma once

#include "history/ZVCalendarMonthViewDataSource.h"
#include "history/ZVCalendarMonthViewDelegate.h"

#include "platform/ui/containers/ViewController.h"

class ZVCalendarMonthView;

// A screen with the month calendar at its top, its delegate and data source (no marks). The week
// start is fixed when the screen is made. It does not turn unless a subclass says otherwise.
class ZVCalendarMonthViewController : public platform::ViewController,
                                      public ZVCalendarMonthViewDataSource,
                                      public ZVCalendarMonthViewDelegate
{
    Q_OBJECT
public:
    explicit ZVCalendarMonthViewController(bool sundayFirst = true, QObject* owner = nullptr);

    bool sundayFirst() const { return m_sundayFirst; }
    ZVCalendarMonthView* monthView();

    QList<bool> calendarMonthViewMarksFromDateToDate(ZVCalendarMonthView* monthView, const QDateTime& first,
                                                     const QDateTime& last) override;
    bool shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation to) const override;

protected:
    void loadView() override;

private:
    bool m_sundayFirst;
    ZVCalendarMonthView* m_monthView = nullptr;
};
