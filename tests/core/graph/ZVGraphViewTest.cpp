#include "support/TestEnvironment.h"

#include "GraphTestSupport.h"

#include "core/graph/ZVGraphView.h"
#include "core/graph/ZVGraphViewGoalLabel.h"
#include "core/graph/ZVGraphViewIndicator.h"
#include "core/graph/ZVGraphViewPlotView.h"

#include "platform/foundation/ConsoleLog.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>

using graphtest::series;
using platform::ConsoleLog;

namespace {

constexpr float N = NAN;

class GraphViewTest : public tolvane::test::PlatformTest
{
protected:
    // A phone's graph: as wide as the landscape screen, 300 high.
    ZVGraphView& makeGraph(int width = 568, int height = 300)
    {
        m_graph = std::make_unique<ZVGraphView>(QRect(0, 20, width, height));
        return *m_graph;
    }
    ZVGraphView& graphOf(const ZVGraphViewPointList& data, const ZVGraphViewPointList& data2 = {}, int width = 568)
    {
        ZVGraphView& g = makeGraph(width, width == 700 ? 320 : 300);
        g.setPointDistance(60);
        g.setGraphWithDataPoints(data);
        if (!data2.isEmpty())
            g.setGraphWithDataPoints2(data2);
        return g;
    }
    static ZVGraphViewPointList many(int count)
    {
        ZVGraphViewPointList list;
        for (int i = 0; i < count; ++i)
            list << std::make_shared<graphtest::TestPoint>(float(60 + i % 7), float(8 + i % 5), QString::number(i));
        return list;
    }
    // Where a content point is drawn in the graph view's own coordinates.
    QPoint inView(qreal contentX, qreal plotY) const
    {
        return QPoint(int(contentX) - m_graph->contentOffset(), int(plotY) + ZVGraphView::kPlotTop);
    }
    QImage render() const
    {
        QImage image(m_graph->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        m_graph->render(&image);
        return image;
    }

    std::unique_ptr<ZVGraphView> m_graph;
};

bool isAccentLike(QRgb c) { return qRed(c) > 200 && qGreen(c) < 160 && qBlue(c) < 120; }
bool isBackground(QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }

} // namespace

TEST_F(GraphViewTest, ATapShowsTheCalloutOfThePointItFallsOn)
{
    ZVGraphView& g = graphOf(series({10, 100, 40, 60, 50}), series({12, 10, 8, 6, 5}, true));
    struct Tap
    {
        int x;
        int index;
    } taps[] = {{129, 0}, {131, 1}, {5, 0}, {560, 4}};
    for (const Tap& t : taps) {
        g.tapAt(QPointF(t.x, 150));
        EXPECT_EQ(g.indicatorIndex(), t.index) << "x " << t.x;
    }

    g.tapAt(QPointF(100, 150));
    ASSERT_TRUE(g.indicator());
    EXPECT_EQ(g.indicatorText(), "10 kg 12 reps");
    EXPECT_EQ(g.indicator()->width(), 140);
    EXPECT_FALSE(g.indicator()->isBelow());
    EXPECT_EQ(g.indicator()->x(), 30); // centred on the point at x 100

    // The highest point has no room above it: the callout hangs below.
    g.tapAt(QPointF(160, 150));
    ASSERT_TRUE(g.indicator());
    EXPECT_TRUE(g.indicator()->isBelow());
    EXPECT_GT(g.indicator()->y(), int(g.valueToYCoordinate(100)));

    // The callout fades in over half a second.
    EXPECT_EQ(g.indicator()->opacity(), 0.0);
    clock().advance(250);
    EXPECT_NEAR(g.indicator()->opacity(), 0.5, 0.05);
    clock().advance(270);
    EXPECT_EQ(g.indicator()->opacity(), 1.0);

    // Without a callout by choice, taps do nothing.
    g.setTouchIndicatorEnabled(false);
    g.tapAt(QPointF(100, 150));
    EXPECT_EQ(g.indicatorIndex(), 1);
}

TEST_F(GraphViewTest, SeriesMayArriveInEitherOrderAndSeriesTwoStopsWithTheAxis)
{
    ZVGraphView& g = makeGraph();
    g.setPointDistance(60);
    g.setGraphWithDataPoints2(series({12, 10, 8, 99}, true)); // one more than series 1
    g.setGraphWithDataPoints(series({60, 62.5f, 65}));
    ASSERT_TRUE(g.range(2));
    EXPECT_GT(g.range(2)->high, 99); // the scale is its own ...
    // ... but nothing is drawn beyond the last position of the x axis.
    const qreal y99 = g.plotView()->valueToYCoordinate(99, 2);
    const QImage image = render();
    EXPECT_TRUE(isBackground(image.pixel(inView(GraphGeometry::pointX(3, 60) - 3, y99))));
    EXPECT_FALSE(isBackground(image.pixel(inView(GraphGeometry::pointX(2, 60) - 3, g.plotView()->valueToYCoordinate(8, 2)))));
    EXPECT_EQ(g.contentWidth(), GraphGeometry::contentWidth(3, 60));
    g.tapAt(QPointF(220, 100));
    EXPECT_EQ(g.indicatorText(), "65 kg 8 reps");
}

TEST_F(GraphViewTest, OneSeriesCalloutsAndPointsWithoutAValue)
{
    ZVGraphView& g = graphOf(series({40, N, 50}));
    g.tapAt(QPointF(100, 100));
    ASSERT_TRUE(g.indicator());
    EXPECT_EQ(g.indicatorText(), "40 kg");
    EXPECT_EQ(g.indicator()->width(), 80);

    g.tapAt(QPointF(160, 100)); // no value here: nothing new is shown
    EXPECT_EQ(g.indicatorIndex(), 0);

    // Arrow keys move the callout over the gap.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&g, &right);
    EXPECT_EQ(g.indicatorIndex(), 2);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&g, &left);
    EXPECT_EQ(g.indicatorIndex(), 0);
}

