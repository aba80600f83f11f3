/*
 * Shows fourteen body measurements as a grouped table of five sections and routes a tap on a row
 * either to a text alert or to that measurement's list. One flat index ties the table together: it
 * picks the column, the picture and the cached value, so those lists must keep the same order.
 * Values come from the tracker store into a cached string list, and the table is reloaded after
 * each re-read. Typed entries go to the store and are announced by a notification, which this
 * screen also observes. Health samples arrive through an asynchronous chain that starts at each
 * appearance and returns to the main thread before it touches the screen or the store.
 */
#include "body/BodyViewController.h"

#include "body/MeasurementCell.h"
#include "body/MeasurementTexts.h"
#include "body/WeightTrackerViewController.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/SharedStatusBarMessage.h"

#include "core/db/LocalWallClock.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewCellLabel.h"

using platform::IndexPath;
using platform::uiText;

// Both the comma and the point are accepted, so a decimal height can be typed with either
// separator. The text field filter only tests membership, so the order of the characters has no
// meaning.
const QString BodyViewController::kHeightCharacters = QStringLiteral(",.0123456789");

namespace {

// Side of the square, in the units of QSize, that a row's picture must fit into; smaller pictures
// keep their own size.
constexpr int kImageBox = 30;

// One table row's fixed data. The position in kRows is the flat index, which also selects the
// value in m_dataArray, so a moved or inserted row must be matched in firstOfSection, the section
// row counts and the store's column order.
struct RowLook
{
    MeasurementColumn column;
    const char* image;
};

// Sections 0 to 4, row by row, in the order of allMeasurementColumns().
constexpr RowLook kRows[] = {
    {MeasurementColumn::Lbm, "769-male"},
    {MeasurementColumn::Height, "884-ruler"},
    {MeasurementColumn::BodyFat, "bodyfat"},
    {MeasurementColumn::Weight, "scale"},
    {MeasurementColumn::Neck, "tracker_neck"},
    {MeasurementColumn::Chest, "chest_icon"},
    {MeasurementColumn::Waist, "tracker_waist"},
    {MeasurementColumn::Hips, "tracker_hips"},
    {MeasurementColumn::BicepsLeft, "tracker_biseps_left"},
    {MeasurementColumn::BicepsRight, "tracker_biceps_right"},
    {MeasurementColumn::TighsLeft, "tracker_thighs_left"},
    {MeasurementColumn::TighsRight, "tracker_thighs_right"},
    {MeasurementColumn::CalvesLeft, "tracker_calves_left"},
    {MeasurementColumn::CalvesRight, "tracker_calves_right"},
};

// Turns a section and row into a position in kRows by adding the row to the section's first index:
// section 3, row 1 gives 10 + 1 = 11, the right thigh. Both the section and the result are
// clamped, so an out-of-range path still yields a valid index from 0 to 13.
int flatIndex(const IndexPath& path)
{
    // Running totals of the section sizes 4, 4, 2, 2 and 2. They must change together with
    // tableViewNumberOfRowsInSection, or rows would show another measurement's value.
    static const int firstOfSection[] = {0, 4, 8, 10, 12};
    const int section = std::clamp(int(path.section), 0, 4);
    return std::clamp(firstOfSection[section] + int(path.row), 0, 13);
}

// The row's own label: sides under their section, every other measurement by its name.
QString rowLabel(MeasurementColumn column)
{
    switch (column) {
    case MeasurementColumn::Lbm: return uiText("ProfileName", "Name");
    case MeasurementColumn::Height: return uiText("Height", "Height");
    case MeasurementColumn::BodyFat: return uiText("BodyFat", "Body Fat");
    case MeasurementColumn::Weight: return uiText("Weight", "Weight");
    case MeasurementColumn::Neck: return uiText("Neck", "Neck");
    case MeasurementColumn::Chest: return uiText("Chest", "Chest");
    case MeasurementColumn::Waist: return uiText("Waist", "Waist");
    case MeasurementColumn::Hips: return uiText("Hips", "Hips");
    case MeasurementColumn::BicepsLeft:
    case MeasurementColumn::TighsLeft:
    case MeasurementColumn::CalvesLeft: return uiText("Left", "Left");
    case MeasurementColumn::BicepsRight:
    case MeasurementColumn::TighsRight:
    case MeasurementColumn::CalvesRight: return uiText("Right", "Right");
    }
    return {};
}

// Gives the body part of a left or right column, and an empty string for a column without sides.
// listTitle relies on that empty result to tell the two kinds apart.
QString sideSection(MeasurementColumn column)
{
    switch (column) {
    case MeasurementColumn::BicepsLeft:
    case MeasurementColumn::BicepsRight: return uiText("Biceps", "Biceps");
    case MeasurementColumn::TighsLeft:
    case MeasurementColumn::TighsRight: return uiText("Thighs", "Thighs");
    case MeasurementColumn::CalvesLeft:
    case MeasurementColumn::CalvesRight: return uiText("Calves", "Calves");
    default: return {};
    }
}

bool isPad() { return platform::Device::current().isPad(); }

} // namespace

