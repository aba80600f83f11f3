/*
 * Checks the arithmetic that places a graph on the screen, with plain numbers and no view. A
 * series gives a range, the range maps values to heights, and indices map to horizontal positions;
 * scroll offsets, callouts and the choice of points to draw are checked against the same layout.
 * In it the first point lies at 100, the others follow at the given distance, and the plot is 230
 * high with y growing downwards.
 */
#include "core/graph/GraphGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float N = NAN; // a position without a value

struct RangeCase
{
    const char* name;
    std::vector<float> values;
    std::optional<float> goal;
    float low;
    float high;
};

} // namespace

TEST(GraphGeometry, ScalesOfASeries)
{
    // The ends lie 8 percent beyond the data: 72.5 gives 72.5 * 0.92 = 66.7 and 72.5 * 1.08 =
    // 78.3. A negative low end is multiplied by 1.08 instead, so -10 gives -10.8 and the range
    // still widens. A goal counts as one more value.
    const RangeCase cases[] = {
        {"one point", {72.5f}, {}, 66.7f, 78.3f},
        {"equal values", {80, 80, 80}, {}, 73.6f, 86.4f},
        {"all zero: from 0 to 1.08", {0, 0, 0}, {}, 0.0f, 1.08f},
        {"a first value of 0 starts at 1", {0, 50}, {}, 0.0f, 54.0f},
        {"gaps take no part", {N, 100, N, 120}, {}, 92.0f, 129.6f},
        {"no value at all", {N, N}, {}, 0.92f, 1.08f},
        {"negative values widen downwards", {-10, 10}, {}, -10.8f, 10.8f},
        {"goal above the data", {60, 70}, 100.0f, 55.2f, 108.0f},
        {"goal below the data", {60, 70}, 40.0f, 36.8f, 75.6f},
        {"goal within the data changes nothing", {60, 70}, 65.0f, 55.2f, 75.6f},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = GraphGeometry::range(c.values, c.goal);
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->low, c.low, 1e-4);
        EXPECT_NEAR(r->high, c.high, 1e-4);
        // The range needs a height even for equal or missing values, since a position is a
        // fraction of it.
        EXPECT_GT(r->high, r->low);
    }
    EXPECT_FALSE(GraphGeometry::range({}, 5.0f)); // nothing without positions
}

