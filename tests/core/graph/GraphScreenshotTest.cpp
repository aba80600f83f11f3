/*
 * Draws the graph view straight onto plain host widgets, without controllers or a window around
 * it, and saves pictures of its main states for several screen sizes. A test builds a host, puts a
 * graph in it, sets title, distance, data and scroll position in the order the app uses, moves the
 * clock past the animations and then grabs the host. The bench press pictures go through the real
 * log and ExerciseGraphData; the others use made-up points.
 */
#include "GraphTestSupport.h"

#include "core/db/DBConnection.h"
#include "core/graph/ExerciseGraphData.h"
#include "core/graph/ZVGraphView.h"
#include "core/graph/ZVGraphViewIndicator.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace {

// Screens the graph is shown on: phones in landscape (the graph 300 high at y 20 over a dark
// screen) and the tablet popover (700 × 320, the graph at y 20 over the popover's white).
struct Screen
{
    const char* name;
    QSize size;
    bool tablet;
};
const Screen kScreens[] = {
    {"phone-4", {568, 320}, false},
    {"phone-4.7", {667, 375}, false},
    {"phone-5.5", {736, 414}, false},
    {"tablet-popover", {700, 320}, true},
};

class GraphScreenshotTest : public graphtest::LogTest
{
protected:
    // The caller owns the host. Graphs are created with it as their parent, so they are destroyed
    // with it and need no delete.
    std::unique_ptr<QWidget> host(const Screen& s)
    {
        auto w = std::make_unique<QWidget>();
        w->resize(s.size);
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, s.tablet ? Qt::white : Qt::black);
        w->setPalette(p);
        return w;
    }
    // On the smallest phone the graph ends exactly at the bottom, 20 + 300 = 320, while larger
    // phones leave a dark strip below it. In the popover it reaches 340 and the 320 high host
    // clips the last 20.
    static QRect graphFrame(const Screen& s) { return s.tablet ? QRect(0, 20, 700, 320) : QRect(0, 20, s.size.width(), 300); }

    void save(QWidget& w, const QString& name)
    {
        w.show();
        const QString path = outputPath(name);
        // A failed assertion leaves save() alone: the test is marked as failed, but its loop goes
        // on to the remaining pictures.
        ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
    }

};

} // namespace

TEST_F(GraphScreenshotTest, ExerciseGraphOnEveryScreen)
{
    graphtest::logBenchPress(m_c);
    const ExerciseGraphPoints points = ExerciseGraphData().pointsForExercise("Bench Press");
    ASSERT_EQ(points.points.size(), 228);
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        auto screen = host(s);
        auto* graph = new ZVGraphView(graphFrame(s), screen.get());
        // The order the exercise graph uses.
        graph->setTitle("Bench Press");
        graph->setPointDistance(60);
        graph->setGraphWithDataPoints(points.points);
        graph->setGraphWithDataPoints2(points.points2);
        graph->setGoalShown(false);
        // Has to follow the data: an index beyond the last point is ignored, and setting new
        // points moves the offset back into the content.
        graph->scrollToPointAnimated(int(points.points.size()) - 1, true);
        graph->setWeightTracker(false);
        clock().advance(400);
        save(*screen, QStringLiteral("graph-%1-latest.png").arg(s.name));

        // The callout over the last but one set.
        const int index = int(points.points.size()) - 2;
        // The offset does not depend on the width, so this point is at 13660 - 13260 = 400 on each
        // of the screens.
        graph->tapAt(QPointF(GraphGeometry::pointX(index, 60) - graph->contentOffset(), 100));
        // Longer than the half second the callout takes to fade in.
        clock().advance(600);
        ASSERT_TRUE(graph->indicator());
        EXPECT_EQ(graph->indicatorText(), "82.50 kg 10 reps.");
        save(*screen, QStringLiteral("graph-%1-callout.png").arg(s.name));
    }
}

TEST_F(GraphScreenshotTest, OneSeriesWithAGoalAndTheEmptyGraph)
{
    for (const Screen& s : {kScreens[1], kScreens[3]}) {
        SCOPED_TRACE(s.name);
        auto screen = host(s);
        auto* graph = new ZVGraphView(graphFrame(s), screen.get());
        ZVGraphViewPointList weights;
        // Falls by 0.15 a step with a small ripple, from 84.0 down to 80.45 at index 29. The
        // second value is NaN, so this is a single series. Months have 28 days here: index 27 is
        // 1/28/26 and index 28 is 2/1/26.
        for (int i = 0; i < 30; ++i)
            weights << std::make_shared<graphtest::TestPoint>(84.0f - i * 0.15f + (i % 3) * 0.4f, NAN,
                                                              QStringLiteral("%1/%2/26").arg(1 + i / 28).arg(1 + i % 28));
        // The order a measurement graph uses: one series, its average as the goal.
        graph->setTitle("Weight");
        graph->setPointDistance(60);
        graph->setGraphWithDataPoints(weights);
        graph->setGoalTitle("Avg");
        // Close to the points' real mean of about 82.2, so the line crosses the data.
        graph->setGoalValue(82.0f);
        graph->setGoalShown(true);
        // With data present, true hides the two legends, which would name a second series.
        graph->setWeightTracker(true);
        graph->scrollToPointAnimated(29, true);
        graph->showIndicatorForPoint(29);
        // Covers the scroll and the callout's fade, which run at the same time.
        clock().advance(600);
        save(*screen, QStringLiteral("graph-%1-goal.png").arg(s.name));

        auto emptyScreen = host(s);
        auto* empty = new ZVGraphView(graphFrame(s), emptyScreen.get());
        empty->setTitle("There are no logs for this exercise");
        // Hidden by hand because no data is set here; the title may then use their width too.
        empty->legend()->hide();
        empty->legend2()->hide();
        save(*emptyScreen, QStringLiteral("graph-%1-empty.png").arg(s.name));

        // A short history opens with its sets near the right edge, the newest in view.
        auto shortScreen = host(s);
        auto* few = new ZVGraphView(graphFrame(s), shortScreen.get());
        few->setTitle("Bench Press");
        few->setPointDistance(60);
        few->setGraphWithDataPoints(graphtest::series({60, 62.5, 65}));
        few->setGraphWithDataPoints2(graphtest::series({10, 8, 8}, true));
        few->setGoalShown(false);
        few->scrollToPointAnimated(2, true);
        few->setWeightTracker(false);
        clock().advance(400);
        // (2 + 2) * 60 - 480 = -240, which puts the three points at x 340, 400 and 460.
        EXPECT_LT(few->contentOffset(), 0);
        save(*shortScreen, QStringLiteral("graph-%1-short.png").arg(s.name));
    }
}
