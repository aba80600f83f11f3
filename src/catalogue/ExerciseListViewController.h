#pragma once

#include "platform/ui/TableViewController.h"

// The exercises of one muscle group ("All": every exercise); on a tablet the detail of the
// Exercises split view. For now the group and workout it is given over an empty plain table; the
// catalogue's list takes its place.
class ExerciseListViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    explicit ExerciseListViewController(QObject* owner = nullptr);

    QString workoutName() const { return m_workoutName; }
    void setWorkoutName(const QString& name) { m_workoutName = name; }
    QString muscleGroup() const { return m_muscleGroup; }
    void setMuscleGroup(const QString& group) { m_muscleGroup = group; }

private:
    QString m_workoutName;
    QString m_muscleGroup;
};
