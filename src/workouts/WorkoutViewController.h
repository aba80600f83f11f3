#pragma once

#include "platform/ui/TableViewController.h"

// The workouts list, the root of the Workouts tab. For now its title over an empty plain table
// (whatever style is asked for); the workout builder's list takes its place.
class WorkoutViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    explicit WorkoutViewController(
        platform::TableViewStyle style = platform::TableViewStyle::Plain, QObject* owner = nullptr);
};
