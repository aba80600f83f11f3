#include "catalogue/ExerciseViewController.h"

#include "platform/foundation/Bundle.h"

using platform::uiText;

ExerciseViewController::ExerciseViewController(platform::TableViewStyle style, QObject* owner)
    : TableViewController(style, owner)
{
    setTitle(uiText("Musclegroup", "Muscle Group"));
}
