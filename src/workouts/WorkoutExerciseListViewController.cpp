#include "workouts/WorkoutExerciseListViewController.h"

WorkoutExerciseListViewController::WorkoutExerciseListViewController(platform::TableViewStyle, QObject* owner)
    : TableViewController(platform::TableViewStyle::Plain, owner)
{
}
