/*
 * Shows a small form sheet that edits one stored set. The set's texts are copied into the sheet
 * before it is presented, and viewDidLoad fills the fields from them once. Typing changes the
 * number and note fields, while the hour, minute and second wheels rewrite the duration field.
 * Save reads the fields back, checks them, works out the calories from the duration and updates
 * the row with the set's id. The sheet closes when the row was updated or is gone, and stays open
 * after a refused or failed save. Cancel closes it without writing.
 */
#include "logging/ExerciseEditLogViewController.h"

#include "core/widgets/AppLook.h"
#include "core/widgets/CustomTextField.h"
#include "core/widgets/PatternBackground.h"
#include "core/widgets/SharedStatusBarMessage.h"
#include "core/widgets/ZVScale.h"
#include "logging/SetCalorieEstimate.h"
#include "logging/SetDuration.h"
#include "logging/SetEntryFields.h"
#include "logging/SetLogEntry.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/presentation/FormSheetController.h"

#include <QEvent>

using namespace platform;

namespace {

// Left inset of the number inside its wheel. The unit label starts at x 50, so the digits have 38
// points before they run into it.
constexpr int kRowLabelX = 12;

// The stored unit is both the lookup key and the fallback, so a unit without a translation shows
// as it is stored.
QString unitWord(const QString& defaultsKey)
{
    const QString unit = UserDefaults::standard().stringForKey(defaultsKey);
    return Bundle::main().localizedString(unit, unit, QStringLiteral("UI"));
}

} // namespace

ExerciseEditLogViewController::ExerciseEditLogViewController(QObject* owner)
    : ViewController(owner)
{
    auto* cancel = new BarButtonItem(SystemItem::Cancel, this);
    connect(cancel, &BarButtonItem::triggered, this, &ExerciseEditLogViewController::cancelLogEdit);
    auto* save = new BarButtonItem(SystemItem::Save, this);
    connect(save, &BarButtonItem::triggered, this, [this] { saveLogEdit(); });
    navigationItem()->setLeftBarButtonItem(cancel);
    navigationItem()->setRightBarButtonItem(save);
}

ExerciseEditLogViewController::~ExerciseEditLogViewController()
{
    // The fields and the picker live in the view, which may outlive this part of the sheet.
    for (CustomTextField* field : {m_weight.get(), m_reps.get(), m_time.get(), m_notes.get()})
        if (field)
            field->setDelegate(nullptr);
    if (m_picker) {
        m_picker->removeEventFilter(this);
        m_picker->setDataSource(nullptr);
        m_picker->setDelegate(nullptr);
    }
}

// Returns null, and shows nothing, without a presenter or for a set that is not stored yet: saving
// needs the id of an existing row.
ExerciseEditLogViewController* ExerciseEditLogViewController::present(ViewController* presenter, const SetLogEntry& set)
{
    if (!presenter || !set.isStored())
        return nullptr;
    auto* sheet = new ExerciseEditLogViewController;
    // All texts must be handed over before the sheet is presented, because viewDidLoad copies them
    // into the fields only once.
    sheet->setLogID(set.logId);
    sheet->setWeightString(set.weight);
    sheet->setRepsString(set.reps);
    sheet->setNotesString(set.notes);
    sheet->setMusclegroup(set.muscleGroup);
    sheet->setTimeString(set.duration);
    auto* navigation = new NavigationController(sheet);
    navigation->navigationBar()->setTintColor(AppLook::accentColor());
    // The form sheet's defaults are the small editors' settings: from the top, shadow radius 2,
    // black at 0.7 without blur, no closing by a tap beside it, centred, above the keyboard.
    auto* formSheet = new FormSheetController(kSheetSize, navigation);
    formSheet->setBlurRadius(5);
    presenter->presentViewController(formSheet, true);
    return sheet;
}

// All four fields get the sheet as their delegate, so the delegate methods below compare pointers
// to tell them apart.
CustomTextField* ExerciseEditLogViewController::makeField(const QRect& frame, const QString& text)
{
    auto* field = new CustomTextField(view());
    field->setFont(AppLook::helveticaNeue(18));
    field->setAlignment(Qt::AlignCenter);
    field->setGeometry(frame);
    field->setText(text);
    field->setDelegate(this);
    return field;
}

