/*
 * Collects one measurement value and its date on a small sheet and stores them on Save. The column
 * has to be set before the view loads, because viewDidLoad() takes the unit and the remembered
 * wheel rows from it. The date is kept twice: the true moment goes to the health store, its
 * wall-clock form to the tracker and the date field. The value lives only in the wheels;
 * valueText() joins their selected rows for both the value field and save().
 */
#include "body/WeightTrackerAddEntryViewController.h"

#include "body/MeasurementTexts.h"
#include "core/db/LocalWallClock.h"
#include "core/db/LocaleDecimal.h"
#include "core/startup/BodyTrackerStartup.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/CustomTextField.h"
#include "core/widgets/PatternBackground.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HealthStore.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/DatePicker.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/presentation/FormSheetController.h"

#include <QLabel>
#include <QVBoxLayout>

using platform::ConsoleLog;
using platform::uiText;

namespace {

constexpr int kPickerWidth = 320;
constexpr int kPickerHeight = 216;

} // namespace

WeightTrackerAddEntryViewController::WeightTrackerAddEntryViewController(QObject* owner)
    : platform::ViewController(owner)
{
    // Both buttons go through the public methods, so a tap and a direct call take the same path.
    // The result of save() is not needed here, since a refusal already shows on the sheet.
    auto* cancelItem = new platform::BarButtonItem(platform::SystemItem::Cancel, this);
    connect(cancelItem, &platform::BarButtonItem::triggered, this, [this] { cancel(); });
    auto* saveItem = new platform::BarButtonItem(platform::SystemItem::Save, this);
    connect(saveItem, &platform::BarButtonItem::triggered, this, [this] { save(); });
    navigationItem()->setLeftBarButtonItem(cancelItem);
    navigationItem()->setRightBarButtonItem(saveItem);
}

platform::FormSheetController* WeightTrackerAddEntryViewController::formSheet(MeasurementColumn column,
                                                                             const QString& title, bool caloriesCheck)
{
    auto* sheet = new WeightTrackerAddEntryViewController;
    sheet->setDatabaseRow(column);
    sheet->setCaloriesCheck(caloriesCheck);
    sheet->setTitle(title);
    auto* navigation = new platform::NavigationController(sheet);
    navigation->navigationBar()->setTintColor(AppLook::accentColor());
    auto* formSheet = new platform::FormSheetController(kSheetSize, navigation);
    formSheet->setShadowRadius(2);
    // A tap beside the sheet does not close it, so a picked value is not lost to a stray touch.
    formSheet->setShouldDismissOnBackgroundViewTap(false);
    formSheet->setShouldCenterVertically(true);
    formSheet->setMovementWhenKeyboardAppears(platform::FormSheetKeyboardMovement::CenterVertically);
    formSheet->setBlurRadius(5);
    // An alpha of 178 out of 255 is about 70 % black, which leaves the screen behind dimly
    // visible.
    formSheet->setBackgroundColor(QColor(0, 0, 0, 178));
    return formSheet;
}

QString WeightTrackerAddEntryViewController::rememberedRowKey(MeasurementColumn column, int component)
{
    // The column name keeps the measurements apart and the digit names the wheel, 0 for the whole
    // number and 1 for the decimal. Rows already in the keychain are found only as long as this
    // form stays the same.
    return measurementColumnName(column) + QString::number(component);
}

platform::InterfaceOrientationMask WeightTrackerAddEntryViewController::supportedInterfaceOrientations() const
{
    // The same orientations as the list that opens the sheet, so presenting it asks for no turn of
    // the screen.
    return platform::Device::current().isPad()
        ? platform::orientation::landscape()
        : platform::InterfaceOrientationMask(platform::InterfaceOrientationFlag::Portrait);
}

