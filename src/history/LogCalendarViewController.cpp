/*
 * Drives the month grid and the list next to it from one selected day. Taps on a day, month
 * changes, the Today button, appearing and rotation all lead to selectDay, which reads the day's
 * workouts and sets, stores the day through setMyDate and reloads the table. The table methods
 * then show m_workouts in portrait or m_logsForCell in landscape, as m_landscapeLayout says.
 * applyLayout switches between the two and empties the list about to be shown, so a selectDay has
 * to follow it. On a tablet selectDay also fills the day log in the detail.
 */
#include "history/LogCalendarViewController.h"

#include "history/LogCalendarData.h"
#include "history/LogExerciseViewController.h"
#include "history/LogExport.h"
#include "history/ZVCalendarMonthView.h"

#include "core/RunState.h"
#include "core/db/LocalWallClock.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/PatternBackground.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/StatusBar.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

using platform::uiText;

namespace {

bool isPad() { return platform::Device::current().isPad(); }

} // namespace

LogCalendarViewController::LogCalendarViewController(bool sunday, QObject* owner)
    : ZVCalendarMonthTableViewController(sunday, owner)
    , m_db(DBConnection::OpenReport::DatabaseFailedToOpen)
{
    setTitle(uiText("LOGS", "Logs"));
}

// The first valid date wins: the run state's, then this screen's own, then the present moment, so
// callers get a usable day even before anything was selected.
QDateTime LogCalendarViewController::myDate() const
{
    if (RunState* state = RunState::current(); state && state->myDate().isValid())
        return state->myDate();
    return m_ownDate.isValid() ? m_ownDate : LocalWallClock::now();
}

void LogCalendarViewController::setMyDate(const QDateTime& date)
{
    // Kept even while a RunState exists, so myDate still has the day if that state is gone later.
    m_ownDate = date;
    if (RunState* state = RunState::current())
        state->setMyDate(date);
}

bool LogCalendarViewController::isLandscapeLayout() const { return m_landscapeLayout; }

// Both formatters work in UTC, as do the toUTC() calls for the marks. With the device's zone, a
// time near midnight could show the neighbouring day.
QString LogCalendarViewController::dayTitle(const QDateTime& date)
{
    platform::DateFormatter dayName(QStringLiteral("E"));
    dayName.setTimeZone(QTimeZone::utc());
    platform::DateFormatter shortDate;
    shortDate.setDateStyle(platform::DateFormatter::Style::Short);
    shortDate.setTimeZone(QTimeZone::utc());
    return QStringLiteral("%1, %2").arg(dayName.stringFromDate(date), shortDate.stringFromDate(date));
}

// --- Loading and appearing -----------------------------------------------------------------------

void LogCalendarViewController::viewDidLoad()
{
    platform::Analytics::logEvent(QStringLiteral("Selected View: Logs"));
    PatternBackground::apply(view());
    tableView()->setBackgroundBrush(PatternBackground::brush());
    tableView()->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    tableView()->setRowHeight(44);

    m_titleButton = new platform::Button(platform::ButtonType::System);
    m_titleButton->resize(100, 29);
    m_titleButton->setTitle(uiText("LOGS", "Logs"));
    m_titleButton->setTitleColor(AppLook::accentColor());
    m_titleButton->setTitleFont(AppLook::helveticaNeue(18));
    m_titleButton->setAccessibilityLabel(uiText("LogsOfTheDay", "Logs of the day"));
    // The title is a button so that a tap on it opens the whole day, with the sets of all its
    // workouts.
    connect(m_titleButton, &platform::Button::clicked, this, [this] { switchToDayView(); });
    navigationItem()->setTitleView(m_titleButton);

    auto* todayButton = new platform::BarButtonItem(uiText("Today", "Today"), platform::BarButtonItemStyle::Plain, this);
    connect(todayButton, &platform::BarButtonItem::triggered, this, [this] { today(); });
    navigationItem()->setLeftBarButtonItem(todayButton);
    m_exportButton = new platform::BarButtonItem(uiText("ExportButton", "Export"), platform::BarButtonItemStyle::Plain, this);
    connect(m_exportButton, &platform::BarButtonItem::triggered, this, [this] { exportLogs(); });
    navigationItem()->setRightBarButtonItem(m_exportButton);

    tableView()->reloadData();
    // Loading starts on today, and selectDay stores it, replacing a day that RunState held before.
    // The viewWillAppear that follows reads this day back through myDate.
    const QDateTime now = LocalWallClock::now();
    monthView()->selectDate(now);
    selectDay(now);
}

