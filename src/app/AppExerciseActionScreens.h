#pragma once

#include "core/ExerciseActionScreens.h"

// The delegate's side of ExerciseActionScreens: the set-logging screen and the workouts picker,
// made and shown as their own subsystems show them. One for a run, owned by the delegate.
class AppExerciseActionScreens : public ExerciseActionScreens
{
public:
    AppExerciseActionScreens() = default;
    ~AppExerciseActionScreens() override = default;

    platform::PopoverController* showSetLogging(const SingleExerciseLog& log, platform::ViewController* opener,
                                                platform::BarButtonItem* anchor) override;
    void pushWorkoutPicker(const ExerciseRecord& exercise, platform::NavigationController* stack) override;
};
