/*
 * Loads one exercise's points in the background and hands them to the graph view on the main
 * thread. The name has to be set before the view loads, since viewDidLoad() starts the read with
 * it.
 */
#include "core/graph/GraphController.h"

#include "core/graph/ZVGraphView.h"

#include "platform/foundation/Bundle.h"

#include <QLabel>

using namespace platform;

namespace {

constexpr int kPointDistance = 60;

} // namespace

GraphController::GraphController(QObject* owner)
    : ZVGraphController(owner)
{
}

GraphController* GraphController::presentForExercise(const QString& exerciseName, ViewController* presenter)
{
    auto* graph = new GraphController;
    graph->setExerciseName(exerciseName);
    return static_cast<GraphController*>(presentGraph(graph, presenter));
}

InterfaceOrientation GraphController::preferredInterfaceOrientationForPresentation() const
{
    return landscapeFacingDevice();
}

void GraphController::viewDidLoad()
{
    ZVGraphController::viewDidLoad();
    setIsWeightTracker(false);
    // The query runs off the main thread; the overlay shows until its answer is drawn.
    m_loading = true;
    showProgress();
    // Passing this as the context drops the answer once the controller is destroyed, so the
    // captured pointer is not used after that.
    ExerciseGraphData::loadPointsForExercise(m_exerciseName, this, [this](const ExerciseGraphPoints& points) {
        showPoints(points);
        // Cleared only after drawing, so isLoading() turning false means the graph shows its
        // result.
        m_loading = false;
        hideProgress();
    });
}

void GraphController::showPoints(const ExerciseGraphPoints& points)
{
    ZVGraphView* view = graph();
    // A failed read also arrives as an empty list. Returning here also keeps the scroll index
    // below from becoming -1.
    if (points.isEmpty()) {
        view->setTitle(uiText("NoLogData", "There are no logs for this exercise"));
        view->legend()->hide();
        view->legend2()->hide();
        return;
    }
    view->setTitle(m_exerciseName);
    view->setPointDistance(kPointDistance);
    view->setGraphWithDataPoints(points.points);
    view->setGraphWithDataPoints2(points.points2);
    view->setGoalShown(false);
    // Points come oldest first, so the last index is the newest set.
    view->scrollToPointAnimated(int(points.points.size()) - 1, true);
    view->setWeightTracker(false);
}
