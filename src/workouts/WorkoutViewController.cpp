#include "workouts/WorkoutViewController.h"

#include "platform/foundation/Bundle.h"

using platform::uiText;

WorkoutViewController::WorkoutViewController(platform::TableViewStyle, QObject* owner)
    : TableViewController(platform::TableViewStyle::Plain, owner)
{
    setTitle(uiText("WORKOUTS", "Workouts"));
}
