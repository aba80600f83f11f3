#include "catalogue/ExerciseDetailViewController.h"

#include "core/widgets/PatternBackground.h"

#include "platform/foundation/Bundle.h"

ExerciseDetailViewController::ExerciseDetailViewController(QObject* owner)
    : ViewController(owner)
{
    setTitle(platform::uiText("ExerciseDetails", "Exercise Details"));
}

void ExerciseDetailViewController::viewDidLoad() { PatternBackground::apply(view()); }
