/*
 * Lists the stored entries of one measurement, newest first, and lets the user add, delete and
 * graph them. Data takes one path: reloadTable() reads the entries into m_data, works out the unit
 * and the header text and redraws the table. It runs when the list is about to appear and when the
 * tracker notification arrives, so an entry from the add sheet shows up without a direct call.
 * Table rows are indexes into m_data, so the two have to change together.
 */
#include "body/WeightTrackerViewController.h"

#include "body/MeasurementCell.h"
#include "body/MeasurementTexts.h"
#include "body/WeightTrackerAddEntryViewController.h"
#include "body/WeightTrackerGraphViewController.h"
#include "core/db/LocaleDecimal.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/PatternBackground.h"
#include "core/widgets/SharedStatusBarMessage.h"

#include "platform/ui/presentation/FormSheetController.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/HealthStore.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewCellLabel.h"


using platform::IndexPath;
using platform::uiText;

const QString WeightTrackerViewController::kNoDifference = QStringLiteral(" - ");

namespace {


QString rowImage(MeasurementColumn column)
{
    // The default takes in every column besides weight and body fat, so a new measurement gets the
    // ruler without a change here.
    switch (column) {
    case MeasurementColumn::Weight: return QStringLiteral("scale");
    case MeasurementColumn::BodyFat: return QStringLiteral("bodyfat");
    default: return QStringLiteral("884-ruler");
    }
}

bool isPhone() { return !platform::Device::current().isPad(); }

} // namespace

// The style a caller passes is ignored; the list is plain in any case.
WeightTrackerViewController::WeightTrackerViewController(platform::TableViewStyle, QObject* owner)
    : TableViewController(platform::TableViewStyle::Plain, owner)
{
}

WeightTrackerViewController::~WeightTrackerViewController()
{
    // Each begin needs one matching end. The flag is set only when a phone's view has loaded, so a
    // tablet, or a list that was not shown, ends nothing here.
    if (m_observesOrientation)
        platform::Device::current().endGeneratingDeviceOrientationNotifications();
}

platform::InterfaceOrientationMask WeightTrackerViewController::supportedInterfaceOrientations() const
{
    // A phone's list stays in portrait even though turning the phone opens a graph: didRotate()
    // follows the device's own orientation, not that of the screen.
    return isPhone() ? platform::InterfaceOrientationMask(platform::InterfaceOrientationFlag::Portrait)
                     : platform::orientation::landscape();
}

void WeightTrackerViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    platform::Analytics::logEvent(QStringLiteral("Selected View: Weight Tracker"));
    platform::TableView* table = tableView();
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    table->setBackgroundBrush(AppLook::listBackground());
    table->setRowHeight(kRowHeight);
    table->setAllowsSelectionDuringEditing(false);
    SharedStatusBarMessage::registerStyle();

    // The three buttons are made once and kept, because entering and leaving editing mode swaps
    // them in the navigation bar.
    m_editButton = new platform::BarButtonItem(platform::SystemItem::Edit, this);
    connect(m_editButton, &platform::BarButtonItem::triggered, this, [this] { startEeditingTable(); });
    m_doneButton = new platform::BarButtonItem(platform::SystemItem::Done, this);
    connect(m_doneButton, &platform::BarButtonItem::triggered, this, [this] { stopEeditingTable(); });
    m_addButton = new platform::BarButtonItem(platform::SystemItem::Add, this);
    m_addButton->setAccessibilityLabel(uiText("AddEntry", "Add entry"));
    connect(m_addButton, &platform::BarButtonItem::triggered, this, [this] { addNewEntry(); });
    navigationItem()->setRightBarButtonItem(m_editButton);
    // A tablet offers Add from the start. On a phone it appears only in editing mode, through
    // startEeditingTable().
    if (!isPhone())
        navigationItem()->setLeftBarButtonItem(m_addButton);

    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Closes the graph only if it sits in a popover; one shown over the whole screen stays open.
    center.addObserver(this, QStringLiteral("DismissPopOver"), [this](const platform::Notification&) {
        if (m_graph && m_graph->popover())
            m_graph->close();
    });
    // The add sheet posts this, and so does a delete in this list, which therefore ends with a
    // fresh read of the table.
    center.addObserver(this, MeasurementTexts::kTrackerNewDataEntered, [this](const platform::Notification&) {
        reloadTable();
        if (m_graph && m_graph->popover())
            m_graph->close();
    });
    if (isPhone()) {
        // Switched on before the observer is added, and noted in the flag so that the destructor
        // can switch it off again.
        platform::Device::current().beginGeneratingDeviceOrientationNotifications();
        m_observesOrientation = true;
        center.addObserver(this, platform::Device::orientationDidChangeNotification(),
                           [this](const platform::Notification&) { didRotate(); });
    }
}

