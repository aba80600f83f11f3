#include "catalogue/ExerciseListViewController.h"

ExerciseListViewController::ExerciseListViewController(QObject* owner)
    : TableViewController(platform::TableViewStyle::Plain, owner)
{
}