void LogCalendarViewController::viewWillAppear(bool animated)
{
    ZVCalendarMonthTableViewController::viewWillAppear(animated);
    // The interface may have turned while another tab was shown.
    if (!isPad() && platform::orientation::isLandscape(interfaceOrientation()) != m_landscapeLayout)
        applyLayout(!m_landscapeLayout);
    // Sets logged meanwhile show up; the grid rebuilt has no selection, so the day is selected again.
    monthView()->reload();
    // Emptied before the reload so that the table does not show rows of the earlier read until
    // selectDay fills the list again.
    m_workouts.clear();
    tableView()->reloadData();
    const QDateTime date = myDate();
    monthView()->selectDate(date);
    selectDay(date);
}

// Going back to portrait also resets m_landscapeLayout, so the next viewWillAppear sees the
// difference to a phone still held in landscape and applies that layout again.
void LogCalendarViewController::viewWillDisappear(bool animated)
{
    ZVCalendarMonthTableViewController::viewWillDisappear(animated);
    // The bars belong to every tab: another screen never comes up without them.
    if (m_landscapeLayout)
        applyLayout(false);
}

// --- Month view ----------------------------------------------------------------------------------

QList<bool> LogCalendarViewController::calendarMonthViewMarksFromDateToDate(ZVCalendarMonthView*, const QDateTime& first,
                                                                           const QDateTime& last)
{
    // Cleared first, so a database that does not open gives no marks instead of those of the range
    // asked for before.
    m_dateMarks.clear();
    DBScope scope(m_db);
    if (scope)
        m_dateMarks = LogCalendarData::marks(m_db, first.toUTC().date(), last.toUTC().date());
    return m_dateMarks;
}

void LogCalendarViewController::calendarMonthViewDidSelectDate(ZVCalendarMonthView*, const QDateTime& date)
{
    selectDay(date);
}

void LogCalendarViewController::calendarMonthViewMonthDidChange(ZVCalendarMonthView* view, const QDateTime& date,
                                                                bool animated)
{
    ZVCalendarMonthTableViewController::calendarMonthViewMonthDidChange(view, date, animated);
    if (m_landscapeLayout)
        setBarsHidden(true);
    // The new month gets a selected day too, so that the list and myDate follow the grid instead
    // of staying on a day of the month left behind.
    monthView()->selectDate(date);
    selectDay(date);
}

// Makes `date` the selected day and fills both lists, whichever layout is shown. An invalid date
// changes nothing: the lists and the stored day stay as they are. A database that does not open
// leaves the day selected with empty lists.
void LogCalendarViewController::selectDay(const QDateTime& date)
{
    if (!date.isValid())
        return;
    const QString day = LocalWallClock::dayText(date);
    m_workouts.clear();
    m_logs.clear();
    {
        // The braces end this scope before the tablet's detail, further down, starts one on its
        // own connection in reloadTable.
        DBScope scope(m_db);
        if (scope) {
            m_workouts = LogCalendarData::workouts(m_db, day);
            m_logs = LogCalendarData::setLines(m_db, day);
        }
    }
    // Cut into runs in portrait as well, so m_logsForCell matches the selected day in either
    // layout.
    m_logsForCell = LogCalendarData::runs(m_logs);
    updateTableOffset(false);
    // Has to come before the row is opened below, because tableViewDidSelectRowAtIndexPath takes
    // its date from myDate, not from an argument.
    setMyDate(date);
    tableView()->reloadData();

    // A phone stops here: its day log is pushed by a tap, while the tablet's detail follows the
    // selection at once.
    if (!isPad())
        return;
    if (m_workouts.isEmpty()) {
        // No workout row to open: the detail shows the whole day (sets logged from a detail too).
        if (LogExerciseViewController* detail = detailDayLog()) {
            openWholeDay(detail, date);
            detail->reloadTable();
        }
        return;
    }
    // The first workout is opened by calling the tap's own handler, so the detail is filled by the
    // same steps as after a tap. That handler also takes the highlight off the row again.
    const platform::IndexPath first {0, 0};
    tableView()->selectRowAtIndexPath(first, true, platform::TableViewScrollPosition::None);
    tableViewDidSelectRowAtIndexPath(tableView(), first);
}

// --- Actions ---------------------------------------------------------------------------------------

void LogCalendarViewController::today()
{
    // Read once, so that the grid and the list get the same moment even when midnight passes
    // between the two calls.
    const QDateTime now = LocalWallClock::now();
    monthView()->selectDate(now);
    selectDay(now);
}

