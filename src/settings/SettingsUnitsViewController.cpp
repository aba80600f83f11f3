/*
 * Shows the four unit rows and stores a pick in the user defaults. The table kRows drives both
 * directions: tableViewCellForRowAtIndexPath turns a stored value into a selected segment through
 * selectedSegment, and segmentedControlCellValueDidChange turns a segment back into the value to
 * store. The cell reports a pick through its delegate, which is this controller.
 */
#include "settings/SettingsUnitsViewController.h"

#include "core/widgets/AppLook.h"
#include "core/widgets/PTSegmentedControlCell.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCellLabel.h"

#include <QWidget>

#include <algorithm>
#include <optional>

using platform::uiText;

namespace {

struct Segment
{
    const char* key;
    const char* title; // the units screen's own English default
    // Written to the defaults and compared exactly in selectedSegment, so it must not be
    // translated or renamed: an older stored "Kg" that matched nothing would then read as stones.
    const char* value;
};

// One row of the screen. Its position in kRows is the row number, and selectedSegment counts on
// weight being row 0 with stones as its segment 2.
struct UnitRow
{
    const char* key;
    const char* title;
    const char* defaultsKey;
    // A row with two segments leaves the third entry empty, with null pointers, so loops have to
    // stop at segmentCount.
    Segment segments[3];
    int segmentCount;
    // The least width of one segment. Three of 50 and two of 75 both make a control 150 wide.
    int segmentWidth;
};

// The unit keys keep out of the English table so that these defaults show here, while other
// screens show the stored value itself.
const UnitRow kRows[] = {
    {"Weight", "Weight", "UnitWeight", {{"Kg", "Kg", "Kg"}, {"Lb", "Lb", "Lb"}, {"Stone", "st.", "Stone"}}, 3, 50},
    {"Distance", "Distance", "UnitDistance", {{"Km", "Km.", "Km"}, {"Mile", "Mi.", "Mile"}, {}}, 2, 75},
    {"Calories", "Calories", "UnitCalories", {{"kcal", "kcal", "kcal"}, {"kj", "kJ", "kj"}, {}}, 2, 75},
    {"Height", "Height", "UnitHeight", {{"Centimeter", "Centimeter", "Centimeter"}, {"Inch", "Inch", "Inch"}, {}}, 2, 75},
};

QString text(const char* key, const char* defaultText)
{
    return platform::Bundle::main().localizedString(QString::fromLatin1(key), QString::fromUtf8(defaultText),
                                                    QStringLiteral("UI"));
}

} // namespace

SettingsUnitsViewController::SettingsUnitsViewController(QObject* owner)
    : TableViewController(platform::TableViewStyle::Plain, owner)
{
}

platform::InterfaceOrientationMask SettingsUnitsViewController::supportedInterfaceOrientations() const
{
    return platform::Device::current().isPad() ? platform::orientation::landscape()
                                               : platform::InterfaceOrientationMask(platform::InterfaceOrientationFlag::Portrait);
}

void SettingsUnitsViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    platform::TableView* table = tableView();
    table->setBackgroundBrush(AppLook::listBackground());
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    table->registerCellClass<PTSegmentedControlCell>(PTSegmentedControlCell::kReuseIdentifier);
    table->setTableFooterView(new QWidget);
}

// "Mile" in row 1 gives 1. A missing value gives 2 in row 0 but -1, no segment, in the other rows.
int SettingsUnitsViewController::selectedSegment(int row, const QString& stored)
{
    if (row < 0 || row > 3)
        return -1;
    const UnitRow& unit = kRows[row];
    for (int i = 0; i < unit.segmentCount; ++i)
        if (stored == QLatin1String(unit.segments[i].value))
            return i;
    // Weight: any other value, a missing one too, reads as stones.
    return row == 0 ? 2 : -1;
}

platform::TableViewCell* SettingsUnitsViewController::tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                                                   const platform::IndexPath& path)
{
    auto* cell = qobject_cast<PTSegmentedControlCell*>(table->dequeueReusableCellWithIdentifier(PTSegmentedControlCell::kReuseIdentifier));
    if (!cell)
        cell = new PTSegmentedControlCell;
    const int row = std::clamp(int(path.row), 0, 3);
    const UnitRow& unit = kRows[row];
    // Set on each call, as a freshly made cell has no link to this controller yet and its picks
    // would go unheard.
    cell->setDelegate(this);
    cell->textLabel()->setText(text(unit.key, unit.title));
    cell->textLabel()->setFont(AppLook::helveticaNeue(17));
    cell->textLabel()->setTextColor(AppLook::darkGrayText());
    cell->setBackgroundColor(AppLook::cellBackground());
    QStringList titles;
    for (int i = 0; i < unit.segmentCount; ++i)
        titles << text(unit.segments[i].key, unit.segments[i].title);
    // The segments must exist before their widths and the selected index are set below. In a row
    // of width 75, a title 70 wide needs 86 and widens its segment; one 40 wide needs 56 and stays
    // at 75.
    cell->setSegmentedControlItems(titles);
    platform::SegmentedControl* control = cell->segmentedControl();
    // The row's width, or what a longer translation ("Centimeter") needs to show whole.
    for (int i = 0; i < unit.segmentCount; ++i)
        control->setWidthForSegmentAtIndex(std::max(unit.segmentWidth, control->fontMetrics().horizontalAdvance(titles[i]) + 16), i);
    control->setAccessibleName(cell->textLabel()->text());
    // Also set when the result is -1, since a reused cell may still show the selection of another
    // row.
    control->setSelectedSegmentIndex(
        selectedSegment(row, platform::UserDefaults::standard().stringForKey(QString::fromLatin1(unit.defaultsKey))));
    return cell;
}

void SettingsUnitsViewController::segmentedControlCellValueDidChange(PTSegmentedControlCell* cell)
{
    // The row is looked up from the cell's present place, because a reused cell may have served
    // another row before. A cell that is in no row gives -1, and nothing is stored.
    const std::optional<platform::IndexPath> path = tableView()->indexPathForCell(cell);
    const int row = path ? int(path->row) : -1;
    const int segment = cell->segmentedControl()->selectedSegmentIndex();
    if (row < 0 || row > 3 || segment < 0)
        return;
    const UnitRow& unit = kRows[row];
    // The min keeps a two-segment row from reaching its empty third entry.
    const QString value = QString::fromLatin1(unit.segments[std::min(segment, unit.segmentCount - 1)].value);
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setString(QString::fromLatin1(unit.defaultsKey), value);
    if (!defaults.synchronize())
        platform::ConsoleLog::log(QStringLiteral("The unit %1 could not be written.").arg(value));
}
