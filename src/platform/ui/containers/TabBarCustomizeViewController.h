#pragma once

#include "platform/ui/containers/ViewController.h"
#include "platform/ui/table/TableViewDataSource.h"
#include "platform/ui/table/TableViewDelegate.h"

#include <QList>
#include <QPointer>

namespace platform {

class TabBarController;
class TableView;

// The "More" list's edit sheet: the tabs in their order in a table that stays in its editing
// state, rearranged by dragging their reorder controls; the first ones are those the tab bar
// shows. Done ends the customizing.
class TabBarCustomizeViewController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    TabBarCustomizeViewController(TabBarController* tabs, const QList<ViewController*>& order,
                                  const QList<ViewController*>& movable);

    TableView* tableView();
    // The sheet's content area behind the list (the delegate may give it a background).
    QWidget* contentView();
    QList<ViewController*> arrangedOrder() const;
    // The user's drag of a tab from one place to another; false for a tab that cannot move.
    bool moveTab(int from, int to);

    int tableViewNumberOfRowsInSection(TableView*, int) override;
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& path) override;
    bool tableViewCanEditRowAtIndexPath(TableView*, const IndexPath&) override { return true; }
    bool tableViewCanMoveRowAtIndexPath(TableView*, const IndexPath& path) override;
    void tableViewMoveRowAtIndexPathToIndexPath(TableView*, const IndexPath& from, const IndexPath& to) override;
    TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView*, const IndexPath&) override
    {
        return TableViewCellEditingStyle::None;
    }

protected:
    void loadView() override;

private:
    QPointer<TabBarController> m_tabs;
    QList<QPointer<ViewController>> m_order;
    QList<QPointer<ViewController>> m_movable;
    QWidget* m_content = nullptr;
    TableView* m_table = nullptr;
};

} // namespace platform
