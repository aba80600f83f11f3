#pragma once

#include "workouts/WorkoutRowsData.h"

#include "platform/ui/containers/ViewController.h"

class CustomTextField;
class QLabel;
struct WorkoutEntryRow;

// The small sheet in which the user sets the target sets and repetitions of one exercise entry of
// a workout (a distance and minutes for "Cardio"). Save writes the texts as typed, closes the
// sheet and posts "DismissPopOver" once it has gone; when the write fails the sheet stays open
// with a message and posts nothing. Cancel writes nothing.
class TargetSetsRepsViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit TargetSetsRepsViewController(QObject* owner = nullptr);

    // Put up over the presenter as a 300 x 244 form sheet for the entry; none for a row that is
    // no entry or has no key.
    static TargetSetsRepsViewController* present(platform::ViewController* presenter, const WorkoutEntryRow& entry);

    // What the opener sets before the sheet loads. exerciseID is the entry's workout_id.
    qint64 exerciseID() const { return m_exerciseID; }
    void setExerciseID(qint64 id) { m_exerciseID = id; }
    QString exerciseNameString() const { return m_exerciseNameString; }
    void setExerciseNameString(const QString& name) { m_exerciseNameString = name; }
    QString exerciseMusclegroupString() const { return m_exerciseMusclegroupString; }
    void setExerciseMusclegroupString(const QString& group) { m_exerciseMusclegroupString = group; }
    QString setsString() const { return m_setsString; }
    void setSetsString(const QString& sets) { m_setsString = sets; }
    QString repsString() const { return m_repsString; }
    void setRepsString(const QString& reps) { m_repsString = reps; }

    CustomTextField* sets();
    CustomTextField* reps();
    QLabel* exerciseName();
    QLabel* hint();

    // The user's Save and Cancel. Save is true when the targets were written (the sheet then closes).
    bool save();
    void cancel();

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }

    static constexpr QSize kSheetSize {300, 244};

protected:
    void viewDidLoad() override;

private:
    WorkoutRowsData m_data {WorkoutRowsData::Owner::TargetSetsRepsViewController};
    qint64 m_exerciseID = 0;
    QString m_exerciseNameString;
    QString m_exerciseMusclegroupString;
    QString m_setsString;
    QString m_repsString;
    CustomTextField* m_sets = nullptr;
    CustomTextField* m_reps = nullptr;
    QLabel* m_exerciseName = nullptr;
    QLabel* m_hint = nullptr;
    bool m_saved = false; // a second Save while the sheet goes writes nothing more
};
