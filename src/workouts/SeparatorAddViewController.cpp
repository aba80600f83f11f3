/*
 * Shows a small sheet with one text field that either adds a named separator to a workout or
 * renames an existing one. The two static presenters fill in the workout name and the mode before
 * showing the sheet, and a rename also carries the separator's ID and current text. Building the
 * view copies that text into the field, and saving reads the field back and picks insert or update
 * by the mode. A successful save announces itself and closes the sheet; cancelling just closes it.
 */
#include "workouts/SeparatorAddViewController.h"

#include "workouts/WorkoutScreens.h"

#include "core/widgets/AppLook.h"
#include "core/widgets/CustomTextField.h"
#include "core/widgets/PatternBackground.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLabel>

using namespace platform;

SeparatorAddViewController::SeparatorAddViewController(QObject* owner)
    : ViewController(owner)
{
    // The save callback drops the returned bool, so a failed save reaches the user only through
    // the status message.
    WorkoutScreens::addCancelAndSave(this, [this] { cancelSeparator(); }, [this] { saveSeparator(); });
}

SeparatorAddViewController* SeparatorAddViewController::present(ViewController* presenter, const QString& workoutName)
{
    auto* sheet = new SeparatorAddViewController;
    sheet->setWorkoutName(workoutName);
    sheet->setEditingSeparator(false);
    WorkoutScreens::presentSheet(presenter, sheet, kSheetSize);
    return sheet;
}

SeparatorAddViewController* SeparatorAddViewController::presentForRenaming(ViewController* presenter,
                                                                           const QString& workoutName,
                                                                           qint64 separatorID,
                                                                           const QString& separatorString)
{
    auto* sheet = new SeparatorAddViewController;
    sheet->setWorkoutName(workoutName);
    sheet->setEditingSeparator(true);
    sheet->setSeparatorID(separatorID);
    // Set before presenting, since viewDidLoad copies this text into the field when it builds it.
    sheet->setSeparatorString(separatorString);
    WorkoutScreens::presentSheet(presenter, sheet, kSheetSize);
    return sheet;
}

void SeparatorAddViewController::viewDidLoad()
{
    Analytics::logEvent(QStringLiteral("Selected View: Workout Separator"));
    PatternBackground::apply(view());

    m_title = new QLabel(uiText("HeaderName", "Header"), view());
    m_title->setFont(AppLook::helveticaNeueLight(13));
    QPalette grey = m_title->palette();
    grey.setColor(QPalette::WindowText, AppLook::darkGrayText());
    m_title->setPalette(grey);
    m_title->setGeometry(15, 6, 270, 16);

    m_field = new CustomTextField(view());
    // The label above ends at y = 6 + 16 = 22, so the field at 24 leaves a gap of 2.
    m_field->setGeometry(15, 24, 270, 36);
    m_field->setFont(AppLook::helveticaNeue(18));
    m_field->setPlaceholderText(uiText("AddHeaderPH", "enter header name"));
    m_field->setAccessibleName(uiText("HeaderName", "Header"));
    m_field->setText(m_separatorString);
    m_field->setDelegate(this);
}

CustomTextField* SeparatorAddViewController::separatorNameTextfield()
{
    // Asking for the view first gets viewDidLoad run, which creates the field.
    view();
    return m_field;
}

QLabel* SeparatorAddViewController::titleLabel()
{
    view();
    return m_title;
}

bool SeparatorAddViewController::saveSeparator()
{
    view();
    // After one successful save, further calls return false, so a repeated tap cannot insert a
    // second separator.
    if (m_saved)
        return false;
    Analytics::logEvent(QStringLiteral("Selected View: Workout Separator Saved"));
    // The title is stored as typed: no trimming, an empty one included.
    const QString title = m_field->text();
    // A rename finds its row by workout name and ID; an insert needs only the name and title.
    const bool saved = m_editing ? m_data.updateSeparatorAndID(m_workoutName, title, m_separatorID)
                                 : m_data.insertSeparatorInWorkout(m_workoutName, title);
    if (!saved) {
        WorkoutScreens::showStatusMessage(uiText("HeaderNotSaved", "The header could not be saved. Please try again."));
        return false;
    }
    // Set only on success, so a failed save leaves the sheet open for another try.
    m_saved = true;
    NotificationCenter::defaultCenter().post(QStringLiteral("DismissPopOver"));
    dismissViewController(true);
    return true;
}

void SeparatorAddViewController::cancelSeparator() { dismissViewController(true); }

// Return only gives up the field's focus; it does not save.
bool SeparatorAddViewController::textFieldShouldReturn(TextField* field)
{
    field->resignFirstResponder();
    return false;
}

InterfaceOrientationMask SeparatorAddViewController::supportedInterfaceOrientations() const
{
    return WorkoutScreens::orientations();
}