Label* ExerciseEditLogViewController::makeLabel(const QRect& frame, const QString& text)
{
    auto* label = new Label(text, view());
    label->setFont(AppLook::helveticaNeueLight(14));
    label->setTextColor(AppLook::darkGrayText());
    label->setTextAlignment(Qt::AlignCenter);
    label->setGeometry(frame);
    return label;
}

// The order matters: the duration field is filled first, the starting wheel positions are parsed
// from its text, and buildPicker then attaches the wheels to that field.
void ExerciseEditLogViewController::viewDidLoad()
{
    PatternBackground::apply(view());
    // A cardio set uses the same two values as any other: its distance is held as the weight and
    // its minutes as the repetitions. Only labels, placeholders and accessible names differ, so
    // saving needs no separate path.
    const bool cardio = m_musclegroup == QLatin1String("Cardio");

    // Three number columns over the note, in the 151 points under the bar.
    m_weightLabel = makeLabel(QRect(15, 6, 80, 18), cardio ? uiText("Distance", "Distance") : uiText("Weight", "Weight"));
    m_repsLabel = makeLabel(QRect(110, 6, 80, 18), cardio ? uiText("Time", "Time") : uiText("Reps", "Reps."));
    m_timeLabel = makeLabel(QRect(205, 6, 80, 18), uiText("Time", "Time"));
    m_weight = makeField(QRect(15, 26, 80, 37), m_weightString);
    m_reps = makeField(QRect(110, 26, 80, 37), m_repsString);
    // A set without a duration shows kNoDuration. Saving reads the field, so that text is also
    // what gets stored if the wheels are left alone.
    m_time = makeField(QRect(205, 26, 80, 37), m_timeString.isEmpty() ? SetLogEntry::kNoDuration : m_timeString);
    m_time->setFont(AppLook::helveticaNeue(15));
    m_notesLabel = makeLabel(QRect(15, 70, 270, 18), uiText("Notes", "Notes"));
    m_notes = makeField(QRect(15, 90, 270, 37), m_notesString);
    m_notes->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    for (CustomTextField* number : {m_weight.get(), m_reps.get()}) {
        number->setKeyboardType(KeyboardType::DecimalPad);
        // A tap empties the number, so the user types a whole new value instead of editing the old
        // one. A field left empty reaches the check in saveLogEdit as empty text.
        number->setClearsOnBeginEditing(true);
    }
    m_weight->setPlaceholderText(cardio ? unitWord(QStringLiteral("UnitDistance")) : unitWord(QStringLiteral("UnitWeight")));
    m_reps->setPlaceholderText(cardio ? uiText("Min", "Min.") : uiText("Reps", "reps."));
    m_notes->setPlaceholderText(uiText("AddNotesPlaceholder", "your notes..."));
    m_weight->setAccessibleName(cardio ? uiText("AccessibilityDistance", "Distance")
                                       : uiText("AccessibilityWeight", "Weight"));
    m_reps->setAccessibleName(cardio ? uiText("AccessibilityTime", "Time")
                                     : uiText("AccessibilityRepetitions", "Repetitions"));
    m_time->setAccessibleName(uiText("AccessibilitySetDuration", "Set duration"));
    m_notes->setAccessibleName(uiText("AccessibilityNotes", "Notes"));

    // A stored text the wheels cannot hold stays as it is until a wheel is turned.
    m_start = LogEditDuration::parse(m_time->text()).value_or(LogEditDuration {});
    // m_start keeps the opening duration and m_current follows the wheels. They must begin equal,
    // since turning a wheel replaces one part only: from 0 h 1 min 30 s, moving the seconds to 45
    // has to give 0 h 1 min 45 s.
    m_current = m_start;
    buildPicker();
}

void ExerciseEditLogViewController::buildPicker()
{
    auto* picker = new PickerView;
    picker->resize(qRound(kPickerWidth * ZVScale::factor()), kPickerHeight);
    PatternBackground::apply(picker);
    picker->setAccessibleName(uiText("AccessibilitySetDuration", "Set duration"));
    picker->setAccessibleNameForComponent(0, uiText("AccessibilityHours", "Hours"));
    picker->setAccessibleNameForComponent(1, uiText("AccessibilityMinutes", "Minutes"));
    picker->setAccessibleNameForComponent(2, uiText("AccessibilitySeconds", "Seconds"));
    for (const QString& text : {uiText("HoursShort", "H"), uiText("Min", "Min."), uiText("SecondsShort", "Sec")}) {
        auto* unit = new Label(text, picker);
        unit->setFont(AppLook::helveticaNeue(20));
        // The labels lie on top of the wheels, so they must let touches through or a drag that
        // starts on one would not turn the wheel.
        unit->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_unitLabels << unit;
    }
    // Both are set before the reload, which needs them for the row counts and row views.
    picker->setDataSource(this);
    picker->setDelegate(this);
    picker->reloadAllComponents();
    // The keyboard gives the picker the screen's width: the labels follow it.
    picker->installEventFilter(this);
    // Must come before placeUnitLabels, which does nothing while m_picker is null. The event
    // filter also compares against it.
    m_picker = picker;
    placeUnitLabels();
    m_time->setInputView(picker); // the field owns it
}

