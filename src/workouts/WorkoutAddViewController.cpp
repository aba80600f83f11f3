/*
 * Builds the workout form in code and stores what it holds as a new or changed workout.
 * viewDidLoad() reads the known names and the stored description, and fixes by the name handed
 * over whether saving inserts or updates. While the user types, checkIfWorkoutExists() keeps
 * m_isApproved current, and saveWorkout() relies on that flag before the database gives its own
 * verdict on the name. Signals go out after a successful write and before close(). Keyboard
 * notifications only change the bottom margin of the layout.
 */
#include "workouts/WorkoutAddViewController.h"

#include "core/widgets/AppLook.h"
#include "core/widgets/CustomTextField.h"
#include "core/widgets/PatternBackground.h"
#include "core/widgets/SharedStatusBarMessage.h"
#include "core/widgets/ZVScale.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/presentation/Keyboard.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

using platform::ConsoleLog;
using platform::uiText;

namespace {

constexpr int kMargin = 15;
constexpr int kNameHeight = 40;
constexpr int kDescriptionHeight = 200;
// The description can shrink to this height when the keyboard takes part of the form; its upper
// limit is kDescriptionHeight times the scale factor.
constexpr int kDescriptionMinimumHeight = 60;

} // namespace

WorkoutAddViewController::WorkoutAddViewController(QObject* owner)
    : platform::ViewController(owner)
{
}

// The delegate methods compare the field's text with this value and put it back, so both uses must
// come from this one function to match whatever the language.
QString WorkoutAddViewController::descriptionPlaceholder()
{
    return uiText("DescriptionPlaceholder", "Add description here...");
}

CustomTextField* WorkoutAddViewController::workoutNameTextfield()
{
    view();
    return m_nameField;
}

platform::TextView* WorkoutAddViewController::descriptionTextView()
{
    view();
    return m_descriptionView;
}

platform::InterfaceOrientationMask WorkoutAddViewController::supportedInterfaceOrientations() const
{
    return platform::Device::current().isPad() ? platform::orientation::landscape()
                                               : platform::InterfaceOrientationMask(platform::InterfaceOrientationFlag::Portrait);
}

