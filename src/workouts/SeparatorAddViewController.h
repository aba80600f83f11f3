#pragma once

#include "workouts/WorkoutRowsData.h"

#include "platform/ui/containers/ViewController.h"
#include "platform/ui/controls/TextFieldDelegate.h"

class CustomTextField;
class QLabel;

// The small sheet in which the user types the title of a header row of a workout: a new header
// appended after every row of the workout, or a new title for an existing one. Save writes it and
// posts "DismissPopOver" before the sheet closes; when the write fails the sheet stays open with
// a message and posts nothing. Cancel and the Return key write nothing.
class SeparatorAddViewController : public platform::ViewController, public platform::TextFieldDelegate
{
    Q_OBJECT
public:
    explicit SeparatorAddViewController(QObject* owner = nullptr);

    // Put up over the presenter as a 300 x 110 form sheet; the sheet is the presenter's.
    static SeparatorAddViewController* present(platform::ViewController* presenter, const QString& workoutName);
    static SeparatorAddViewController* presentForRenaming(platform::ViewController* presenter,
                                                          const QString& workoutName, qint64 separatorID,
                                                          const QString& separatorString);

    // What the opener sets before the sheet loads.
    QString workoutName() const { return m_workoutName; }
    void setWorkoutName(const QString& name) { m_workoutName = name; }
    // Renaming the separator separatorID (true) or adding a new one (false).
    bool editingSeparator() const { return m_editing; }
    void setEditingSeparator(bool editing) { m_editing = editing; }
    qint64 separatorID() const { return m_separatorID; }
    void setSeparatorID(qint64 id) { m_separatorID = id; }
    QString separatorString() const { return m_separatorString; }
    void setSeparatorString(const QString& title) { m_separatorString = title; }

    CustomTextField* separatorNameTextfield();
    QLabel* titleLabel();

    // The user's Save and Cancel. Save is true when the title was written (the sheet then closes).
    bool saveSeparator();
    void cancelSeparator();

    bool textFieldShouldReturn(platform::TextField* field) override;

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }

    static constexpr QSize kSheetSize {300, 110};

protected:
    void viewDidLoad() override;

private:
    WorkoutRowsData m_data {WorkoutRowsData::Owner::SeparatorAddViewController};
    QString m_workoutName;
    bool m_editing = false;
    qint64 m_separatorID = 0;
    QString m_separatorString;
    CustomTextField* m_field = nullptr;
    QLabel* m_title = nullptr;
    bool m_saved = false; // a second Save while the sheet goes writes nothing more
};