void WeightTrackerViewController::viewWillAppear(bool animated)
{
    TableViewController::viewWillAppear(animated);
    reloadTable();
}

void WeightTrackerViewController::viewDidAppear(bool animated)
{
    TableViewController::viewDidAppear(animated);
    if (!platform::HealthStore::isHealthDataAvailable()) {
        platform::ConsoleLog::log(QStringLiteral("Helathkit not supported for iOS 7"));
        return;
    }
    // Access is asked for whenever the list appears, and the answer is not used: the rows come
    // from the tracker table either way.
    const QSet<platform::HealthType> types {platform::HealthType::BodyMass, platform::HealthType::BodyFatPercentage};
    platform::HealthStore().requestAuthorization(types, types, [](bool, const std::optional<platform::ServiceError>&) {});
}

void WeightTrackerViewController::reloadTable()
{
    // The entries have to be read first, since the difference is taken from m_data.
    getDataFromTableTracker();
    calculateDifference();
}

void WeightTrackerViewController::getDataFromTableTracker()
{
    // A read that gives no result leaves an empty list, not the entries of the read before.
    m_data = m_store.getDataFromTableTracker(m_databaseRow).value_or(QList<TrackerEntryRow>());
}

QString WeightTrackerViewController::differenceText(const QList<TrackerEntryRow>& entries, const QString& unit)
{
    if (entries.size() < 2)
        return kNoDifference;
    // Entry 0 is the newest and entry 1 the one before it, so 72.5 after 74 gives "-1.5": a loss
    // is negative. If either value is not a number, the placeholder is returned, as it is for a
    // single entry.
    const std::optional<double> newest = LocaleDecimal::parse(entries[0].value);
    const std::optional<double> before = LocaleDecimal::parse(entries[1].value);
    if (!newest || !before)
        return kNoDifference;
    // "%.1f" keeps the sign of a difference that rounds to zero (-0.0).
    QString number = QString::asprintf("%.1f", *newest - *before);
    number.replace(QLatin1Char('.'), platform::CurrentLocale::decimalSeparator());
    return QStringLiteral(" %1: %2 %3").arg(uiText("WeightChange", "Difference"), number, unit);
}

void WeightTrackerViewController::calculateDifference()
{
    // Read again on each pass, so a changed unit setting shows after the next reload.
    m_unit2 = MeasurementTexts::unitText(m_databaseRow);
    m_differenceString = differenceText(m_data, m_unit2);
    // The header text is worked out even without a view; only the redraw needs one.
    if (isViewLoaded())
        tableView()->reloadData();
}

QWidget* WeightTrackerViewController::tableViewViewForHeaderInSection(platform::TableView* table, int)
{
    auto* container = new QWidget;
    // At least 320 wide, so a table that has not been laid out yet does not get a header without
    // width.
    container->resize(std::max(320, table->viewport()->width()), 150);
    PatternBackground::apply(container);
    // Inside the table it would take the viewport's base role (white) instead of the pattern.
    container->setBackgroundRole(QPalette::Window);
    auto* label = new platform::Label(m_differenceString, container);
    label->setGeometry(0, 0, container->width(), 23);
    label->setFont(AppLook::helveticaNeue(18));
    label->setTextColor(AppLook::sectionHeaderText());
    return container;
}

platform::TableViewCell* WeightTrackerViewController::tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                                                     const IndexPath& path)
{
    platform::TableViewCell* cell = MeasurementCell::dequeue(table);
    // value() gives an empty entry for a row outside the list, so such a request does not read
    // past the end.
    const TrackerEntryRow entry = m_data.value(path.row);
    m_unit2 = MeasurementTexts::unitText(m_databaseRow);
    cell->textLabel()->setText(MeasurementTexts::listDate(entry.date));
    cell->detailTextLabel()->setText(QStringLiteral("%1 %2").arg(MeasurementTexts::listValue(entry.value), m_unit2));
    cell->setImageName(rowImage(m_databaseRow));
    return cell;
}

