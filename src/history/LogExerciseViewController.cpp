#include "history/LogExerciseViewController.h"

LogExerciseViewController::LogExerciseViewController(QObject* owner)
    : TableViewController(platform::TableViewStyle::Plain, owner)
{
}