// Prepares a day log for all sets of a day. The false flag is what makes its reloadTable ask for
// every workout; the empty name alone would not. Nothing is loaded here: a detail already on
// screen needs a reloadTable from the caller, while a pushed one loads when it appears.
void LogCalendarViewController::openWholeDay(LogExerciseViewController* target, const QDateTime& date)
{
    target->setWorkoutName(QString());
    target->setDateSelected(date);
    target->setWorkoutSet(false);
    target->setTitle(dayTitle(date));
}

void LogCalendarViewController::switchToDayView()
{
    platform::Analytics::logEvent(QStringLiteral("Selected View: Logs -> Day Button Pressed"));
    // The grid's own selection comes first, and myDate steps in when the grid has none, as after a
    // reload.
    QDateTime date = monthView()->dateSelected();
    if (!date.isValid())
        date = myDate();
    // On a tablet the day log already in the detail is refilled. If the detail holds another
    // screen, the tap has no effect.
    if (isPad()) {
        if (LogExerciseViewController* detail = detailDayLog()) {
            openWholeDay(detail, date);
            detail->reloadTable();
        }
        return;
    }
    // Made without an owner, so it is deleted below when there is no navigation controller to push
    // it on.
    auto* dayLog = new LogExerciseViewController;
    openWholeDay(dayLog, date);
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(dayLog, true);
    else
        delete dayLog;
}

void LogCalendarViewController::exportLogs()
{
    // One LogExport, owned by this screen, serves all later taps.
    if (!m_export)
        m_export = new LogExport(this);
    m_export->exportLogs(this);
}

// Finds the day log either as the root of a navigation controller in the detail or as the detail
// itself. The result is null without a split view or when another kind of screen is there, so
// callers have to test it.
LogExerciseViewController* LogCalendarViewController::detailDayLog() const
{
    platform::SplitViewController* split = splitViewController();
    if (!split)
        return nullptr;
    if (auto* nav = qobject_cast<platform::NavigationController*>(split->detailViewController()))
        return qobject_cast<LogExerciseViewController*>(nav->rootViewController());
    return qobject_cast<LogExerciseViewController*>(split->detailViewController());
}

// --- Table ---------------------------------------------------------------------------------------

int LogCalendarViewController::numberOfSectionsInTableView(platform::TableView*)
{
    // Landscape has a section for each run of one exercise, so a day without sets has none.
    // Portrait keeps its single section even when there are no workouts.
    return m_landscapeLayout ? int(m_logsForCell.size()) : 1;
}

int LogCalendarViewController::tableViewNumberOfRowsInSection(platform::TableView*, int section)
{
    // value() answers an index outside the list with an empty run, so a table that asks after
    // applyLayout emptied the list gets 0 rows.
    if (m_landscapeLayout)
        return int(m_logsForCell.value(section).size());
    return int(m_workouts.size());
}

int LogCalendarViewController::tableViewHeightForHeaderInSection(platform::TableView*, int)
{
    return m_landscapeLayout ? 15 : 0;
}

// Portrait has no headers, which matches the height of 0 above. In landscape the name is taken
// from the run's first set, as the sets of a run share it.
QWidget* LogCalendarViewController::tableViewViewForHeaderInSection(platform::TableView*, int section)
{
    if (!m_landscapeLayout)
        return nullptr;
    auto* header = new QWidget;
    header->resize(320, 15);
    PatternBackground::apply(header);
    auto* label = new platform::Label(QStringLiteral("  %1").arg(m_logsForCell.value(section).value(0).exerciseName),
                                      header);
    label->setGeometry(0, 0, 320, 15);
    label->setFont(AppLook::helveticaNeue(11));
    label->setTextColor(AppLook::sectionHeaderText());
    return header;
}

int LogCalendarViewController::tableViewHeightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    // The same two heights as in applyLayout's setRowHeight; change them together.
    return m_landscapeLayout ? 22 : 44;
}

platform::TableViewCell* LogCalendarViewController::tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                                                  const platform::IndexPath& path)
{
    // Both layouts share one reuse identifier, so a cell may come back from the other one. Each
    // branch below therefore sets text, font, image and accessory in full.
    platform::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
    if (!cell)
        cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    cell->setBackgroundColor(AppLook::cellBackground());
    cell->textLabel()->setTextColor(AppLook::darkGrayText());
    if (m_landscapeLayout) {
        cell->textLabel()->setText(m_logsForCell.value(path.section).value(path.row).setText);
        cell->textLabel()->setFont(AppLook::helveticaNeue(11));
        // Takes away the clipboard picture that a cell reused from portrait still carries.
        cell->setImage(QPixmap());
        cell->setAccessoryType(platform::TableViewCellAccessoryType::None);
    } else {
        cell->textLabel()->setText(m_workouts.value(path.row));
        cell->textLabel()->setFont(AppLook::helveticaNeue(17));
        cell->setImageName(QStringLiteral("809-clipboard"));
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    }
    return cell;
}