void ExerciseEditLogViewController::placeUnitLabels()
{
    if (!m_picker)
        return;
    // At x 50 of each third, centred on the wheels' selection line, over the wheels.
    const int w = m_picker->width();
    const int y = m_picker->height() / 2 - 15;
    for (int i = 0; i < m_unitLabels.size(); ++i)
        if (Label* unit = m_unitLabels[i]) {
            // For a picker 320 wide and 216 high the three labels start at x 50, 156 and 263, with
            // y 93. Multiplying before dividing keeps the rounding loss below one point, where i *
            // (w / 3) would add it up.
            unit->setGeometry(i * w / LogEditDuration::kComponents + 50, y, 75, 30);
            unit->raise();
        }
}

// Watches only and swallows nothing: the event goes on to the base class. A resize event arrives
// after the size has changed, so the new width is already there to place the labels by.
bool ExerciseEditLogViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the picker also sends events while it is taken down (then no longer a PickerView).
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && qobject_cast<PickerView*>(watched)
        && watched == m_picker.data())
        placeUnitLabels();
    return ViewController::eventFilter(watched, event);
}

CustomTextField* ExerciseEditLogViewController::weightTextField()
{
    // view() loads the view on first use, which runs viewDidLoad and creates the controls. Without
    // it the pointer would still be null before the sheet is shown. The accessors below rely on
    // the same call.
    view();
    return m_weight;
}
CustomTextField* ExerciseEditLogViewController::repsTextField()
{
    view();
    return m_reps;
}
CustomTextField* ExerciseEditLogViewController::timeTextField()
{
    view();
    return m_time;
}
CustomTextField* ExerciseEditLogViewController::notesTextField()
{
    view();
    return m_notes;
}
Label* ExerciseEditLogViewController::weightLabel()
{
    view();
    return m_weightLabel;
}
Label* ExerciseEditLogViewController::repsLabel()
{
    view();
    return m_repsLabel;
}
Label* ExerciseEditLogViewController::timeLabel()
{
    view();
    return m_timeLabel;
}
Label* ExerciseEditLogViewController::notesLabel()
{
    view();
    return m_notesLabel;
}
PickerView* ExerciseEditLogViewController::timePickerView()
{
    view();
    return m_picker;
}

// --- The wheels ---

int ExerciseEditLogViewController::numberOfComponentsInPickerView(PickerView*) { return LogEditDuration::kComponents; }

int ExerciseEditLogViewController::pickerViewNumberOfRowsInComponent(PickerView*, int component)
{
    return LogEditDuration::rowsInComponent(component);
}

// An equal share of the picker's current width, the same division placeUnitLabels uses, so each
// unit label stays inside its own wheel.
int ExerciseEditLogViewController::pickerViewWidthForComponent(PickerView* picker, int)
{
    return picker ? picker->width() / LogEditDuration::kComponents : 0;
}

QString ExerciseEditLogViewController::pickerViewTitleForRowForComponent(PickerView*, int row, int)
{
    return QString::number(row);
}

QWidget* ExerciseEditLogViewController::pickerViewViewForRowForComponentReusingView(PickerView*, int row, int,
                                                                                  QWidget* reusing)
{
    // The row number without a leading zero, left-aligned, ending before the unit label at x 50
    // of the wheel's third (a frame at x 35 would run two digits into it).
    QWidget* holder = reusing;
    auto* label = holder ? holder->findChild<Label*>() : nullptr;
    // Font, inset and size are set once, when a holder is made. A reused holder that has its label
    // only gets a new number.
    if (!label) {
        holder = new QWidget;
        holder->resize(qRound(kPickerWidth * ZVScale::factor()) / LogEditDuration::kComponents, kRowHeight);
        label = new Label(holder);
        label->setFont(AppLook::helveticaNeue(20));
        label->setTextAlignment(Qt::AlignLeft);
        // A view 300 wide gives 300 / 3 - 12 = 88 points for the label. Below 36 the result would
        // be negative, so it is held at 0.
        label->setGeometry(kRowLabelX, 0, std::max(0, view()->width() / LogEditDuration::kComponents - kRowLabelX),
                           kRowHeight);
    }
    label->setText(QString::number(row));
    return holder;
}