TEST_F(GraphViewTest, PointDistanceOutsideOneToHundredIsIgnoredWithoutReload)
{
    ZVGraphView& g = graphOf(series({1, 2, 3}));
    g.tapAt(QPointF(100, 100));
    ASSERT_TRUE(g.indicator());
    for (int d : {0, 101, -5}) {
        g.setPointDistance(d);
        EXPECT_EQ(g.pointDistance(), 60);
        EXPECT_TRUE(g.indicator()) << "no reload for " << d;
    }
    g.setPointDistance(100);
    EXPECT_EQ(g.pointDistance(), 100);
    EXPECT_FALSE(g.indicator()); // a reload removes the callout
    EXPECT_EQ(g.contentWidth(), 4 * 100 + 80);
}

TEST_F(GraphViewTest, OpensScrolledToTheMostRecentSet)
{
    ZVGraphView& g = graphOf(many(100));
    EXPECT_EQ(g.contentWidth(), 6140);
    g.scrollToPointAnimated(100, true); // one beyond the end: nothing
    EXPECT_EQ(g.contentOffset(), 0);

    g.scrollToPointAnimated(99, true);
    clock().advance(150);
    EXPECT_GT(g.contentOffset(), 0);
    EXPECT_LT(g.contentOffset(), 5572);
    clock().advance(200);
    EXPECT_EQ(g.contentOffset(), 5580) << "(index + 2) * d - 480 as computed, a little beyond the content";
    EXPECT_EQ(g.scrollBar()->value(), 5572);
    // The last point and its x label are in view.
    const int lastX = int(GraphGeometry::pointX(99, 60)) - g.contentOffset();
    EXPECT_GT(lastX, 0);
    EXPECT_LE(lastX + GraphGeometry::kLabelWidth, g.width());
    EXPECT_EQ(g.goalLabel()->x(), lastX - 40); // beside the point scrolled to

    g.scrollToPointAnimated(10, false);
    EXPECT_EQ(g.contentOffset(), 240);
    EXPECT_EQ(g.goalLabel()->x(), 420);

    // A short history opens with its points near the right edge, where the newest set is: the
    // offset is used as computed, also when it is negative, and a new layout keeps it.
    ZVGraphView& few = graphOf(series({3, 4, 5}));
    few.scrollToPointAnimated(2, true);
    clock().advance(350);
    EXPECT_EQ(few.contentOffset(), -240);
    EXPECT_EQ(inView(GraphGeometry::pointX(2, 60), 0).x(), 460);
    EXPECT_EQ(inView(GraphGeometry::pointX(0, 60), 0).x(), 340);
    EXPECT_EQ(few.goalLabel()->x(), 420);
    EXPECT_FALSE(few.scrollBar()->isVisibleTo(&few));
    few.resize(few.width(), few.height() + 1);
    EXPECT_EQ(few.contentOffset(), -240);
    few.tapAt(QPointF(460, 100)); // the newest point where it is drawn
    EXPECT_EQ(few.indicatorIndex(), 2);

    // The user's drags stop at the content's edges, or where the content is when it is beyond them.
    const struct
    {
        qreal drag;
        int offset;
    } drags[] = {{50, -240}, {-100, -140}, {60, -140}, {-500, 0}, {300, 0}};
    for (const auto& d : drags) {
        few.drag(d.drag);
        EXPECT_EQ(few.contentOffset(), d.offset) << "after a drag by " << d.drag;
    }
    few.scrollToPointAnimated(0, false);
    EXPECT_EQ(few.contentOffset(), -360);
    few.setGraphWithDataPoints(series({3, 4, 5, 6}));
    EXPECT_EQ(few.contentOffset(), 0) << "new points start within their content";
}