void LogCalendarViewController::tableViewDidSelectRowAtIndexPath(platform::TableView* table,
                                                                 const platform::IndexPath& path)
{
    // Done before the test below, so the highlight also goes from landscape rows, which are sets
    // and open nothing.
    table->deselectRowAtIndexPath(path, true);
    if (m_landscapeLayout || path.row >= m_workouts.size())
        return;
    platform::Analytics::logEvent(QStringLiteral("Selected View: Logs -> Workout Selected"));
    const QString workout = m_workouts.at(path.row);
    const QDateTime date = myDate();
    if (isPad()) {
        if (LogExerciseViewController* detail = detailDayLog()) {
            // Name, date and flag have to be in place before reloadTable, which reads them. The
            // tablet's title is the workout, whereas the phone's day log below is titled with the
            // day.
            detail->setWorkoutName(workout);
            detail->setDateSelected(date);
            detail->setWorkoutSet(true);
            detail->setTitle(workout);
            detail->reloadTable();
        }
        return;
    }
    auto* dayLog = new LogExerciseViewController;
    dayLog->setWorkoutName(workout);
    dayLog->setDateSelected(date);
    dayLog->setWorkoutSet(true);
    dayLog->setTitle(dayTitle(date));
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(dayLog, true);
    else
        delete dayLog;
}

// --- Orientation ---------------------------------------------------------------------------------

platform::InterfaceOrientationMask LogCalendarViewController::supportedInterfaceOrientations() const
{
    if (isPad())
        return platform::orientation::landscape();
    return platform::orientation::allButUpsideDown();
}

// Allows a turn just when it crosses between portrait and landscape. Portrait to landscape left
// gives true; landscape left to landscape right gives false, and so does one upright position to
// the other.
bool LogCalendarViewController::shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation to) const
{
    const platform::InterfaceOrientation from = interfaceOrientation();
    if (platform::orientation::isLandscape(from) && platform::orientation::isLandscape(to))
        return false;
    if (!platform::orientation::isLandscape(from) && !platform::orientation::isLandscape(to))
        return false;
    return true;
}

// Hides or shows the status bar, tab bar and navigation bar together. A window or container that
// does not exist is passed over, so the screen also works outside a tab bar.
void LogCalendarViewController::setBarsHidden(bool hidden)
{
    // The status bar first: the navigation bar's inset follows it.
    if (platform::Window* window = platform::Window::main())
        window->statusBar().setVisible(!hidden);
    // Backs prefersStatusBarHidden, so its answer stays in step with the bar's real state.
    m_hideStatusBar = hidden;
    if (platform::TabBarController* tabs = tabBarController())
        tabs->setTabBarHidden(hidden);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(hidden, true);
}

void LogCalendarViewController::willRotateToInterfaceOrientation(platform::InterfaceOrientation to, double duration)
{
    ZVCalendarMonthTableViewController::willRotateToInterfaceOrientation(to, duration);
    // A phone changes its layout before the turn; the day's data follows in
    // didRotateFromInterfaceOrientation. A tablet keeps the portrait layout although it is held in
    // landscape.
    if (!isPad())
        applyLayout(platform::orientation::isLandscape(to));
}

void LogCalendarViewController::applyLayout(bool landscape)
{
    // Set first, because the table methods and tableFrame read it during the steps below.
    m_landscapeLayout = landscape;
    setBarsHidden(landscape);
    tableView()->setRowHeight(landscape ? 22 : 44);
    // Empties the list the new layout is about to show. The table stays without sets or workouts
    // until the next selectDay.
    if (landscape)
        m_logsForCell.clear();
    else
        m_workouts.clear();
    tableView()->reloadData();
    monthView()->reload();
}

void LogCalendarViewController::didRotateFromInterfaceOrientation(platform::InterfaceOrientation from)
{
    ZVCalendarMonthTableViewController::didRotateFromInterfaceOrientation(from);
    updateTableOffset(false);
    // applyLayout rebuilt the grid and emptied a list, so the day kept in myDate is selected and
    // read again.
    const QDateTime date = myDate();
    monthView()->selectDate(date);
    selectDay(date);
}

QRect LogCalendarViewController::tableFrame()
{
    if (!m_landscapeLayout)
        return ZVCalendarMonthTableViewController::tableFrame();
    // The list starts one point right of the grid: a grid 320 wide in a view 568 wide gives x =
    // 321 and a width of 247. A view narrower than the grid gives a width of 0, not a negative
    // one.
    const int x = monthView()->width() + 1;
    return QRect(x, 0, std::max(0, view()->width() - x), view()->height());
}
