#pragma once

namespace platform {
class TableView;
class TableViewCell;
} // namespace platform

// The row of the body lists (Body Stats and a measurement's list): "Cell", the label on the left
// and the value on the right in dark grey "HelveticaNeue" 17 and 18, grey selection, white 0.95,
// a disclosure indicator.
class MeasurementCell
{
public:
    // A reused row of the table, else a new one in that look (the table takes it).
    static platform::TableViewCell* dequeue(platform::TableView* table);
};
