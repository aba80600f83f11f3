/*
 * Gives tables and their cells one common appearance, and answers which orientations the device
 * allows, so that a screen using these helpers sets no colours or row heights itself.
 */
#include "catalogue/CatalogueTableLook.h"

#include "core/widgets/AppLook.h"

#include "platform/ui/app/Device.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

using platform::TableViewCell;

void CatalogueTableLook::styleTable(platform::TableView* table)
{
    table->setBackgroundBrush(AppLook::listBackground());
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    table->setRowHeight(kRowHeight);
}

TableViewCell* CatalogueTableLook::dequeueCell(platform::TableView* table)
{
    const QString identifier = QString::fromLatin1(kCellIdentifier);
    if (TableViewCell* cell = table->dequeueReusableCellWithIdentifier(identifier))
        return cell;
    // The look is set once, when the cell is made. A cell from the pool skips these lines and
    // still carries its last row's content, so the caller has to fill it anew.
    auto* cell = new TableViewCell(platform::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    cell->setBackgroundColor(AppLook::cellBackground());
    cell->textLabel()->setTextColor(AppLook::darkGrayText());
    return cell;
}

platform::InterfaceOrientationMask CatalogueTableLook::orientations()
{
    if (platform::Device::current().isPad())
        return platform::orientation::landscape();
    return platform::InterfaceOrientationFlag::Portrait;
}