void WeightTrackerAddEntryViewController::viewDidLoad()
{
    PatternBackground::apply(view());
    const QDateTime now = platform::Clock::current().now();
    // The date label is formatted in GMT, so it needs the wall-clock form and not the raw moment.
    // At 23:30 in a zone five hours behind GMT, the raw moment would already show as the next day.
    m_dateForHealthKit = now;
    m_weightTrackerDate = LocalWallClock::fromMoment(now);

    // Row number and value are the same on both wheels: row 72 is "72" here, and row 5 of the
    // second wheel is ".5" or ",5". The zero check in save() relies on this when it compares rows
    // instead of numbers.
    for (int i = 0; i < kWholeRows; ++i)
        m_weightArray << QString::number(i);
    const QString separator = platform::CurrentLocale::decimalSeparator();
    for (int i = 0; i < kDecimalRows; ++i)
        m_weightArray2 << separator + QString::number(i);
    // Read once for the life of the sheet and used for the value field and the health log.
    // saveHealthSample() reads the weight setting itself to choose its unit.
    m_unit = MeasurementTexts::unitText(m_databaseRow);

    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(20, 8, 20, 4);
    layout->setSpacing(6);
    const auto makeField = [this, layout](const QString& name) {
        auto* field = new CustomTextField(view());
        field->setAccessibleName(name);
        field->setAlignment(Qt::AlignCenter);
        field->setFont(AppLook::helveticaNeue(17));
        field->setTextColor(AppLook::darkGrayText());
        field->setMinimumHeight(30);
        layout->addWidget(field);
        return field;
    };
    m_dateButton = makeField(uiText("EntryDate", "Date of the entry"));
    m_weightButton = makeField(uiText("EntryValue", "Value of the entry"));
    m_refusal = new QLabel(view());
    m_refusal->setAlignment(Qt::AlignCenter);
    m_refusal->setWordWrap(true);
    m_refusal->setFont(AppLook::helveticaNeue(12));
    QPalette red = m_refusal->palette();
    red.setColor(QPalette::WindowText, QColor(204, 0, 0));
    m_refusal->setPalette(red);
    layout->addWidget(m_refusal);
    layout->addStretch(1);

    m_datePicker = new platform::DatePicker;
    m_datePicker->resize(kPickerWidth, kPickerHeight);
    PatternBackground::apply(m_datePicker);
    m_datePicker->setDatePickerMode(platform::DatePickerMode::Date);
    m_datePicker->setDate(now);
    m_datePicker->setAccessibleName(uiText("EntryDate", "Date of the entry"));
    // Connected after the first setDate(), so setting the starting date does not run
    // changeDateInDateButton().
    connect(m_datePicker, &platform::DatePicker::valueChanged, this, [this] { changeDateInDateButton(); });
    m_dateButton->setInputView(m_datePicker);

    m_weightPicker = new platform::PickerView;
    m_weightPicker->resize(kPickerWidth, kPickerHeight);
    PatternBackground::apply(m_weightPicker);
    m_weightPicker->setDataSource(this);
    m_weightPicker->setDelegate(this);
    m_weightPicker->setAccessibleName(uiText("EntryValue", "Value of the entry"));
    m_weightPicker->setAccessibleNameForComponent(0, uiText("EntryWholeNumber", "Whole number"));
    m_weightPicker->setAccessibleNameForComponent(1, uiText("EntryDecimal", "Decimal"));
    // The wheels need their rows before one can be selected. So the arrays are filled and the data
    // source and delegate set first, then the rows are loaded, and the remembered ones are
    // selected last.
    m_weightPicker->reloadAllComponents();
    m_weightPicker->selectRow(rememberedRow(0), 0, true);
    m_weightPicker->selectRow(rememberedRow(1), 1, true);
    m_weightButton->setInputView(m_weightPicker);

    // These come last because they read what was set up above: the tracker date, the unit and the
    // selected wheel rows.
    showDate();
    showValue();
}

void WeightTrackerAddEntryViewController::viewDidAppear(bool)
{
    if (!platform::HealthStore::isHealthDataAvailable()) {
        ConsoleLog::log(QStringLiteral("Helathkit not supported for iOS 7"));
        return;
    }
    // The same set is passed twice, since both writing and reading are asked for. The answer is
    // ignored: save() stores the entry in the tracker whether or not access is granted.
    const QSet<platform::HealthType> types {platform::HealthType::BodyMass, platform::HealthType::BodyFatPercentage};
    platform::HealthStore().requestAuthorization(types, types, [](bool, const std::optional<platform::ServiceError>&) {});
}

int WeightTrackerAddEntryViewController::rememberedRow(int component) const
{
    const std::optional<QString> stored = platform::Keychain::string(rememberedRowKey(m_databaseRow, component));
    // Starts as false so that a missing entry fails the same test as an unreadable one. A stored
    // "500" is the last row accepted for the whole number and "9" the last for the decimal; "501"
    // or "10" falls back to 0.
    bool ok = false;
    const int row = stored ? stored->toInt(&ok) : 0;
    const int rows = component == 0 ? kWholeRows : kDecimalRows;
    // A missing, unreadable or out-of-range row counts as row 0.
    return ok && row >= 0 && row < rows ? row : 0;
}