TEST_F(GraphViewTest, DraggingFadesTheCalloutAndBringsTheGoalLabelBack)
{
    ZVGraphView& g = graphOf(many(50));
    g.setGoalValue(62);
    g.setGoalShown(true);
    clock().advance(300);
    g.tapAt(QPointF(220, 100));
    clock().advance(500);
    ASSERT_TRUE(g.indicator());
    const int labelScreenX = g.goalLabel()->x();

    g.drag(-300); // the content follows the finger to the left
    EXPECT_EQ(g.contentOffset(), 300);
    EXPECT_EQ(g.indicatorText(), ""); // fading out
    clock().advance(210);
    ASSERT_TRUE(g.indicator());
    EXPECT_EQ(g.indicator()->opacity(), 0.0);
    EXPECT_EQ(g.goalLabel()->x(), labelScreenX); // back at the right side after the drag

    // A wheel notch moves one point; the label settles once the wheel is still.
    QWheelEvent wheel(QPointF(200, 100), QPointF(200, 100), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&g, &wheel);
    EXPECT_EQ(g.contentOffset(), 360);
    EXPECT_EQ(g.goalLabel()->x(), labelScreenX - 60);
    clock().advance(ZVGraphView::kScrollSettleMSecs + ZVGraphView::kFadeMSecs + 20);
    EXPECT_EQ(g.goalLabel()->x(), labelScreenX);
}

