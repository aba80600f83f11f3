#pragma once

#include "platform/ui/app/Orientation.h"

namespace platform {
class TableView;
class TableViewCell;
} // namespace platform

// What the catalogue's tables share: the list background with single-line separators, rows of 55
// points whose cells lie on white 0.95 with a grey selection, and the screens' orientations
// (portrait on a phone, landscape on a tablet).
class CatalogueTableLook
{
public:
    static constexpr int kRowHeight = 55;
    static constexpr const char* kCellIdentifier = "Cell";

    static void styleTable(platform::TableView* table);
    // A default-style "Cell" from the table's pool, else a new one in the catalogue's look.
    static platform::TableViewCell* dequeueCell(platform::TableView* table);
    static platform::InterfaceOrientationMask orientations();
};
