/*
 * Keeps a table filling the space below the month calendar. A change of the calendar's height, a
 * month change and a resize of the view all lead to updateTableOffset(), which takes the table's
 * geometry from tableFrame(), so a subclass can place the table elsewhere by overriding that one
 * method.
 */
#include "history/ZVCalendarMonthTableViewController.h"

#include "history/ZVCalendarMonthView.h"

#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QEvent>

ZVCalendarMonthTableViewController::ZVCalendarMonthTableViewController(bool sundayFirst, QObject* owner)
    : ZVCalendarMonthViewController(sundayFirst, owner)
{
}

platform::TableView* ZVCalendarMonthTableViewController::tableView()
{
    // Called for its effect: it loads the view if needed, and m_tableView stays null until
    // loadView() has run.
    view();
    return m_tableView;
}

void ZVCalendarMonthTableViewController::loadView()
{
    ZVCalendarMonthViewController::loadView();
    m_tableView = new platform::TableView(platform::TableViewStyle::Plain, view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->lower();
    view()->installEventFilter(this);
    connect(monthView(), &ZVCalendarMonthView::heightChanged, this, [this] { updateTableOffset(false); });
    updateTableOffset(false);
}

QRect ZVCalendarMonthTableViewController::tableFrame()
{
    // At a scale of 1 a five-row calendar is 235 high, so a view 480 high leaves 245 for the
    // table; a view shorter than the calendar gives 0 instead of a negative height.
    const int top = monthView()->y() + monthView()->height();
    return QRect(0, top, view()->width(), std::max(0, view()->height() - top));
}

void ZVCalendarMonthTableViewController::updateTableOffset(bool)
{
    if (m_tableView)
        m_tableView->setGeometry(tableFrame());
}

bool ZVCalendarMonthTableViewController::eventFilter(QObject* watched, QEvent* event)
{
    // isViewLoaded() is tested first so that an event arriving early does not make view() load the
    // view.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        updateTableOffset(false);
    return ZVCalendarMonthViewController::eventFilter(watched, event);
}

platform::TableViewCell* ZVCalendarMonthTableViewController::tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                                                           const platform::IndexPath&)
{
    if (platform::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell")))
        return cell;
    return new platform::TableViewCell(platform::TableViewCellStyle::Default, QStringLiteral("Cell"));
}

void ZVCalendarMonthTableViewController::calendarMonthViewMonthDidChange(ZVCalendarMonthView*, const QDateTime&,
                                                                         bool animated)
{
    // In an animated change this call comes once the slide has been started; the heightChanged
    // connection then carries the table along as the calendar grows or shrinks.
    updateTableOffset(animated);
}
