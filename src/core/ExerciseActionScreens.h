#pragma once

#include "core/db/ExerciseRecord.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace platform {
class BarButtonItem;
class NavigationController;
class PopoverController;
class ViewController;
} // namespace platform

// The screens of other subsystems that the exercise detail opens: set logging for its one
// exercise and the workouts list as a picker. Those subsystems open the catalogue's screens in
// turn, so the catalogue reaches theirs through this interface, which the application delegate
// implements; current() is none while no delegate exists.
class ExerciseActionScreens
{
public:
    // Set logging for one exercise, outside a workout's rows.
    struct SingleExerciseLog
    {
        std::optional<QString> workoutName; // none: the set-logging screen's own default
        QString exerciseName;
        QString muscleGroup;
        QString exerciseId;
        QDateTime dateForDB; // a LocalWallClockDate
    };

    ExerciseActionScreens(const ExerciseActionScreens&) = delete;
    ExerciseActionScreens& operator=(const ExerciseActionScreens&) = delete;

    static ExerciseActionScreens* current();

    // Pushed on the opener's stack on a phone (none returned); on a tablet in a popover from the
    // bar button item, which is returned (it belongs to the opener and goes once closed).
    virtual platform::PopoverController* showSetLogging(const SingleExerciseLog& log, platform::ViewController* opener,
                                                        platform::BarButtonItem* anchor) = 0;
    // The workouts list as a single-choice picker that appends the exercise, pushed on the stack.
    virtual void pushWorkoutPicker(const ExerciseRecord& exercise, platform::NavigationController* stack) = 0;

protected:
    ExerciseActionScreens();
    virtual ~ExerciseActionScreens();
};
