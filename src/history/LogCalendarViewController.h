#pragma once

#include "history/CalendarSetLine.h"
#include "history/ZVCalendarMonthTableViewController.h"

#include "core/db/DBConnection.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>

class LogExerciseViewController;
class LogExport;

namespace platform {
class BarButtonItem;
class Button;
} // namespace platform

// The root of the Logs tab: the month calendar with every day of logged sets marked, and below it
// the workouts logged on the selected day (RunState's myDate, so the day survives leaving the tab).
// A workout opens its day log, the title button the whole day's. On a phone held in landscape the
// bars go and the list beside the calendar shows the day's sets, one section per run of one
// exercise. On a tablet the selected day's first workout (or, without one, the whole day) fills the
// day log in the split view's detail.
class LogCalendarViewController : public ZVCalendarMonthTableViewController
{
    Q_OBJECT
public:
    explicit LogCalendarViewController(bool sunday, QObject* owner = nullptr);

    bool weekStartsOnSunday() const { return sundayFirst(); }

    // The selected day as a LocalWallClockDate (RunState's myDate).
    QDateTime myDate() const;
    QStringList workoutsFromTableLog() const { return m_workouts; }
    QList<QList<CalendarSetLine>> logsForCell() const { return m_logsForCell; }
    QList<bool> dateMarksArray() const { return m_dateMarks; }
    // A phone held in landscape: the full-screen list of sets.
    bool isLandscapeLayout() const;
    bool prefersStatusBarHidden() const { return m_hideStatusBar; }
    platform::Button* titleButton() const { return m_titleButton; }

    // Actions of the bar.
    void today();
    void switchToDayView();
    void exportLogs();

    // Month view.
    QList<bool> calendarMonthViewMarksFromDateToDate(ZVCalendarMonthView* monthView, const QDateTime& first,
                                                     const QDateTime& last) override;
    void calendarMonthViewDidSelectDate(ZVCalendarMonthView* monthView, const QDateTime& date) override;
    void calendarMonthViewMonthDidChange(ZVCalendarMonthView* monthView, const QDateTime& date, bool animated) override;

    // Table.
    int numberOfSectionsInTableView(platform::TableView* table) override;
    int tableViewNumberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                            const platform::IndexPath& path) override;
    int tableViewHeightForHeaderInSection(platform::TableView* table, int section) override;
    QWidget* tableViewViewForHeaderInSection(platform::TableView* table, int section) override;
    int tableViewHeightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;

    // Orientation: portrait and both landscapes; never straight from one landscape to the other.
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }
    bool shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation to) const override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void willRotateToInterfaceOrientation(platform::InterfaceOrientation to, double duration) override;
    void didRotateFromInterfaceOrientation(platform::InterfaceOrientation from) override;
    QRect tableFrame() override;

private:
    void selectDay(const QDateTime& date);
    void setMyDate(const QDateTime& date);
    void setBarsHidden(bool hidden);
    // The phone's landscape layout (bars hidden, the day's sets beside the calendar) or portrait's.
    void applyLayout(bool landscape);
    // The day log of the split view's detail (tablet), or none.
    LogExerciseViewController* detailDayLog() const;
    static QString dayTitle(const QDateTime& date);
    void openWholeDay(LogExerciseViewController* target, const QDateTime& date);

    DBConnection m_db;
    QList<bool> m_dateMarks;
    QStringList m_workouts;
    QList<CalendarSetLine> m_logs;
    QList<QList<CalendarSetLine>> m_logsForCell;
    QDateTime m_ownDate; // myDate while no delegate holds the run's state (a screen alone in a test)
    bool m_hideStatusBar = false;
    bool m_landscapeLayout = false;
    platform::Button* m_titleButton = nullptr;
    platform::BarButtonItem* m_exportButton = nullptr;
    LogExport* m_export = nullptr; // made at the first Export tap
};
