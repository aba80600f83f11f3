#pragma once

#include "workouts/WorkoutListData.h"

#include "platform/ui/containers/ViewController.h"
#include "platform/ui/controls/TextFieldDelegate.h"
#include "platform/ui/controls/TextViewDelegate.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class CustomTextField;
class QVBoxLayout;

namespace platform {
class TextView;
}

// The form that creates a workout (opened without a name) or gives an existing one a new name and
// description (opened with setWorkoutName). Names identify workouts, their rows and their logged
// sets, so a name that another workout carries is refused. Save closes the form only once the
// workout is stored; a refusal or a failure keeps it open with what the user typed.
class WorkoutAddViewController : public platform::ViewController,
                                 public platform::TextFieldDelegate,
                                 public platform::TextViewDelegate
{
    Q_OBJECT
public:
    explicit WorkoutAddViewController(QObject* owner = nullptr);

    // Set before the form is shown: the workout to edit, or (new workout) the list's names.
    void setWorkoutName(const QString& name) { m_workoutName = name; }
    QString workoutName() const { return m_workoutName; }
    void setWorkoutNameArray(const QStringList& names) { m_workoutNameArray = names; }
    // The names handed over, with the new workout's name appended once it was stored.
    QStringList workoutNameArray() const { return m_workoutNameArray; }
    QStringList allWorkoutNamesArray() const { return m_allWorkoutNamesArray; }
    bool workoutNameEmpty() const { return m_workoutNameEmpty; }
    bool isApproved() const { return m_isApproved; }

    // The description field's placeholder, which is real text in the field ("Add description here...").
    static QString descriptionPlaceholder();

    // The user's actions. saveWorkout: true when the workout was stored (the form then closes).
    bool saveWorkout();
    void cancelWorkout();
    void backgroundTouched();
    // Sent at every change of the name field: whether its name may be saved.
    void checkIfWorkoutExists();

    CustomTextField* workoutNameTextfield();
    platform::TextView* descriptionTextView();

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

    // Name field.
    bool textFieldShouldReturn(platform::TextField* field) override;
    // Description field.
    void textViewDidBeginEditing(platform::TextView* view) override;
    void textViewDidEndEditing(platform::TextView* view) override;
    void textViewDidChange(platform::TextView* view) override;

signals:
    // A new workout was stored under this name.
    void workoutCreated(const QString& name);
    // The edited workout and its rows and logged sets now carry newName.
    void workoutRenamed(const QString& oldName, const QString& newName);

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyboardWillShow(const QRect& keyboardFrame);
    void keyboardWillHide();
    void close();

    WorkoutListData m_data {WorkoutListData::Owner::WorkoutAddViewController};
    QString m_workoutName;
    QStringList m_workoutNameArray;
    QStringList m_allWorkoutNamesArray;
    bool m_workoutNameEmpty = true;
    bool m_isApproved = false;
    // An edit form whose description could not be read keeps the stored one unless the user
    // writes a new one.
    bool m_descriptionRead = false;
    bool m_descriptionChanged = false;
    CustomTextField* m_nameField = nullptr;
    platform::TextView* m_descriptionView = nullptr;
    // Gone before the fields when the view is torn down with the keyboard up (its hiding is
    // posted from inside that teardown).
    QPointer<QVBoxLayout> m_layout;
};