void WeightTrackerAddEntryViewController::rememberRows()
{
    // save() calls this only after the entry is stored, so a refused or cancelled pick is not
    // offered next time. A failed keychain write is just logged, because it costs no more than the
    // preset of the next sheet.
    for (int component : {0, 1}) {
        const QString key = rememberedRowKey(m_databaseRow, component);
        if (!platform::Keychain::setString(key, QString::number(m_weightPicker->selectedRowInComponent(component))))
            ConsoleLog::log(QStringLiteral("The wheel row %1 could not be remembered.").arg(key));
    }
}

QString WeightTrackerAddEntryViewController::valueText() const
{
    // A negative row, as from a wheel with no selection, counts as row 0. Rows 72 and 5 give
    // "72.5", or "72,5" where the region uses a comma, and this same text is handed to the store.
    return m_weightArray.value(std::max(0, m_weightPicker->selectedRowInComponent(0)))
        + m_weightArray2.value(std::max(0, m_weightPicker->selectedRowInComponent(1)));
}

void WeightTrackerAddEntryViewController::showValue()
{
    m_weightButton->setText(QStringLiteral("%1 %2").arg(valueText(), m_unit));
}

void WeightTrackerAddEntryViewController::showDate()
{
    m_dateButton->setText(MeasurementTexts::weekdayAndMediumDate(m_weightTrackerDate));
}

// The label exists only once the view has loaded; until then the answer is an empty text. refuse()
// has no such check and relies on save() loading the view first.
QString WeightTrackerAddEntryViewController::refusal() const { return m_refusal ? m_refusal->text() : QString(); }

void WeightTrackerAddEntryViewController::refuse(const QString& message) { m_refusal->setText(message); }

int WeightTrackerAddEntryViewController::pickerViewNumberOfRowsInComponent(platform::PickerView*, int component)
{
    // These counts have to match the lengths of the two arrays that viewDidLoad() fills, since the
    // titles are looked up there by row.
    return component == 0 ? kWholeRows : kDecimalRows;
}

QString WeightTrackerAddEntryViewController::pickerViewTitleForRowForComponent(platform::PickerView*, int row,
                                                                               int component)
{
    // QStringList::value() gives an empty text for a row outside the list instead of failing.
    return component == 0 ? m_weightArray.value(row) : m_weightArray2.value(row);
}