// The style argument is ignored: the table is created as Grouped whatever the caller passes.
BodyViewController::BodyViewController(platform::TableViewStyle, QObject* owner)
    : TableViewController(platform::TableViewStyle::Grouped, owner)
{
    setTitle(uiText("BodyStats", "Body Stats"));
    // One placeholder per row, so dataArray() has its full length even before the first read of
    // the store in viewDidLoad.
    for (int i = 0; i < 14; ++i)
        m_dataArray << TrackerStore::kNoEntry;
}

MeasurementColumn BodyViewController::columnAt(const IndexPath& path) { return kRows[flatIndex(path)].column; }

// A row label such as "Left" is ambiguous outside its section, so the title of a sided column is
// prefixed with the section: the left biceps gives "Biceps, Left", while the weight stays
// "Weight".
QString BodyViewController::listTitle(MeasurementColumn column)
{
    const QString section = sideSection(column);
    return section.isEmpty() ? rowLabel(column) : QStringLiteral("%1, %2").arg(section, rowLabel(column));
}

platform::InterfaceOrientationMask BodyViewController::supportedInterfaceOrientations() const
{
    return isPad() ? platform::orientation::landscape()
                   : platform::InterfaceOrientationMask(platform::InterfaceOrientationFlag::Portrait);
}

void BodyViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    platform::TableView* table = tableView();
    table->setBackgroundBrush(AppLook::listBackground());
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    table->setRowHeight(kRowHeight);
    SharedStatusBarMessage::registerStyle();
    getLastDataFromTableTracker();
    table->reloadData();
    // Entries announced anywhere in the program refresh this table, including those that
    // insertEntry stores for the name and the height.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, MeasurementTexts::kTrackerNewDataEntered, [this](const platform::Notification&) {
            getLastDataFromTableTracker();
            tableView()->reloadData();
        });
}

void BodyViewController::viewWillAppear(bool animated)
{
    TableViewController::viewWillAppear(animated);
    // Stored values are shown at once, without waiting for the health store; imported samples
    // cause a further reload when they arrive.
    getLastDataFromTableTracker();
    tableView()->reloadData();
    if (!platform::HealthStore::isHealthDataAvailable())
        return;
    m_healthStore = platform::HealthStore();
    const QSet<platform::HealthType> types {platform::HealthType::BodyMass, platform::HealthType::BodyFatPercentage};
    // The same two types are requested for both sets of the authorization call. The completion
    // hops to the main thread before it looks at the QPointer, because the screen may have been
    // destroyed in the meantime.
    m_healthStore.requestAuthorization(types, types, [self = QPointer(this)](bool success, const std::optional<platform::ServiceError>&) {
        platform::Dispatch::toMain([self, success] {
            if (self)
                self->healthKitAnchoredImport(success);
        });
    });
}

void BodyViewController::healthKitAnchoredImport(bool success)
{
    if (!success)
        return;
    const QString unitWeight = platform::UserDefaults::standard().stringForKey(QStringLiteral("UnitWeight"));
    // The comparison is exact and case-sensitive; any value other than "Lb" or "Kg", a missing
    // setting included, selects stones.
    const platform::HealthUnit unit = unitWeight == QLatin1String("Lb")   ? platform::HealthUnit::Pound
                                      : unitWeight == QLatin1String("Kg") ? platform::HealthUnit::Kilogram
                                                                          : platform::HealthUnit::Stone;
    // The two imports are independent queries, each with its own anchor and its own batch, so one
    // can fail while the other is stored. The factor 100 turns a body-fat fraction into the
    // percentage that is kept: 0.185 becomes "18.5".
    importSamples(platform::HealthType::BodyMass, unit, MeasurementColumn::Weight, 1);
    importSamples(platform::HealthType::BodyFatPercentage, platform::HealthUnit::Percent, MeasurementColumn::BodyFat, 100);
}

