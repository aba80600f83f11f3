#include "catalogue/ExerciseAddViewController.h"

#include "core/widgets/PatternBackground.h"

ExerciseAddViewController::ExerciseAddViewController(QObject* owner)
    : ViewController(owner)
{
}

void ExerciseAddViewController::viewDidLoad() { PatternBackground::apply(view()); }
