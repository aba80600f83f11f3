/*
 * Draws the entries of one measurement as a graph with their average as the goal line. Loading the
 * view only shows the progress overlay and schedules buildGraph(); the entries, index, title and
 * unit are read there, so they have to be set by then.
 */
#include "body/WeightTrackerGraphViewController.h"

#include "core/db/LocaleDecimal.h"
#include "core/graph/ZVGraphView.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/Scheduler.h"

WeightTrackerGraphViewController::WeightTrackerGraphViewController(QObject* owner)
    : ZVGraphController(owner)
{
}

platform::InterfaceOrientation WeightTrackerGraphViewController::preferredInterfaceOrientationForPresentation() const
{
    return landscapeFacingDevice();
}

void WeightTrackerGraphViewController::viewDidLoad()
{
    ZVGraphController::viewDidLoad();
    setIsWeightTracker(true);
    m_separator = platform::CurrentLocale::decimalSeparator();
    showProgress();
    // After the screen is on its way, so that opening it never waits for the points.
    platform::Scheduler::main().after(kBuildDelayMSecs, this, [this] {
        buildGraph();
        m_built = true;
        hideProgress();
    });
}

void WeightTrackerGraphViewController::buildGraph()
{
    ZVGraphView* view = graph();
    // Leaving here also keeps the average below from dividing by zero.
    if (m_logDataa.isEmpty()) {
        view->setTitle(platform::uiText("NoLogData", "There are no logs for this exercise"));
        return;
    }
    view->setTitle(title());
    view->setPointDistance(kPointDistance);
    ZVGraphViewPointList points;
    double sum = 0;
    // The entries come newest first, so walking them backwards makes the oldest one point 0, which
    // is how m_index counts.
    for (auto entry = m_logDataa.crbegin(); entry != m_logDataa.crend(); ++entry) {
        const float value = float(LocaleDecimal::value(entry->value));
        auto point = GraphPoint2::initWithIDValue(entry->date, value);
        point->setUnitForYlabel(m_unit2);
        m_dataa.append(point);
        points.append(point);
        sum += double(value);
    }
    view->setGraphWithDataPoints(points);
    // Values of 72, 73 and 75.5 add up to 220.5 and give "Ø 73.50", with the region's separator
    // put in afterwards.
    const double average = sum / double(m_logDataa.size());
    view->setGoalTitle(QString::asprintf("Ø %.2f", average).replace('.', m_separator));
    view->setGoalValue(float(average));
    view->setGoalShown(true);
    view->setWeightTracker(true);
    if (m_index >= kScrollFromIndex)
        view->scrollToPointAnimated(m_index, true);
    view->showIndicatorForPoint(m_index);
}
