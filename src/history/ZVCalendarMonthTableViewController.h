#pragma once

#include "history/ZVCalendarMonthViewController.h"

#include "platform/ui/table/TableViewDataSource.h"
#include "platform/ui/table/TableViewDelegate.h"

namespace platform {
class TableView;
}

// The month calendar with a plain table below it that reaches to the bottom of the view; the
// table follows the calendar's height when the month changes. Empty until a subclass answers.
class ZVCalendarMonthTableViewController : public ZVCalendarMonthViewController,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit ZVCalendarMonthTableViewController(bool sundayFirst = true, QObject* owner = nullptr);

    platform::TableView* tableView();

    int numberOfSectionsInTableView(platform::TableView*) override { return 0; }
    int tableViewNumberOfRowsInSection(platform::TableView*, int) override { return 0; }
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                            const platform::IndexPath& path) override;
    void calendarMonthViewMonthDidChange(ZVCalendarMonthView* monthView, const QDateTime& date, bool animated) override;

    // Puts the table under the calendar, down to the bottom of the view.
    void updateTableOffset(bool animated);

protected:
    void loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Where the table goes; by default below the calendar, as wide as the view.
    virtual QRect tableFrame();

private:
    platform::TableView* m_tableView = nullptr;
};