void WeightTrackerViewController::tableViewCommitEditingStyleForRowAtIndexPath(platform::TableView* table,
                                                                               platform::TableViewCellEditingStyle style,
                                                                               const IndexPath& path)
{
    // Lets through only a delete of a row that m_data still holds; the index is used unchecked
    // below.
    if (style != platform::TableViewCellEditingStyle::Delete || path.row < 0 || path.row >= m_data.size())
        return;
    // The store goes first. If it refuses, the list and the table both keep the row and the status
    // bar says why.
    if (!m_store.deleteEntryFromTableTrackerWithIdAndEntryRow(m_data[path.row].trackerId, m_databaseRow)) {
        SharedStatusBarMessage::show(uiText("TrackerEntryNotDeleted", "The entry could not be deleted. Please try again."));
        return;
    }
    // Taken out of m_data before the table is told, because the table's row count has to match the
    // data when the row is animated away.
    m_data.removeAt(path.row);
    table->deleteRowsAtIndexPaths({path}, platform::TableViewRowAnimation::Fade);
    // A deleted mistake must not stay the weight that calorie estimates use.
    if (m_databaseRow == MeasurementColumn::Weight)
        m_store.getLastWeightFromTableTracker();
    // The deleted entry may have been one of the two newest, so the header text is worked out
    // again.
    calculateDifference();
    // Posted last, when the store, the last weight and the list agree. This list's own observer
    // answers it too and closes a graph in a popover, which would still show the deleted entry.
    platform::NotificationCenter::defaultCenter().post(MeasurementTexts::kTrackerNewDataEntered);
}

void WeightTrackerViewController::tableViewDidSelectRowAtIndexPath(platform::TableView* table, const IndexPath& path)
{
    table->deselectRowAtIndexPath(path, true);
    loadGraph(path.row);
}

void WeightTrackerViewController::loadGraph(int row)
{
    // The list counts from the newest entry and the graph from the oldest. With 10 entries, row 0
    // becomes point 9 and row 9 becomes point 0.
    m_graph = ZVGraphController::presentGraph(makeGraph(int(m_data.size()) - 1 - row), this);
}

WeightTrackerGraphViewController* WeightTrackerViewController::makeGraph(int index) const
{
    // The graph gets its own copy of the entries, so later changes to the list do not reach it.
    // When a rotation finds the list empty the index is -1, but buildGraph() returns before using
    // it.
    auto* graph = new WeightTrackerGraphViewController;
    graph->setLogDataa(m_data);
    graph->setIndex(index);
    graph->setTitle(title());
    graph->setUnit2(MeasurementTexts::unitText(m_databaseRow));
    return graph;
}

bool WeightTrackerViewController::showsNothingOver() const
{
    if (!isViewLoaded() || !isOnScreen())
        return false;
    // A missing main window counts as covered, so no graph opens without one.
    platform::Window* window = platform::Window::main();
    return window && window->presentedControllers().isEmpty();
}

void WeightTrackerViewController::didRotate()
{
    // A position that is neither landscape nor portrait, such as lying flat, matches no branch and
    // leaves the screen as it is.
    const platform::DeviceOrientation orientation = platform::Device::current().orientation();
    if (platform::orientation::isLandscape(orientation)) {
        // Only while the list itself is what the user sees: not under a pushed screen, a sheet or a graph.
        if (!showsNothingOver() || !navigationController())
            return;
        platform::Analytics::logEvent(QStringLiteral("Rotated Tracker Details View"));
        // The newest entry's callout.
        m_graph = ZVGraphController::presentGraph(makeGraph(int(m_data.size()) - 1), navigationController());
    } else if (platform::orientation::isPortrait(orientation)) {
        // Turning back to portrait closes a full-screen graph, whether a rotation or a tap on a
        // row opened it. One in a popover is left alone.
        if (m_graph && !m_graph->popover())
            m_graph->close();
    }
}

void WeightTrackerViewController::startEeditingTable()
{
    setEditing(true, true);
    navigationItem()->setRightBarButtonItem(m_doneButton, true);
    navigationItem()->setLeftBarButtonItem(m_addButton, true);
}

void WeightTrackerViewController::stopEeditingTable()
{
    setEditing(false, true);
    navigationItem()->setRightBarButtonItem(m_editButton, true);
    // On a phone a null item clears the left side again, undoing what startEeditingTable() put
    // there; a tablet keeps Add.
    navigationItem()->setLeftBarButtonItem(isPhone() ? nullptr : m_addButton, true);
}

void WeightTrackerViewController::addNewEntry()
{
    // Only the column is passed on, so the sheet opens without a title and without the calorie
    // notice. Editing ends right away, and the list is back in its normal state when the new entry
    // arrives.
    presentViewController(WeightTrackerAddEntryViewController::formSheet(m_databaseRow), true);
    stopEeditingTable();
}
