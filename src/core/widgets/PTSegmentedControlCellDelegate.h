#pragma once

#include <QtGlobal>

class PTSegmentedControlCell;

// Told when the user picks another segment of a cell's control (the program's selection is not
// told). The one operation is optional: the default does nothing.
class PTSegmentedControlCellDelegate
{
public:
    virtual ~PTSegmentedControlCellDelegate() = default;

    virtual void segmentedControlCellValueDidChange(PTSegmentedControlCell* cell) { Q_UNUSED(cell) }
};
