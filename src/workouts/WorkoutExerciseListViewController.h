#pragma once

#include "platform/ui/TableViewController.h"

// The rows of one workout; on a tablet the detail of the Workouts split view, empty until a
// workout is chosen. For now an empty plain table; the workout builder's rows screen takes its place.
class WorkoutExerciseListViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    explicit WorkoutExerciseListViewController(
        platform::TableViewStyle style = platform::TableViewStyle::Plain, QObject* owner = nullptr);
};
