#pragma once

#include "platform/ui/table/IndexPath.h"
#include "platform/ui/table/TableViewTypes.h"

class QWidget;

namespace platform {

class TableView;
class TableViewCell;

// The look and the behaviour of a table's rows: heights, section header and footer views, and the
// user's taps. Every hook is optional; screens implement what they need. A height of
// TableView::automaticDimension is the table's own (rowHeight(), the standard header height ...).
class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;

    virtual int tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) { return -1; }
    virtual int tableViewHeightForHeaderInSection(TableView*, int) { return -1; }
    virtual int tableViewHeightForFooterInSection(TableView*, int) { return -1; }
    // A view for a section header or footer instead of its title: a new widget, which the table
    // owns and deletes once it has scrolled away (it asks again when the section comes back). A
    // section without a title shows it only with a height from the hooks above.
    virtual QWidget* tableViewViewForHeaderInSection(TableView*, int) { return nullptr; }
    virtual QWidget* tableViewViewForFooterInSection(TableView*, int) { return nullptr; }
    // Just before a row's cell comes into view.
    virtual void tableViewWillDisplayCellForRowAtIndexPath(TableView*, TableViewCell*, const IndexPath&) {}

    // The user's tap selected a row / a tap on another row took the selection from this one.
    virtual void tableViewDidSelectRowAtIndexPath(TableView*, const IndexPath&) {}
    virtual void tableViewDidDeselectRowAtIndexPath(TableView*, const IndexPath&) {}
    // The detail button of a row (or a custom accessory that forwards its tap to the table).
    virtual void tableViewAccessoryButtonTappedForRowWithIndexPath(TableView*, const IndexPath&) {}

    // Editing: the control a row shows in the editing state (editable rows only).
    virtual TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView*, const IndexPath&)
    {
        return TableViewCellEditingStyle::Delete;
    }
    // A swipe revealed a row's delete button / the button went away again.
    virtual void tableViewWillBeginEditingRowAtIndexPath(TableView*, const IndexPath&) {}
    virtual void tableViewDidEndEditingRowAtIndexPath(TableView*, const IndexPath&) {}
    // Where a dragged row may go: proposed is the place under the finger; the answer must be a
    // place the row can take (the source itself refuses the move).
    virtual IndexPath tableViewTargetIndexPathForMoveFromRowAtIndexPathToProposedIndexPath(TableView*, const IndexPath& from,
                                                                                         const IndexPath& proposed)
    {
        Q_UNUSED(from)
        return proposed;
    }

    virtual void scrollViewDidScroll(TableView*) {}
};

} // namespace platform
