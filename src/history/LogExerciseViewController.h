#pragma once

#include "platform/ui/table/TableViewController.h"

// The day log (the sets of one day); on a tablet the detail of the Logs split view. For now an
// empty plain table; the training history's day log takes its place.
class LogExerciseViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    explicit LogExerciseViewController(QObject* owner = nullptr);
};