void WorkoutAddViewController::viewDidLoad()
{
    platform::Analytics::logEvent(QStringLiteral("Selected View: Workout Add"));
    PatternBackground::apply(view());
    SharedStatusBarMessage::registerStyle();

    // Cancel only where there is nothing to go back to.
    platform::NavigationController* navigation = navigationController();
    if (!navigation || navigation->rootViewController() == this) {
        auto* cancel = new platform::BarButtonItem(platform::SystemItem::Cancel, this);
        connect(cancel, &platform::BarButtonItem::triggered, this, [this] { cancelWorkout(); });
        navigationItem()->setLeftBarButtonItem(cancel);
    }
    auto* save = new platform::BarButtonItem(platform::SystemItem::Save, this);
    connect(save, &platform::BarButtonItem::triggered, this, [this] { saveWorkout(); });
    navigationItem()->setRightBarButtonItem(save);

    m_layout = new QVBoxLayout(view());
    m_layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_layout->setSpacing(10);
    m_nameField = new CustomTextField(view());
    m_nameField->setPlaceholderText(uiText("WNplaceholder", "enter workout name"));
    m_nameField->setAccessibleName(uiText("WNplaceholder", "enter workout name"));
    m_nameField->setFont(AppLook::helveticaNeue(17));
    m_nameField->setTextColor(AppLook::darkGrayText());
    m_nameField->setFixedHeight(kNameHeight);
    m_nameField->setDelegate(this);
    m_nameField->setText(m_workoutName);
    // Connected after the name is filled in, so that setText() cannot start the check while
    // m_allWorkoutNamesArray is still empty.
    connect(m_nameField, &platform::TextField::editingChanged, this, [this] { checkIfWorkoutExists(); });
    m_layout->addWidget(m_nameField);

    m_descriptionView = new platform::TextView(view());
    m_descriptionView->setAccessibleName(uiText("WorkoutDescription", "Workout description"));
    m_descriptionView->setFont(AppLook::helveticaNeue(15));
    m_descriptionView->setTextColor(AppLook::darkGrayText());
    platform::LayerStyle layer;
    layer.backgroundColor = AppLook::cellBackground();
    layer.borderWidth = 0.5;
    layer.borderColor = AppLook::lightGray();
    layer.cornerRadius = 4;
    layer.clipsToBounds = true;
    m_descriptionView->setLayerStyle(layer);
    m_descriptionView->setMinimumHeight(kDescriptionMinimumHeight);
    m_descriptionView->setMaximumHeight(int(kDescriptionHeight * ZVScale::factor()));
    m_descriptionView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_descriptionView->setDelegate(this);
    m_layout->addWidget(m_descriptionView);
    m_layout->addStretch(1);

    // The names of every workout, and the description of the one edited. The description that
    // cannot be read is left as stored unless the user writes a new one.
    m_allWorkoutNamesArray = m_data.getAllWorkoutNamesFromTableWorkout().value_or(QStringList());
    QString description;
    if (!m_workoutName.isEmpty()) {
        const std::optional<QString> stored = m_data.getWorkoutDescriptionFromTableWorkout(m_workoutName);
        // An empty stored description counts as read; only a missing value means that it could not
        // be had. saveWorkout() needs the difference, because the field shows the placeholder in
        // both cases.
        m_descriptionRead = stored.has_value();
        description = stored.value_or(QString());
    }
    m_descriptionView->setText(description.isEmpty() ? descriptionPlaceholder() : description);

    // Taken once from the name handed over. Later typing does not touch it, so an edit stays an
    // edit even if the user clears the field and types another name.
    m_workoutNameEmpty = m_nameField->text().isEmpty();
    // An edited workout may keep its name, so it starts approved. A new one is approved by the
    // first change of the field that finds no equal name.
    if (!m_workoutNameEmpty)
        m_isApproved = true;
    ConsoleLog::log(m_workoutNameEmpty ? QStringLiteral("setWorkoutNameEmpty ist YES")
                                       : QStringLiteral("setWorkoutNameEmpty ist NO"));

    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, platform::Keyboard::willShowNotification(), [this](const platform::Notification& n) {
        keyboardWillShow(n.userInfo.value(platform::Keyboard::frameEndKey()).toRect());
    });
    center.addObserver(this, platform::Keyboard::willHideNotification(),
                       [this](const platform::Notification&) { keyboardWillHide(); });
    view()->installEventFilter(this);
}

bool WorkoutAddViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::MouseButtonPress)
        backgroundTouched();
    // The press is not swallowed here: the base class decides whether it goes on to the view.
    return ViewController::eventFilter(watched, event);
}

void WorkoutAddViewController::backgroundTouched()
{
    if (m_descriptionView)
        m_descriptionView->resignFirstResponder();
    if (m_nameField)
        m_nameField->resignFirstResponder();
}

// The description keeps its text above the keyboard: the form's bottom margin grows by the part
// of the form the keyboard covers, and the field gives up height for it.
void WorkoutAddViewController::keyboardWillShow(const QRect& keyboardFrame)
{
    platform::Window* window = platform::Window::main();
    // Without a layout, a window or a visible form there is nothing to measure against, and a
    // hidden form must not move for another screen's keyboard.
    if (!m_layout || !window || !view()->isVisible())
        return;
    const QRect form(view()->mapTo(window->view(), QPoint(0, 0)), view()->size());
    // QRect::bottom() is top + height - 1, hence the + 1. A form at top 64 with height 600 has
    // bottom() 663; a keyboard whose top is 500 covers 663 + 1 - 500 = 164, and the margin becomes
    // 15 + 164 = 179. A keyboard starting below the form gives a negative difference, which max()
    // turns into 0.
    const int covered = std::max(0, form.bottom() + 1 - keyboardFrame.top());
    m_layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin + covered);
}

void WorkoutAddViewController::keyboardWillHide()
{
    if (m_layout)
        m_layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
}

