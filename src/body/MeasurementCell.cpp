/*
 * Hands out the rows of the body lists, taking one from the table's reuse pool when it can and
 * building a styled one otherwise.
 */
#include "body/MeasurementCell.h"

#include "core/widgets/AppLook.h"

#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewCellLabel.h"

platform::TableViewCell* MeasurementCell::dequeue(platform::TableView* table)
{
    static const QString kIdentifier = QStringLiteral("Cell");
    // A reused row skips the styling below, so whatever a caller sets for one entry has to be set
    // again for the next.
    if (platform::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kIdentifier))
        return cell;
    auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Value1, kIdentifier);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    cell->setBackgroundColor(AppLook::cellBackground());
    cell->textLabel()->setFont(AppLook::helveticaNeue(17));
    cell->textLabel()->setTextColor(AppLook::darkGrayText());
    cell->detailTextLabel()->setFont(AppLook::helveticaNeue(18));
    cell->detailTextLabel()->setTextColor(AppLook::darkGrayText());
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}
