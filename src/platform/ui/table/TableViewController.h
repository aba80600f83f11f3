#pragma once

#include "platform/ui/containers/ViewController.h"
#include "platform/ui/table/TableViewDataSource.h"
#include "platform/ui/table/TableViewDelegate.h"
#include "platform/ui/table/TableViewTypes.h"

#include <QPointer>

namespace platform {

class TableView;

// A screen whose view is a table, plain or grouped, with the screen as its data source and
// delegate: screens derive from it and override the hooks they need. The Edit item
// (editButtonItem()) and setEditing() put the table into its editing state and out again.
class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit TableViewController(TableViewStyle style = TableViewStyle::Plain, QObject* owner = nullptr);
    ~TableViewController() override;

    TableViewStyle tableViewStyle() const { return m_style; }
    TableView* tableView();
    // Whether the selected row is deselected each time the screen is about to appear (the default).
    bool clearsSelectionOnViewWillAppear() const { return m_clearsSelection; }
    void setClearsSelectionOnViewWillAppear(bool clears) { m_clearsSelection = clears; }

    void setEditing(bool editing, bool animated) override;

    // An empty table by default.
    int tableViewNumberOfRowsInSection(TableView*, int) override { return 0; }
    TableViewCell* tableViewCellForRowAtIndexPath(TableView*, const IndexPath&) override { return nullptr; }

protected:
    void loadView() override;
    // Screens that override it call it too: it loads the table the first time and clears the
    // selection (animated) when asked to.
    void viewWillAppear(bool animated) override;

private:
    TableViewStyle m_style;
    QPointer<TableView> m_table;
    bool m_clearsSelection = true;
};

} // namespace platform
