/*
 * Shows the tabs that did not fit in the tab bar as table rows. The list keeps no copy of them:
 * counts, titles and cells are read from the tab bar controller at each call, so after the tabs
 * change reload() must run for the table to catch up. Selecting a row hands its index back to that
 * controller, which opens the tab.
 */
#include "platform/ui/containers/MoreListViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

namespace platform {

MoreListViewController::MoreListViewController(TabBarController* tabs)
    : TableViewController(TableViewStyle::Plain, nullptr)
    , m_tabs(tabs)
{
    setTitle(uiText("More", "More"));
    auto* edit = new BarButtonItem(SystemItem::Edit, this);
    connect(edit, &BarButtonItem::triggered, this, [this] {
        if (m_tabs)
            m_tabs->beginCustomizingTabBar();
    });
    navigationItem()->setRightBarButtonItem(edit);
}

void MoreListViewController::viewDidLoad()
{
    tableView()->setObjectName(QStringLiteral("MoreList"));
    tableView()->setAccessibleName(uiText("More", "More"));
    // Told here, since the table exists only once the view has loaded.
    if (m_tabs)
        m_tabs->moreListDidLoad(this);
}

QStringList MoreListViewController::rowTitles() const { return m_tabs ? m_tabs->moreListTitles() : QStringList(); }

bool MoreListViewController::tapRow(int row)
{
    // Checked against the current tabs, as the table may still show rows from before a change.
    if (!m_tabs || row < 0 || row >= m_tabs->moreViewControllers().size())
        return false;
    return tableView()->tapRow(IndexPath {0, row});
}

void MoreListViewController::reload()
{
    // Asking for tableView() earlier is avoided; a view that loads later reads the current tabs
    // anyway.
    if (isViewLoaded())
        tableView()->reloadData();
}

int MoreListViewController::tableViewNumberOfRowsInSection(TableView*, int)
{
    return m_tabs ? int(m_tabs->moreViewControllers().size()) : 0;
}

TableViewCell* MoreListViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& path)
{
    static const QString identifier = QStringLiteral("MoreCell");
    TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new TableViewCell(TableViewCellStyle::Default, identifier);
    // value() gives null for a row past the end, and the cell is then left blank.
    ViewController* tab = m_tabs ? m_tabs->moreViewControllers().value(path.row) : nullptr;
    // Text and picture are both set every time because a reused cell still carries those of its
    // former row.
    cell->textLabel()->setText(tab ? TabBarController::titleOf(tab) : QString());
    cell->setImage(tab ? TabBarController::listIconOf(tab).pixmap(QSize(30, 30)) : QPixmap());
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void MoreListViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& path)
{
    tableView->deselectRowAtIndexPath(path, true);
    if (m_tabs)
        m_tabs->openFromMoreList(path.row);
}

} // namespace platform