void ExerciseEditLogViewController::pickerViewDidSelectRowInComponent(PickerView*, int row, int component)
{
    // Both values index or fill m_current.rows, so anything outside the wheels' ranges is dropped
    // before the write.
    if (component < 0 || component >= LogEditDuration::kComponents || row < 0
        || row >= LogEditDuration::rowsInComponent(component))
        return;
    // Only the turned wheel's part changes, then the whole text is rebuilt: 0 h 1 min 30 s with
    // the minutes moved to 2 becomes 0 h 2 min 30 s. The field's text is what Save reads.
    m_current.rows[component] = row;
    m_time->setText(m_current.text());
}

// --- The fields ---

void ExerciseEditLogViewController::textFieldDidBeginEditing(TextField* field)
{
    if (field != m_time || !m_picker)
        return;
    // Back to the duration the sheet was opened with, not the last one chosen.
    for (int component = 0; component < LogEditDuration::kComponents; ++component)
        m_picker->selectRow(m_start.rows[component], component, true);
}

bool ExerciseEditLogViewController::textFieldShouldChangeCharactersInRange(TextField* field, int, int,
                                                                          const QString& replacement)
{
    // Only weight and repetitions are filtered, and only the inserted piece is looked at, not the
    // text it produces. That is why saveLogEdit checks the complete texts again.
    return (field != m_weight && field != m_reps) || SetEntryFields::acceptsNumberInput(replacement);
}

bool ExerciseEditLogViewController::textFieldShouldReturn(TextField* field)
{
    field->resignFirstResponder();
    return true;
}

// --- Save and Cancel ---

QString ExerciseEditLogViewController::caloriesForDuration(const QString& duration)
{
    // A duration that cannot be read counts as 0 seconds, so it never blocks a save.
    return SetCalorieEstimate::forSeconds(SetDuration::seconds(duration).value_or(0)).storedText;
}

// Returns true only when the row was updated. The Save button ignores the result, as the messages
// and the closing happen in here.
bool ExerciseEditLogViewController::saveLogEdit()
{
    view();
    // The sheet closes with an animation, so Save can be tapped again meanwhile. The flag keeps
    // that tap from writing the set a second time.
    if (m_saved)
        return false;
    const SetEntryFields::Texts texts {m_weight->text(), m_reps->text(), m_notes->text()};
    // A refused input leaves the sheet open with its texts and m_saved unset, so the user can
    // correct them and save again.
    if (const SetEntryFields::Problem problem = SetEntryFields::check(texts); problem != SetEntryFields::Problem::None) {
        SharedStatusBarMessage::show(SetEntryFields::message(problem));
        return false;
    }
    const QString duration = m_time->text();
    switch (m_store.UpdateTableLogWithweightValueRepsValueNotesValueTimerValueCaloriesValue(
        m_logID, texts.weight, texts.reps, texts.notes, duration, caloriesForDuration(duration))) {
    // The flag stays unset here too, so the same input can be tried again.
    case SetLogEditStore::Result::Failed:
        SharedStatusBarMessage::show(uiText("SetEditNotSaved", "The set could not be saved. Please try again."));
        return false;
    // With no row left to update, another try would be pointless and the sheet closes. m_saved
    // here means finished, not stored, and false tells the caller that nothing was written.
    case SetLogEditStore::Result::NoSuchSet:
        SharedStatusBarMessage::show(uiText("SetEditGone", "This set no longer exists."));
        m_saved = true;
        dismissViewController(true);
        return false;
    case SetLogEditStore::Result::Updated:
        break;
    }
    m_saved = true;
    dismissViewController(true);
    return true;
}

// The fields are the only place that holds the edits, so closing the sheet discards them and the
// stored set stays as it was.
void ExerciseEditLogViewController::cancelLogEdit() { dismissViewController(true); }

InterfaceOrientationMask ExerciseEditLogViewController::supportedInterfaceOrientations() const
{
    return Device::current().isPad() ? orientation::landscape() : InterfaceOrientationMask(InterfaceOrientationFlag::Portrait);
}