void BodyViewController::importSamples(platform::HealthType type, platform::HealthUnit unit, MeasurementColumn column,
                                       double factor)
{
    const QString anchorKey = column == MeasurementColumn::Weight ? QStringLiteral("healthKitAnchorWeight")
                                                                  : QStringLiteral("healthKitAnchorBodyFat");
    // Read before the query and carried through to the store, so that the batch is saved together
    // with the position it was asked from as well as the one it reached.
    const qint64 anchor = TrackerStore::storedAnchor(anchorKey);
    m_healthStore.executeAnchoredQuery(
        type, anchor, 0,
        [=, self = QPointer(this)](const QList<platform::HealthSample>& samples, qint64 newAnchor,
                  const std::optional<platform::ServiceError>& error) {
            // Nothing is handed to the store after an error, so this result does not move the
            // anchor and the next appearance can ask again.
            if (error) {
                platform::ConsoleLog::log(QStringLiteral("Health-store query for %1 failed: %2")
                                              .arg(measurementColumnName(column), error->description));
                return;
            }
            QList<TrackerEntryRow> entries;
            const QString own = platform::HealthStore::applicationSourceIdentifier();
            for (const platform::HealthSample& sample : samples) {
                // What this application wrote is stored already; the anchor passes it all the same.
                if (sample.sourceIdentifier == own)
                    continue;
                // A sample whose quantity cannot be expressed in the requested unit is skipped,
                // and the rest of the batch goes on.
                const std::optional<double> value = sample.quantity.valueIn(unit);
                if (!value)
                    continue;
                entries.append({QString(), LocalWallClock::dateText(LocalWallClock::fromMoment(sample.startDate)),
                                QString::asprintf("%.1f", *value * factor)});
            }
            // The store and the table are used on the main thread only. The lambda works on copies
            // of the batch and the anchors, and the result is dropped, with its anchor unsaved, if
            // the screen is gone by then.
            platform::Dispatch::toMain([=] {
                if (self)
                    self->storeImportedBatch(entries, column, anchorKey, anchor, newAnchor);
            });
        });
}

void BodyViewController::storeImportedBatch(const QList<TrackerEntryRow>& entries, MeasurementColumn column,
                                            const QString& anchorKey, qint64 askedFrom, qint64 newAnchor)
{
    // Called even when there are no entries: a query that returned only this application's own
    // samples still has a new anchor to record. The empty check therefore comes after this call
    // and merely saves a needless reload.
    if (!m_store.importHealthBatch(entries, column, anchorKey, askedFrom, newAnchor)) {
        platform::ConsoleLog::log(QStringLiteral("Health-store samples for %1 not stored").arg(measurementColumnName(column)));
        return;
    }
    if (entries.isEmpty())
        return;
    getLastDataFromTableTracker();
    tableView()->reloadData();
}

void BodyViewController::getLastDataFromTableTracker() { m_dataArray = m_store.getLastDataFromTableTracker(); }

QString BodyViewController::tableViewTitleForHeaderInSection(platform::TableView*, int section)
{
    switch (section) {
    case 0: return uiText("GeneralInformation", "General Information");
    case 1: return QStringLiteral(" ");
    case 2: return uiText("Biceps", "Biceps");
    case 3: return uiText("Thighs", "Thighs");
    case 4: return uiText("Calves", "Calves");
    }
    return {};
}

platform::TableViewCell* BodyViewController::tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                                            const IndexPath& path)
{
    platform::TableViewCell* cell = MeasurementCell::dequeue(table);
    const int index = flatIndex(path);
    const MeasurementColumn column = kRows[index].column;
    // The fallback covers a list shorter than the table, so a row without a value shows the
    // placeholder.
    const QString value = m_dataArray.value(index, TrackerStore::kNoEntry);
    QString detail;
    if (column == MeasurementColumn::Lbm)
        detail = value;
    else if (column == MeasurementColumn::BodyFat)
        detail = value + QStringLiteral("%");
    else
        detail = QStringLiteral("%1 %2").arg(value, MeasurementTexts::unitText(column));
    cell->textLabel()->setText(rowLabel(column));
    cell->detailTextLabel()->setText(detail);
    // Scaled to fit the row's picture box, keeping its aspect: the muscle pictures are larger.
    const QString image = QLatin1String(kRows[index].image);
    // Pictures are only ever shrunk. One of 24 by 30 already fits and is used as it is; one of 60
    // by 40 is scaled to 30 by 20. An unknown or empty size sets an empty pixmap, which also
    // clears a picture left in a reused cell.
    const QSize natural = platform::Image::naturalSize(image);
    const QSize box(kImageBox, kImageBox);
    cell->setImage(natural.isEmpty() ? QPixmap()
                                     : platform::Image::pixmap(image, natural.boundedTo(box) == natural
                                                                   ? natural
                                                                   : natural.scaled(box, Qt::KeepAspectRatio)));
    return cell;
}

