#include "catalogue/ExerciseDetailViewController.h"

#include "core/PatternBackground.h"

ExerciseDetailViewController::ExerciseDetailViewController(QObject* owner)
    : ViewController(owner)
{
}

void ExerciseDetailViewController::viewDidLoad() { PatternBackground::apply(view()); }
