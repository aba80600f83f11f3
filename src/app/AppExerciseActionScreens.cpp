/*
 * Builds the set-logging screen and the workouts picker for callers that know only the
 * ExerciseActionScreens interface. Each request makes a new screen, fills it through its setters
 * and only then shows it.
 */
#include "app/AppExerciseActionScreens.h"

#include "logging/ExerciseAddLogViewController.h"
#include "workouts/WorkoutViewController.h"

#include "platform/ui/app/Device.h"
#include "platform/ui/containers/NavigationController.h"

platform::PopoverController* AppExerciseActionScreens::showSetLogging(const SingleExerciseLog& log,
                                                                      platform::ViewController* opener,
                                                                      platform::BarButtonItem* anchor)
{
    auto* screen = new ExerciseAddLogViewController;
    if (log.workoutName)
        screen->setWorkoutName(*log.workoutName);
    screen->setSwipeIndex(0);
    // The lists run in parallel, one entry per exercise. A single exercise makes each a list of
    // one, so 0 is the only index that fits.
    screen->setExerciseListForWorkout({log.exerciseName});
    screen->setSeparatorArray({QStringLiteral("NO")});
    screen->setExerciseMusclegroupArray({log.muscleGroup});
    screen->setExerciseIDsArray({log.exerciseId});
    screen->setAddLogFromAlert(true);
    screen->setLastWeightArray({QString()});
    screen->setLastRepsArray({QString()});
    screen->setLastNoteArray({QString()});
    screen->setDateForDB(log.dateForDB);
    // A tablet without a bar button to hang the popover from takes the same path as a phone.
    if (platform::Device::current().isPad() && anchor)
        return ExerciseAddLogViewController::show(screen, opener, anchor, platform::PopoverFrame::any());
    return ExerciseAddLogViewController::show(screen, opener, QRect(), nullptr, platform::PopoverFrame::any());
}

void AppExerciseActionScreens::pushWorkoutPicker(const ExerciseRecord& exercise, platform::NavigationController* stack)
{
    // Checked before the picker is made, so none is left without a stack to hold it.
    if (!stack)
        return;
    auto* picker = new WorkoutViewController;
    picker->setExerciseArray(exercise);
    picker->setAddingToWorkout(true);
    stack->pushViewController(picker, true);
}
