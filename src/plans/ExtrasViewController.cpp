/*
 * Lists the extras in section 0 of a table and opens the page of the one chosen. The row number is
 * the key throughout: it picks the id from extraIds(), and the id gives the name, the picture and
 * the page. On a phone each tap pushes a new page; on a tablet one page, made when the view loads
 * and kept in m_detailPage, is refilled instead. The tablet also selects the first row by itself,
 * once, through the same handler as a tap.
 */
#include "plans/ExtrasViewController.h"

#include "core/shell/TabBarViewController.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/ZVScale.h"
#include "plans/ExtraContent.h"
#include "plans/ExtrasDetailViewController.h"
#include "plans/ExtrasInstaller.h"
#include "plans/ExtrasListCell.h"
#include "plans/ExtrasListHeaderView.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/table/TableView.h"


using platform::IndexPath;
using platform::TableView;
using platform::uiText;

namespace {

bool isPad() { return platform::Device::current().isPad(); }

// Rows 2, 3 and 4: the three newest plans.
constexpr bool kNewBadge[] = {false, false, true, true, true, false, false, false, false, false, false, false, false, false};

} // namespace

ExtrasViewController::ExtrasViewController(QObject* owner)
    : TableViewController(platform::TableViewStyle::Plain, owner)
{
    setTitle(uiText("Extras", "Extras"));
}

const QStringList& ExtrasViewController::extraIds() { return ExtraContent::listedExtraIds(); }

void ExtrasViewController::personalWorkoutRESTORE() { ExtrasInstaller::sharedManager().personalWorkoutRESTORE(); }

bool ExtrasViewController::hasNewBadge(int row)
{
    // The badge belongs to a position, not to an extra: reordering the listed ids moves it to
    // other extras unless kNewBadge is changed as well. Rows outside the table, such as -1 or 14,
    // have none.
    return row >= 0 && row < int(std::size(kNewBadge)) && kNewBadge[row];
}

void ExtrasViewController::viewDidLoad()
{
    platform::Analytics::logEvent(QStringLiteral("Selected View: Extras"));
    navigationItem()->setBackBarButtonItem(new platform::BarButtonItem(uiText("BackButton", "Back"), platform::BarButtonItemStyle::Plain, this));
    TableView* table = tableView();
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    table->setBackgroundBrush(AppLook::listBackground());
    setTitle(uiText("Extras", "Extras"));
    if (isPad())
        showDetailPageOnTablet();
    table->reloadData();
}

// The split view's detail becomes the personal plan's page in a stack of its own; later taps
// refill that page.
void ExtrasViewController::showDetailPageOnTablet()
{
    // Outside a split view or a navigation stack no detail page is made, and taps on the tablet
    // then change nothing.
    platform::SplitViewController* split = splitViewController();
    platform::NavigationController* master = navigationController();
    if (!split || !master)
        return;
    auto* page = new ExtrasDetailViewController(platform::TableViewStyle::Grouped);
    page->setExtraId(ExtraContent::kPersonalWorkout);
    auto* detail = new platform::NavigationController(page);
    TabBarViewController::setUpTabItem(detail, TabBarViewController::TabRole::Extras,
                                       TabBarViewController::tabTag(TabBarViewController::TabRole::Extras));
    detail->navigationBar()->setBarTintColor(AppLook::cellBackground());
    m_detailPage = page;
    // The master is passed again beside the new detail because the call sets both columns
    // together.
    split->setViewControllers({master, detail});
}

// --- Rows ----------------------------------------------------------------------------------------

int ExtrasViewController::tableViewNumberOfRowsInSection(TableView*, int section)
{
    return section == 0 ? int(extraIds().size()) : 0;
}

platform::TableViewCell* ExtrasViewController::tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path)
{
    const bool badge = hasNewBadge(path.row);
    // Rows with the badge are reused apart from the others.
    const QString identifier = badge ? QStringLiteral("NewCell") : QStringLiteral("Cell");
    // The band is created only in the cell's constructor, so a cell from the other pool would have
    // the wrong look. Text, picture and accessibility label are set below for new and reused cells
    // alike.
    auto* cell = qobject_cast<ExtrasListCell*>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new ExtrasListCell(badge, identifier);
    const QString extraId = extraIds().value(path.row);
    cell->textLabel()->setText(ExtraContent::shortName(extraId));
    cell->setImage(ExtraContent::picture(extraId, 0.8));
    cell->setAccessibilityLabel(badge ? cell->textLabel()->text() + QStringLiteral(", ") + uiText("New", "New")
                                      : cell->textLabel()->text());

    if (isPad() && path.row == 0 && !m_cellSelected) {
        // Set before posting, not inside the posted call, so that row 0 being asked for again in
        // the meantime does not queue a second selection.
        m_cellSelected = true;
        // After the table has finished setting up its rows.
        m_main.post([this, table = QPointer<TableView>(table)] {
            // The table may have been destroyed between posting and running; the QPointer is then
            // null.
            if (!table)
                return;
            const IndexPath first = IndexPath::forRow(0, 0);
            table->selectRowAtIndexPath(first, true, platform::TableViewScrollPosition::None);
            // Calling the handler directly fills the detail page with the first listed extra,
            // replacing the personal plan set at load, and deselects the row again.
            tableViewDidSelectRowAtIndexPath(table, first);
        });
    }
    return cell;
}

int ExtrasViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) { return kRowHeight; }

int ExtrasViewController::tableViewHeightForHeaderInSection(TableView*, int)
{
    return int(kHeaderHeight * ZVScale::factor());
}

QWidget* ExtrasViewController::tableViewViewForHeaderInSection(TableView*, int)
{
    const double factor = ZVScale::factor();
    auto* header = new ExtrasListHeaderView(platform::defaultTableText(QStringLiteral("ExtraWorkoutsTitle")));
    // The height is the same truncated product that tableViewHeightForHeaderInSection() returns;
    // change both together. At a factor of 1.5 the width is 480.
    header->resize(int(320 * factor), int(kHeaderHeight * factor));
    return header;
}

void ExtrasViewController::tableViewDidSelectRowAtIndexPath(TableView* table, const IndexPath& path)
{
    table->deselectRowAtIndexPath(path, true);
    // value() gives an empty string for a row past the end of the list, which the next check turns
    // into no action.
    const QString extraId = extraIds().value(path.row);
    if (extraId.isEmpty())
        return;
    if (isPad()) {
        if (m_detailPage) {
            // The id must be set before the reload, since the page stays the same object and only
            // its content changes.
            m_detailPage->setExtraId(extraId);
            m_detailPage->reloadTable();
        }
        return;
    }
    platform::NavigationController* stack = navigationController();
    if (!stack)
        return;
    auto* page = new ExtrasDetailViewController(platform::TableViewStyle::Grouped);
    // Set before the push, so the page already knows its extra when it comes on screen.
    page->setExtraId(extraId);
    stack->pushViewController(page, true);
}

platform::InterfaceOrientationMask ExtrasViewController::supportedInterfaceOrientations() const
{
    return ExtrasDetailViewController::orientations();
}