// Name and height end in the alert. For the other rows m_data is chosen first, then given its
// column and title, and only then shown, so the list never appears with the settings of an earlier
// selection.
void BodyViewController::tableViewDidSelectRowAtIndexPath(platform::TableView* table, const IndexPath& path)
{
    table->deselectRowAtIndexPath(path, true);
    const MeasurementColumn column = columnAt(path);
    if (column == MeasurementColumn::Lbm || column == MeasurementColumn::Height) {
        presentEntryAlert(column);
        return;
    }
    // Tablet: the split view's detail list; phone: a list of its own, pushed.
    if (isPad()) {
        platform::SplitViewController* split = splitViewController();
        auto* detail = split ? qobject_cast<platform::NavigationController*>(split->detailViewController()) : nullptr;
        if (!detail)
            return;
        // Anything pushed on top of the detail list is removed first; otherwise the re-targeted
        // list would stay hidden beneath it.
        if (detail->viewControllers().size() > 1)
            detail->popToRootViewController(true);
        m_data = qobject_cast<WeightTrackerViewController*>(detail->rootViewController());
    } else {
        m_data = new WeightTrackerViewController(platform::TableViewStyle::Plain, this);
    }
    // On a tablet the cast gives null when the detail's root is some other controller, and the tap
    // then has no further effect.
    if (!m_data)
        return;
    m_data->setDatabaseRow(column);
    m_data->setTitle(listTitle(column));
    showTrackerDetails();
}

// Expects m_data to be set and configured already. On a tablet the list is on screen, so it only
// needs new rows; on a phone it is pushed.
void BodyViewController::showTrackerDetails()
{
    if (isPad()) {
        m_data->reloadTable();
        return;
    }
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(m_data, true);
}

void BodyViewController::presentEntryAlert(MeasurementColumn column)
{
    const bool height = column == MeasurementColumn::Height;
    auto* alert = new platform::AlertController(height ? uiText("Height", "Height") : uiText("ProfileName", "Name"),
                                                QString(), platform::AlertControllerStyle::Alert);
    alert->addTextField([this, height](platform::TextField* field) {
        field->setAccessibleName(height ? uiText("Height", "Height") : uiText("ProfileName", "Name"));
        if (height) {
            field->setKeyboardType(platform::KeyboardType::DecimalPad);
            // Only the height field gets the delegate, so the character filter never restricts a
            // name.
            field->setDelegate(this);
        }
    });
    alert->addAction(uiText("Cancel", "Cancel"), platform::AlertActionStyle::Cancel);
    // The action holds a guarded pointer because it reads the text field later, when the user taps
    // OK; the alert must still exist for the text to be read.
    QPointer<platform::AlertController> guard(alert);
    alert->addAction(uiText("Ok", "OK"), platform::AlertActionStyle::Default, [this, guard, column](platform::AlertAction*) {
        const QString text = guard && !guard->textFields().isEmpty() ? guard->textFields().first()->text() : QString();
        if (column == MeasurementColumn::Height)
            enterHeight(text);
        else
            enterName(text);
    });
    presentViewController(alert, true);
}

void BodyViewController::enterName(const QString& text) { insertEntry(MeasurementColumn::Lbm, text); }

void BodyViewController::enterHeight(const QString& text) { insertEntry(MeasurementColumn::Height, text); }

// Stores the text as typed, under the current time. A failed insert shows a message and posts
// nothing, so observers do not reload for an entry that was not saved; a successful one reaches
// this table through the notification observer.
void BodyViewController::insertEntry(MeasurementColumn column, const QString& text)
{
    const QString now = MeasurementTexts::utcDateText(platform::Clock::current().now());
    if (!m_store.insertEntryIntoTrackerWithDateWithDataForRow(now, text, column)) {
        SharedStatusBarMessage::show(uiText("TrackerEntryNotSaved", "The entry could not be saved. Please try again."));
        return;
    }
    platform::NotificationCenter::defaultCenter().post(MeasurementTexts::kTrackerNewDataEntered);
}

// Looks at the inserted characters alone, not at the resulting text. Pasted text is refused as a
// whole if one character is not allowed, as in "180 cm", and a deletion passes because its
// replacement is empty.
bool BodyViewController::textFieldShouldChangeCharactersInRange(platform::TextField*, int, int,
                                                                const QString& replacement)
{
    for (const QChar c : replacement) {
        if (!kHeightCharacters.contains(c))
            return false;
    }
    return true;
}