bool WorkoutAddViewController::textFieldShouldReturn(platform::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

void WorkoutAddViewController::textViewDidBeginEditing(platform::TextView* textView)
{
    if (textView->text() == descriptionPlaceholder())
        textView->setText(QString());
    ConsoleLog::log(QStringLiteral("textViewDidBeginEditing"));
}

void WorkoutAddViewController::textViewDidEndEditing(platform::TextView* textView)
{
    if (textView->text().isEmpty())
        textView->setText(descriptionPlaceholder());
    else
        platform::Analytics::logEvent(QStringLiteral("Selected View: Workout -> Workout Description Changed"));
    ConsoleLog::log(QStringLiteral("textViewDidEndEditing"));
}

// Only saveWorkout() uses this mark, to tell an untouched field from text the user wrote when the
// stored description could not be read.
void WorkoutAddViewController::textViewDidChange(platform::TextView*) { m_descriptionChanged = true; }

void WorkoutAddViewController::checkIfWorkoutExists()
{
    view();
    const QString name = m_nameField->text();
    // Counts the other workouts with exactly this name, upper and lower case being different. With
    // "Legs" and "Arms" stored and "Legs" being edited, typing "Arms" gives 1 and is refused,
    // while "Legs" gives 0 because the workout's own name is skipped.
    int foundCount = 0;
    for (const QString& existing : std::as_const(m_allWorkoutNamesArray)) {
        if (existing == name && (m_workoutNameEmpty || existing != m_workoutName))
            ++foundCount;
    }
    ConsoleLog::log(QStringLiteral("foundCount ist %1").arg(foundCount));
    m_isApproved = foundCount == 0;
}

bool WorkoutAddViewController::saveWorkout()
{
    view();
    const QString name = m_nameField->text();
    if (name.isEmpty()) {
        SharedStatusBarMessage::show(uiText("WNempty", "Please enter workout name"));
        return false;
    }
    const QString exists = uiText("WorkoutExists", "Workout with this name already exists. Please choose another name.");
    if (!m_isApproved) {
        SharedStatusBarMessage::show(exists);
        return false;
    }
    const QString description = m_descriptionView->text();
    using Result = WorkoutListData::SaveResult;
    Result result;
    if (m_workoutNameEmpty) {
        result = m_data.insertRecordIntoTableWorkoutWithNameAndDescription(name, description);
    } else {
        // The write gets no description when the stored one could not be read and the field was
        // not changed; otherwise what the field shows would replace text that is still in the
        // database.
        const bool keepStored = !m_descriptionRead && !m_descriptionChanged;
        result = m_data.updateTableWorkoutwithNameAndDescription(m_workoutName, name,
                                                                 keepStored ? std::nullopt : std::optional(description));
    }
    switch (result) {
    case Result::NameTaken:
        // Another screen gave a workout this name since the form opened.
        m_allWorkoutNamesArray << name;
        // The name now counts as known, so the next check refuses it too, and Save stays blocked
        // until the name field changes.
        m_isApproved = false;
        SharedStatusBarMessage::show(exists);
        return false;
    case Result::WorkoutMissing:
        // Deleted elsewhere since the form opened: trying again would not help.
        SharedStatusBarMessage::show(uiText("WorkoutNoLongerExists", "This workout no longer exists."));
        return false;
    case Result::Failed:
        SharedStatusBarMessage::show(uiText("WorkoutNotSaved", "The workout could not be saved. Please try again."));
        return false;
    case Result::Saved:
        break;
    }
    if (m_workoutNameEmpty) {
        m_workoutNameArray << name;
        SharedStatusBarMessage::show(uiText("WorkoutSaved", "Workout saved"));
        platform::Analytics::logEvent(QStringLiteral("Selected View: Workout -> New Workout Created"));
        emit workoutCreated(name);
    } else {
        SharedStatusBarMessage::show(uiText("WNupdated", "Workout name updated"));
        platform::Analytics::logEvent(QStringLiteral("Selected View: Workout -> Workout Edited"));
        // Also sent when only the description changed; both names are then equal.
        emit workoutRenamed(m_workoutName, name);
    }
    close();
    return true;
}

// Undoes the form the way it was opened: a pushed form is popped, while the root of a navigation
// controller, or a form without one, is dismissed.
void WorkoutAddViewController::close()
{
    platform::NavigationController* navigation = navigationController();
    if (navigation && navigation->rootViewController() != this) {
        navigation->popViewController(true);
        return;
    }
    dismissViewController(true);
}

// Needs no pop, because viewDidLoad() puts up the Cancel button only for a form that was not
// pushed.
void WorkoutAddViewController::cancelWorkout() { dismissViewController(true); }
