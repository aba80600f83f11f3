#pragma once

#include "platform/ui/table/IndexPath.h"
#include "platform/ui/table/TableViewTypes.h"

#include <QString>

namespace platform {

class TableView;
class TableViewCell;

// What a table shows: its sections, their rows and the cell of each row, and what the user may
// change (deleting, inserting and moving rows). Screens implement it; the table never owns it.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView*) { return 1; }
    virtual int tableViewNumberOfRowsInSection(TableView* tableView, int section) = 0;
    // The cell of a row: from TableView::dequeueReusableCellWithIdentifier, else a new one (the
    // table takes it). Asked only for rows coming into view.
    virtual TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) = 0;
    virtual QString tableViewTitleForHeaderInSection(TableView*, int) { return {}; }
    virtual QString tableViewTitleForFooterInSection(TableView*, int) { return {}; }

    // Editing: rows that can be edited show the delete or insert control in the editing state and
    // can be swiped to delete; movable ones (editable too) show the reorder control.
    virtual bool tableViewCanEditRowAtIndexPath(TableView*, const IndexPath&) { return false; }
    virtual bool tableViewCanMoveRowAtIndexPath(TableView*, const IndexPath&) { return false; }
    // The user confirmed a delete or tapped an insert control. The data source changes its data and
    // tells the table (deleteRowsAtIndexPaths, insertRowsAtIndexPaths).
    virtual void tableViewCommitEditingStyleForRowAtIndexPath(TableView*, TableViewCellEditingStyle, const IndexPath&) {}
    // The user dropped a row at another place; the table already shows it there.
    virtual void tableViewMoveRowAtIndexPathToIndexPath(TableView*, const IndexPath& from, const IndexPath& to)
    {
        Q_UNUSED(from)
        Q_UNUSED(to)
    }
    // The title of the button that confirms a delete; empty: "Delete".
    virtual QString tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(TableView*, const IndexPath&)
    {
        return {};
    }
};

} // namespace platform
