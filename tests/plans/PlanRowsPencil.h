#pragma once

#include "logging/ExerciseAddLogViewController.h"
#include "workouts/WorkoutExerciseListViewController.h"

#include "platform/ui/app/Window.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <functional>

// Taps the pencil of a plan's row as the user does and gives the set-logging screen it opened: in
// the rows' popover on a tablet, on top of the stack on a phone. None when there was no pencil.
inline ExerciseAddLogViewController* tapPencilOfRow(WorkoutExerciseListViewController* rows, int row, bool pad,
                                                    platform::Window& window, const std::function<void()>& flush)
{
    platform::TableViewCell* cell = rows->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(row, 0));
    auto* pencil = cell ? qobject_cast<platform::Button*>(cell->accessoryView()) : nullptr;
    if (!pencil || !pencil->tap())
        return nullptr;
    flush();
    if (!pad)
        return qobject_cast<ExerciseAddLogViewController*>(window.topViewController());
    platform::PopoverController* popover = rows->popoverController();
    auto* navigation = popover ? qobject_cast<platform::NavigationController*>(popover->contentViewController()) : nullptr;
    return navigation ? qobject_cast<ExerciseAddLogViewController*>(navigation->rootViewController()) : nullptr;
}
