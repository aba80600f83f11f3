#pragma once

#include "platform/ui/table/TableViewController.h"

#include <QPointer>

namespace platform {

class TabBarController;

// The "More" list of a tab bar controller with more tabs than its bar shows: one row per tab that
// did not fit (its picture, its title, a disclosure chevron); a row opens its tab. Edit opens the
// sheet that reorders the tabs. tableView() lets the application style the list.
class MoreListViewController : public TableViewController
{
    Q_OBJECT
public:
    explicit MoreListViewController(TabBarController* tabs);

    QStringList rowTitles() const;
    // The user's tap on a row; false when there is no such row.
    bool tapRow(int row);
    void reload();

    int tableViewNumberOfRowsInSection(TableView*, int) override;
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& path) override;

protected:
    void viewDidLoad() override;

private:
    QPointer<TabBarController> m_tabs;
};

} // namespace platform
