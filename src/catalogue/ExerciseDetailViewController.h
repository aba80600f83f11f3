#pragma once

#include "platform/ui/containers/ViewController.h"

#include <QString>

// The detail of one exercise (the application delegate's exerciseNameForDB). For now its title
// on the list background with the workout it was opened from; the catalogue's detail screen
// takes its place.
class ExerciseDetailViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit ExerciseDetailViewController(QObject* owner = nullptr);

    QString workoutName() const { return m_workoutName; }
    void setWorkoutName(const QString& name) { m_workoutName = name; }

    // Opened from set logging's name tap: Done instead of the action button.
    bool addLogClick() const { return m_addLogClick; }
    void setAddLogClick(bool on) { m_addLogClick = on; }

protected:
    void viewDidLoad() override;

private:
    QString m_workoutName;
    bool m_addLogClick = false;
};