TEST_F(GraphViewTest, GoalLineAndLabel)
{
    struct Case
    {
        const char* name;
        float goal;
        int width;
    } cases[] = {{"goal above the data, phone", 100, 568}, {"goal below the data, phone", 20, 667},
                 {"goal above the data, tablet", 100, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZVGraphView& g = graphOf(many(40), {}, c.width);
        g.setGoalTitle("Avg");
        g.setGoalValue(c.goal);
        g.setGoalShown(true);
        g.scrollToPointAnimated(39, true);
        clock().advance(400);
        const ZVGraphRange r = *g.range();
        EXPECT_LT(r.low, c.goal);
        EXPECT_GT(r.high, c.goal);
        const float y = g.valueToYCoordinate(c.goal);
        EXPECT_GE(y, 0);
        EXPECT_LE(y, 230);
        EXPECT_EQ(g.goalLabel()->y(), int(y) - 9);
        EXPECT_EQ(g.goalLabel()->title(), "Avg");
        // Moved to the right side of what is visible, on every screen width.
        g.moveGoalLabel(false);
        EXPECT_EQ(g.goalLabel()->x(), c.width - 80);
        EXPECT_LE(g.goalLabel()->geometry().right(), c.width);
        EXPECT_TRUE(isAccentLike(render().pixel(inView(g.contentOffset() + 30, int(y)))));
    }
    m_graph->setGoalShown(false);
    EXPECT_TRUE(m_graph->goalLabel()->isHidden());
}

TEST_F(GraphViewTest, Legends)
{
    struct Case
    {
        bool data;
        bool weightTracker;
        bool legendsShown;
        const char* line;
    } cases[] = {{true, false, true, "weightTracker = NO"},
                 {true, true, false, "weightTracker = YES"},
                 {false, false, false, "No data for graph"},
                 {false, true, false, "No data for graph"}};
    for (const Case& c : cases) {
        ZVGraphView& g = makeGraph();
        if (c.data)
            g.setGraphWithDataPoints(series({1, 2}));
        ConsoleLog::clearForTesting();
        g.setWeightTracker(c.weightTracker);
        EXPECT_EQ(!g.legend()->isHidden(), c.legendsShown) << c.line;
        EXPECT_EQ(!g.legend2()->isHidden(), c.legendsShown) << c.line;
        EXPECT_EQ(ConsoleLog::recentLines(), QStringList {c.line});
    }
    ZVGraphView& g = makeGraph();
    EXPECT_EQ(g.legend()->text(), "- Weight/Distance");
    EXPECT_EQ(g.legend2()->text(), "- Reps/Time");
    EXPECT_EQ(g.legend()->geometry().right() + 1, 568);
}

TEST_F(GraphViewTest, DrawsCirclesLinesAndFillsButNothingForMissingValues)
{
    // A single point: circle and label, no fill under it.
    ZVGraphView& one = graphOf(series({40}));
    QImage image = render();
    EXPECT_TRUE(isAccentLike(image.pixel(inView(97, 115)))); // the circle's left stroke
    EXPECT_TRUE(isBackground(image.pixel(inView(100, 180)))); // no fill below it
    bool labelInk = false;
    for (int x = 100; x < 130; ++x)
        labelInk = labelInk || !isBackground(image.pixel(inView(x, 241)));
    EXPECT_TRUE(labelInk);
    EXPECT_EQ(one.plotView()->lastPaintedIndices(), std::make_pair(0, 0));

    // A gap: the neighbours are joined across it, and no circle is drawn where it is.
    graphOf(series({10, N, 10}));
    image = render();
    EXPECT_TRUE(isAccentLike(image.pixel(inView(160, 114))));  // the line passes the gap
    EXPECT_TRUE(isBackground(image.pixel(inView(160, 110))));  // where a circle's top would be
    EXPECT_FALSE(isBackground(image.pixel(inView(160, 180)))); // the fill runs under the line
    EXPECT_TRUE(isAccentLike(image.pixel(inView(220 - 3, 115))));

    // A value too large for single precision counts as no value, not as a scale without end.
    ZVGraphView& huge = graphOf(series({10, INFINITY, 10}));
    EXPECT_NEAR(huge.range()->high, 10.8f, 1e-4);
    EXPECT_EQ(render().pixel(inView(160, 110)), image.pixel(inView(160, 110)));
}

TEST_F(GraphViewTest, PaintsOnlyTheVisiblePartOfALongHistory)
{
    ZVGraphView& g = graphOf(many(5000), many(5000));
    g.scrollToPointAnimated(4999, false);
    render();
    const auto [first, last] = g.plotView()->lastPaintedIndices();
    EXPECT_EQ(last, 4999);
    EXPECT_GE(first, 4988);
    g.scrollBy(-1000000);
    render();
    EXPECT_EQ(g.plotView()->lastPaintedIndices().first, 0);
    EXPECT_LE(g.plotView()->lastPaintedIndices().second, 10);
}

TEST_F(GraphViewTest, AssistiveToolsReadTitleLegendsAndCallout)
{
    ZVGraphView& g = graphOf(series({80, 82.5f}), series({10, 8}, true));
    g.setTitle("Farmer's Walk");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&g);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->role(), QAccessible::Chart);
    EXPECT_EQ(a->text(QAccessible::Name), "Farmer's Walk");
    EXPECT_EQ(a->text(QAccessible::Description), "Weight/Distance, Reps/Time");
    EXPECT_EQ(a->text(QAccessible::Value), "");
    g.tapAt(QPointF(160, 100));
    EXPECT_EQ(a->text(QAccessible::Value), "82.5 kg 8 reps");
    g.hideIndicator();
    EXPECT_EQ(a->text(QAccessible::Value), "");
    clock().advance(210);
    EXPECT_FALSE(g.indicator());
}

TEST_F(GraphViewTest, ALongTitleIsCutClearOfTheLegends)
{
    ZVGraphView& g = makeGraph();
    g.setTitle(QString("Incline Dumbbell Bench Press With Rotation ").repeated(3));
    EXPECT_TRUE(g.title()->text().endsWith(QChar(0x2026)));
    EXPECT_LT(g.title()->geometry().right(), g.legend()->x());
    EXPECT_EQ(g.titleText().size(), 43 * 3);
    // Without legends the title may use the width they took.
    const int cut = g.title()->text().size();
    g.legend()->hide();
    g.legend2()->hide();
    EXPECT_GT(g.title()->text().size(), cut);
    g.setTitle("Squat");
    EXPECT_EQ(g.title()->text(), "Squat");
}
