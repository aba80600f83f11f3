/*
 * Shows the tabs in a table that is kept in editing mode and records the order they are dragged
 * into. The screen is both data source and delegate of its table: the rows are read from m_order,
 * and a finished move is written back there. The TabBarController is not touched during the moves;
 * Done calls its endCustomizingTabBar(), and arrangedOrder() hands out the result. Tabs are held
 * by QPointer, so one deleted meanwhile turns into a null entry.
 */
#include "platform/ui/containers/TabBarCustomizeViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QLabel>
#include <QVBoxLayout>

namespace platform {

TabBarCustomizeViewController::TabBarCustomizeViewController(TabBarController* tabs, const QList<ViewController*>& order,
                                                             const QList<ViewController*>& movable)
    : ViewController(nullptr)
    , m_tabs(tabs)
{
    for (ViewController* c : order)
        if (c)
            m_order << c;
    // Nulls need no filter here, because tableViewCanMoveRowAtIndexPath() tests the tab before it
    // searches this list.
    for (ViewController* c : movable)
        m_movable << c;
    setTitle(uiText("Configure", "Configure"));
    auto* done = new BarButtonItem(SystemItem::Done, this);
    // m_tabs is a QPointer, so Done does nothing once the tab bar controller is gone.
    connect(done, &BarButtonItem::triggered, this, [this] {
        if (m_tabs)
            m_tabs->endCustomizingTabBar();
    });
    navigationItem()->setRightBarButtonItem(done);
}

void TabBarCustomizeViewController::loadView()
{
    auto* view = new QWidget;
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(view);
    m_content->setObjectName(QStringLiteral("CustomizeContent"));
    m_content->setAutoFillBackground(true);
    outer->addWidget(m_content);
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(12);
    auto* hint = new QLabel(
        uiText("CustomizeTabsHint", "Drag the tabs into the order you like. The first ones appear in the tab bar."),
        m_content);
    hint->setWordWrap(true);
    hint->setContentsMargins(15, 0, 15, 0);
    layout->addWidget(hint);
    m_table = new TableView(TableViewStyle::Plain, m_content);
    m_table->setObjectName(QStringLiteral("CustomizeList"));
    m_table->setAllowsSelection(false);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->setEditing(true, false);
    layout->addWidget(m_table, 1);
    setView(view);
}

TableView* TabBarCustomizeViewController::tableView()
{
    // Asking for the view first runs loadView() if needed, which is what creates m_table.
    view();
    return m_table;
}

QWidget* TabBarCustomizeViewController::contentView()
{
    view();
    return m_content;
}

// Deleted tabs are left out, so an index in this list can be lower than the tab's row in the
// table.
QList<ViewController*> TabBarCustomizeViewController::arrangedOrder() const
{
    QList<ViewController*> out;
    for (ViewController* c : m_order)
        if (c)
            out << c;
    return out;
}

bool TabBarCustomizeViewController::moveTab(int from, int to)
{
    if (from < 0 || from >= m_order.size() || to < 0 || to >= m_order.size())
        return false;
    // The move goes through the table rather than straight to m_order, so rows and order change
    // together; an empty result from moveRow() becomes false.
    return tableView()->moveRow(IndexPath {0, from}, IndexPath {0, to}).has_value();
}

// Null entries are counted too, which keeps row numbers equal to indexes in m_order; such a row is
// drawn blank and cannot be moved.
int TabBarCustomizeViewController::tableViewNumberOfRowsInSection(TableView*, int) { return int(m_order.size()); }

TableViewCell* TabBarCustomizeViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& path)
{
    static const QString identifier = QStringLiteral("TabCell");
    TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new TableViewCell(TableViewCellStyle::Default, identifier);
    // value() yields null for a row out of range, and a reused cell must have its old text and
    // picture cleared in that case.
    ViewController* tab = m_order.value(path.row);
    cell->textLabel()->setText(tab ? TabBarController::titleOf(tab) : QString());
    cell->setImage(tab ? TabBarController::listIconOf(tab).pixmap(QSize(30, 30)) : QPixmap());
    return cell;
}

bool TabBarCustomizeViewController::tableViewCanMoveRowAtIndexPath(TableView*, const IndexPath& path)
{
    ViewController* tab = m_order.value(path.row);
    return tab && m_movable.contains(tab);
}

void TabBarCustomizeViewController::tableViewMoveRowAtIndexPathToIndexPath(TableView*, const IndexPath& from,
                                                                          const IndexPath& to)
{
    // Takes the tab out and inserts it at its new index, shifting those between: with A, B, C, D,
    // a move from 3 to 0 gives D, A, B, C.
    if (from.row >= 0 && from.row < m_order.size() && to.row >= 0 && to.row < m_order.size())
        m_order.move(from.row, to.row);
}

} // namespace platform
