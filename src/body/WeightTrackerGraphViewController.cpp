#include "body/WeightTrackerGraphViewController.h"

#include "core/graph/ZVGraphView.h"

WeightTrackerGraphViewController::WeightTrackerGraphViewController(QObject* owner)
    : ZVGraphController(owner)
{
}

void WeightTrackerGraphViewController::viewDidLoad()
{
    ZVGraphController::viewDidLoad();
    setIsWeightTracker(true);
    graph()->setTitle(title());
}
