/*
 * Shows a small form for the targets of one exercise entry and writes both texts through m_data.
 * present() fills the strings and the key first, because viewDidLoad() copies them into the fields
 * just once; save() then reads the fields, not the strings. A successful save sets m_saved, closes
 * the sheet and posts the notification on which the workout list reads its rows again. A failed
 * write changes no state here, so the user can press Save again.
 */
#include "workouts/TargetSetsRepsViewController.h"

#include "core/db/WorkoutEntryRow.h"
#include "workouts/WorkoutScreens.h"

#include "core/widgets/AppLook.h"
#include "core/widgets/CustomTextField.h"
#include "core/widgets/PatternBackground.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QLabel>

using namespace platform;

namespace {

QLabel* makeLabel(QWidget* parent, const QFont& font, const QRect& frame)
{
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppLook::darkGrayText());
    label->setPalette(palette);
    label->setGeometry(frame);
    return label;
}

// The placeholder doubles as the accessible name, so the field is still named once typed text has
// replaced the placeholder.
CustomTextField* makeField(QWidget* parent, const QString& placeholder, const QString& text, const QRect& frame)
{
    auto* field = new CustomTextField(parent);
    field->setFont(AppLook::helveticaNeue(18));
    field->setAlignment(Qt::AlignCenter);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    field->setText(text);
    field->setGeometry(frame);
    return field;
}

} // namespace

TargetSetsRepsViewController::TargetSetsRepsViewController(QObject* owner)
    : ViewController(owner)
{
    WorkoutScreens::addCancelAndSave(this, [this] { cancel(); }, [this] { save(); });
}

TargetSetsRepsViewController* TargetSetsRepsViewController::present(ViewController* presenter,
                                                                    const WorkoutEntryRow& entry)
{
    const auto key = entry.key();
    // key() may hold no value, and the write in save() needs one to address the entry. A null
    // return means that nothing was presented.
    if (!entry.isEntry() || !key)
        return nullptr;
    auto* sheet = new TargetSetsRepsViewController;
    sheet->setExerciseNameString(entry.name);
    sheet->setExerciseMusclegroupString(entry.muscleGroup);
    sheet->setSetsString(entry.targetSets);
    sheet->setRepsString(entry.targetReps);
    sheet->setExerciseID(*key);
    WorkoutScreens::presentSheet(presenter, sheet, kSheetSize);
    return sheet;
}

void TargetSetsRepsViewController::viewDidLoad()
{
    PatternBackground::apply(view());
    // Only the exact text "Cardio" switches the two fields to distance and minutes. Just the
    // placeholders differ; both cases are saved through the same call.
    const bool cardio = m_exerciseMusclegroupString == QLatin1String("Cardio");
    QString setsPlaceholder = uiText("Set", "Set");
    QString repsPlaceholder = uiText("Reps", "reps.");
    if (cardio) {
        const QString unit = UserDefaults::standard().stringForKey(QStringLiteral("UnitDistance"));
        setsPlaceholder = Bundle::main().localizedString(unit, unit, QStringLiteral("UI"));
        repsPlaceholder = uiText("Min", "Min.");
    }

    // Two lines for the name: catalogue names run to forty letters, the user's own longer.
    m_exerciseName = makeLabel(view(), AppLook::helveticaNeue(18), QRect(15, 6, 270, 46));
    m_exerciseName->setText(m_exerciseNameString);
    m_hint = makeLabel(view(), AppLook::helveticaNeueLight(14), QRect(15, 54, 270, 40));
    m_hint->setText(uiText("TargetTitle", "Add your target sets and reps for selected exercise"));

    // The row spans the 300 wide sheet with equal margins: 15 + 120 = 135 starts the "x", 135 + 30
    // = 165 starts the second field, which ends at 285.
    m_sets = makeField(view(), setsPlaceholder, m_setsString, QRect(15, 104, 120, 40));
    auto* times = makeLabel(view(), AppLook::helveticaNeueLight(18), QRect(135, 104, 30, 40));
    times->setText(QStringLiteral("x"));
    m_reps = makeField(view(), repsPlaceholder, m_repsString, QRect(165, 104, 120, 40));
}

CustomTextField* TargetSetsRepsViewController::sets()
{
    // Asking for the view makes sure viewDidLoad() has run; before that m_sets is null. The other
    // three accessors do the same.
    view();
    return m_sets;
}

CustomTextField* TargetSetsRepsViewController::reps()
{
    view();
    return m_reps;
}

QLabel* TargetSetsRepsViewController::exerciseName()
{
    view();
    return m_exerciseName;
}

QLabel* TargetSetsRepsViewController::hint()
{
    view();
    return m_hint;
}

bool TargetSetsRepsViewController::save()
{
    view();
    if (m_saved)
        return false;
    // The texts are stored as typed: no trimming, no unit, empty fields as empty targets.
    if (!m_data.setSetsRepsinTableWorkoutForExercise_withSetsAndRepsWithID(m_sets->text(), m_reps->text(),
                                                                         m_exerciseID)) {
        WorkoutScreens::showStatusMessage(uiText("TargetsNotSaved", "The targets could not be saved. Please try again."));
        return false;
    }
    // Set only after a successful write: setting it earlier would block the retry that the message
    // above asks for.
    m_saved = true;
    dismissViewController(true, [] { NotificationCenter::defaultCenter().post(QStringLiteral("DismissPopOver")); });
    return true;
}

void TargetSetsRepsViewController::cancel() { dismissViewController(true); }

InterfaceOrientationMask TargetSetsRepsViewController::supportedInterfaceOrientations() const
{
    return WorkoutScreens::orientations();
}