TEST(GraphGeometry, ValuesToPlotCoordinates)
{
    struct Case
    {
        const char* name;
        std::vector<float> values;
        float value;
        qreal y;
    } cases[] = {
        {"all zero lie on the base line", {0, 0}, 0, 230},
        {"equal values lie in the middle", {80, 80}, 80, 115},
        {"one point lies in the middle", {40}, 40, 115},
        {"the low end is the base line", {50, 100}, 46, 230},
        {"the high end is the top", {50, 100}, 108, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = GraphGeometry::range(c.values, {});
        ASSERT_TRUE(r);
        EXPECT_NEAR(GraphGeometry::yCoordinate(c.value, *r), c.y, 1e-3);
        EXPECT_NEAR(GraphGeometry::valueAtY(GraphGeometry::yCoordinate(c.value, *r), *r), c.value, 1e-3);
    }

    // Two series of different ranges each fill the plot on a scale of their own.
    const auto kilos = GraphGeometry::range({100, 120}, {});
    const auto reps = GraphGeometry::range({5, 12}, {});
    ASSERT_TRUE(kilos && reps);
    // The range 92 to 129.6 is 37.6 high and 120 lies 28 above its low end; for the repetitions,
    // 4.6 to 12.96, it is 7.4 of 8.36.
    EXPECT_NEAR(GraphGeometry::yCoordinate(120, *kilos), 230 - 28.0 / 37.6 * 230, 1e-3);
    EXPECT_NEAR(GraphGeometry::yCoordinate(12, *reps), 230 - 7.4 / 8.36 * 230, 1e-3);
    EXPECT_GT(GraphGeometry::yCoordinate(12, *kilos), 230); // on the other series' scale it would leave the plot
}

TEST(GraphGeometry, PointsTapsAndLabelSteps)
{
    EXPECT_EQ(GraphGeometry::pointX(0, 60), 100);
    EXPECT_EQ(GraphGeometry::pointX(2, 60), 220);
    // Five points take 100 before the first, four steps of 60, and 100 after the last.
    EXPECT_EQ(GraphGeometry::contentWidth(5, 60), 440);

    struct Tap
    {
        qreal x;
        int index;
    } taps[] = {{129, 0}, {131, 1}, {100, 0}, {10, 0}, {-500, 0}, {311, 4}, {5000, 4}};
    // The nearest point wins: between 100 and 160 the border is 130. Taps outside the points go to
    // the first or the last.
    for (const Tap& t : taps)
        EXPECT_EQ(GraphGeometry::indexAtX(t.x, 60, 5), t.index) << "x " << t.x;
    EXPECT_EQ(GraphGeometry::indexAtX(100, 60, 0), -1);

    struct Step
    {
        int distance;
        int step;
    } steps[] = {{100, 1}, {60, 1}, {26, 1}, {25, 2}, {17, 2}, {16, 3}, {13, 3}, {12, 4}, {1, 50}};
    // The steps equal 50 divided by the distance in whole numbers, but at least 1: 16 gives 3,
    // while 60 gives 0 and so 1.
    for (const Step& s : steps)
        EXPECT_EQ(GraphGeometry::labelStep(s.distance), s.step) << "distance " << s.distance;
}

TEST(GraphGeometry, ScrollOffsets)
{
    // The offset is the point's position less 460: 6040 - 460 = 5580. It is not clamped here, so
    // early points give negative offsets.
    EXPECT_EQ(GraphGeometry::scrollOffsetForPoint(99, 60), 5580);
    EXPECT_EQ(GraphGeometry::scrollOffsetForPoint(2, 60), -240); // as computed

    struct Case
    {
        int offset;
        int content;
        int viewport;
        int clamped;
    } cases[] = {
        {-240, 320, 568, 0},   // fewer points than the screen holds: from the start
        {5520, 6140, 568, 5520},
        {5580, 6140, 568, 5572}, // never beyond the last point's margin
        {-5, 6140, 568, 0},
    };
    // The upper limit is content less viewport, 6140 - 568 = 5572, or 0 when the content is
    // narrower than the viewport.
    for (const Case& c : cases)
        EXPECT_EQ(GraphGeometry::clampedOffset(c.offset, c.content, c.viewport), c.clamped) << c.offset;
}

TEST(GraphGeometry, CalloutFrames)
{
    struct Case
    {
        const char* name;
        int index;
        qreal y;
        bool twoTexts;
        QRect frame;
        bool below;
    } cases[] = {
        {"two texts above the point", 0, 200.7, true, QRect(30, 155, 140, 43), false},
        {"one text above the point", 2, 100, false, QRect(180, 55, 80, 43), false},
        {"at y 63 there is still room above", 1, 63, true, QRect(90, 18, 140, 43), false},
        {"below y 63 it hangs below", 1, 62.9, true, QRect(90, 68, 140, 43), true},
        {"the top point", 0, 0, false, QRect(60, 6, 80, 43), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame is centred on the point, 140 wide for two texts and 80 for one: 100 - 70 = 30.
        // Its top is 45 above the point with fractions cut, or 6 below it when hanging, so 62.9
        // gives 68.
        const auto callout = GraphGeometry::calloutFrame(c.index, c.y, 60, c.twoTexts);
        EXPECT_EQ(callout.frame, c.frame);
        EXPECT_EQ(callout.below, c.below);
    }
}

TEST(GraphGeometry, OnlyPointsThatReachTheVisiblePartAreDrawn)
{
    // Viewport [5572, 6140) of 100 points at d 60: point 90 at 5500 and its label end before it,
    // the label of point 91 at 5560 reaches into it.
    const auto [first, last] = GraphGeometry::indicesTouching(5572, 6140, 60, 100);
    // One point too many at this edge is allowed, a missing one is not.
    EXPECT_LE(first, 91);
    EXPECT_GE(first, 90);
    EXPECT_EQ(last, 99);
    const auto [f2, l2] = GraphGeometry::indicesTouching(0, 568, 60, 5000);
    // Of 5000 points nine or ten are picked: the window sets the amount, not the length of the
    // series.
    EXPECT_EQ(f2, 0);
    EXPECT_LE(l2, 9);
    EXPECT_GE(l2, 8); // point 8 at 580 is just past the edge; its circle reaches 576
}