QWidget* WeightTrackerAddEntryViewController::pickerViewViewForRowForComponentReusingView(platform::PickerView* picker,
                                                                                          int row, int component,
                                                                                          QWidget* reusing)
{
    // Size, font and colour are set only on a new label. Alignment and text are set on a reused
    // one too, as they depend on the wheel and the row.
    auto* label = qobject_cast<QLabel*>(reusing);
    if (!label) {
        label = new QLabel;
        label->resize(kWheelWidth, 44); // the whole wheel, so that the two halves meet
        label->setFont(AppLook::helveticaNeue(24));
        label->setAttribute(Qt::WA_TranslucentBackground);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    // Right against left, so that the two wheels read as one number.
    label->setAlignment((component == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    label->setText(pickerViewTitleForRowForComponent(picker, row, component));
    return label;
}

void WeightTrackerAddEntryViewController::pickerViewDidSelectRowInComponent(platform::PickerView*, int, int)
{
    // The row and wheel reported are not needed: the text is rebuilt from both wheels, so a turn
    // of either one refreshes the whole number.
    showValue();
}

void WeightTrackerAddEntryViewController::changeDateInDateButton()
{
    // Both dates have to change together, or the tracker and the health store would hold different
    // days for one entry. The tracker date is derived from the moment, so the moment is set first.
    m_dateForHealthKit = m_datePicker->date();
    m_weightTrackerDate = LocalWallClock::fromMoment(m_dateForHealthKit);
    showDate();
}

bool WeightTrackerAddEntryViewController::save()
{
    // Loads the view if that has not happened yet, because the wheels and the refusal label used
    // below are created in viewDidLoad().
    view();
    // A body weight of 0 is no weight: calorie estimates would take it for one.
    if (m_databaseRow == MeasurementColumn::Weight && m_weightPicker->selectedRowInComponent(0) <= 0
        && m_weightPicker->selectedRowInComponent(1) <= 0) {
        // Reached only when both wheels stand on row 0, so a weight of 0.1 passes. The other
        // columns accept 0.
        refuse(uiText("WeightZeroRefused", "Please pick a weight above 0."));
        return false;
    }
    const QString value = valueText();
    // Everything after the insert depends on it. When it fails, no rows are remembered, no
    // notification is posted, no health sample is written and the sheet stays open for another
    // try.
    if (!m_store.insertEntryIntoTrackerWithDateWithDataForRow(LocalWallClock::dateText(m_weightTrackerDate), value,
                                                              m_databaseRow)) {
        refuse(uiText("TrackerEntryNotSaved", "The entry could not be saved. Please try again."));
        return false;
    }
    rememberRows();
    // The newest stored weight, not the one just picked: a back-dated entry is not the current weight.
    if (m_databaseRow == MeasurementColumn::Weight)
        m_store.getLastWeightFromTableTracker();
    // Posted only after the entry and the last weight are up to date, because the list reads the
    // table again inside its handler and has to find the new row there.
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(MeasurementTexts::kTrackerNewDataEntered);
    // The entry is already stored at this point, so a health sample that is skipped or fails does
    // not undo it or keep the sheet open.
    saveHealthSample(value);
    dismissViewController(true);
    // Sent only when the opener asked for it, and after the dismissal has been started, so its
    // observers do not act while the sheet is still fully in place.
    if (m_caloriesCheck)
        center.post(BodyTrackerStartup::kCaloriesWeightEntered);
    return true;
}

void WeightTrackerAddEntryViewController::saveHealthSample(const QString& value)
{
    if (!platform::HealthStore::isHealthDataAvailable())
        return;
    // The wheel text carries the region's separator and has to become a number again. A text that
    // does not parse gives no sample.
    const std::optional<double> number = LocaleDecimal::parse(value);
    if (!number)
        return;
    platform::HealthSample sample;
    if (m_databaseRow == MeasurementColumn::Weight) {
        // The picked number is passed on unconverted, together with the unit the setting names.
        // Only the exact texts "Lb" and "Kg" are recognised; everything else counts as stone.
        const QString unit = platform::UserDefaults::standard().stringForKey(QStringLiteral("UnitWeight"));
        const platform::HealthUnit healthUnit = unit == QLatin1String("Lb") ? platform::HealthUnit::Pound
            : unit == QLatin1String("Kg")                                  ? platform::HealthUnit::Kilogram
                                                                           : platform::HealthUnit::Stone;
        // Start and end are the same moment, since a weighing has no duration.
        sample = platform::HealthSample::quantitySample(platform::HealthType::BodyMass,
                                                        platform::HealthQuantity(*number, healthUnit), m_dateForHealthKit,
                                                        m_dateForHealthKit, {{platform::kHealthMetadataTimeZone, "GMT"}});
    } else if (m_databaseRow == MeasurementColumn::BodyFat) {
        // The health store takes a percentage as a fraction of 1, so 18.5 is sent as 0.185.
        sample = platform::HealthSample::quantitySample(platform::HealthType::BodyFatPercentage,
                                                        platform::HealthQuantity(*number / 100, platform::HealthUnit::Percent),
                                                        m_dateForHealthKit, m_dateForHealthKit);
    } else {
        // The other measurements have no health sample and stay in the tracker alone.
        return;
    }
    // Built beforehand and captured by value, because the answer can arrive after the sheet is
    // gone.
    const QString described = QStringLiteral("%1 %2").arg(value, m_unit);
    platform::HealthStore().saveSample(sample, [described](bool success, const std::optional<platform::ServiceError>& error) {
        if (success)
            ConsoleLog::log(QStringLiteral("HealthKit: insert data into healthkit with weight sample %1").arg(described));
        else
            ConsoleLog::log(QStringLiteral("HealthKit: An error occured saving the weight sample %1. In your app, try to "
                                           "handle this gracefully. The error was: %2.")
                                .arg(described, error ? error->description : QStringLiteral("unknown")));
    });
}

void WeightTrackerAddEntryViewController::cancel() { dismissViewController(true); }
