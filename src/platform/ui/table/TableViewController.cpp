/*
 * Creates the screen's table on demand and ties the screen to it as data source and delegate.
 * Asking for tableView() loads the view, so loadView() has run by the time m_table is returned.
 * The destructor undoes both links while the screen still exists.
 */
#include "platform/ui/table/TableViewController.h"

#include "platform/ui/table/TableView.h"

namespace platform {

TableViewController::TableViewController(TableViewStyle style, QObject* owner)
    : ViewController(owner)
    , m_style(style)
{
}

TableViewController::~TableViewController()
{
    // The table goes with the view; it must not call back into the screen on its way.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

TableView* TableViewController::tableView()
{
    view();
    return m_table;
}

void TableViewController::loadView()
{
    m_table = new TableView(m_style);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    setView(m_table);
}

void TableViewController::setEditing(bool editing, bool animated)
{
    ViewController::setEditing(editing, animated);
    // Tests m_table rather than calling tableView(), so that a change of editing state does not
    // load the view.
    if (m_table)
        m_table->setEditing(editing, animated);
}

void TableViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    TableView* table = tableView();
    if (!m_clearsSelection || !table)
        return;
    for (const IndexPath& path : table->indexPathsForSelectedRows())
        table->deselectRowAtIndexPath(path, animated);
}

} // namespace platform
