#pragma once

#include <QRect>

#include <optional>
#include <utility>
#include <vector>

// The vertical scale of one series: low lies on the base line, high at the top of the plot.
struct ZVGraphRange
{
    float low = 0;
    float high = 1;
};

// The graph's layout arithmetic, kept apart from the widgets so that it can be checked by itself.
// Plot coordinates are those of the scrolled content: point i lies at x = (i + 1)·d + 40 for the
// point distance d, y grows downwards and the base line is at y 230.
class GraphGeometry
{
public:
    static constexpr int kBaseLine = 230;
    static constexpr int kLeftMargin = 40;
    static constexpr int kDefaultPointDistance = 50;
    static constexpr int kMinPointDistance = 1;
    static constexpr int kMaxPointDistance = 100;
    static constexpr int kLabelWidth = 60;
    static constexpr int kCalloutHeight = 43;

    // The scale of a series whose positions without a value are NaN (they take no part). Starts at
    // the first value (1 when that is 0, or when there is no value at all), widens to every value
    // and to the goal, then by 8 % of high upwards and of low downwards. Nothing without positions.
    static std::optional<ZVGraphRange> range(const std::vector<float>& values, std::optional<float> goal);

    static qreal yCoordinate(float value, ZVGraphRange range);
    static float valueAtY(qreal y, ZVGraphRange range); // the inverse of yCoordinate

    static qreal pointX(int index, int distance);
    static int contentWidth(int count, int distance);
    // Every point's x label for a distance above 25, every second for 17 to 25, and so on.
    static int labelStep(int distance);
    // The point a touch at plot x selects, clamped to 0 … count − 1; -1 without points.
    static int indexAtX(qreal x, int distance, int count);

    // The offset that puts point index near the right edge, as computed (it may be negative).
    static int scrollOffsetForPoint(int index, int distance);
    // An offset kept within what the content can scroll in a viewport of the given width.
    static int clampedOffset(int offset, int contentWidth, int viewportWidth);

    struct Callout
    {
        QRect frame; // plot coordinates
        bool below;  // the callout hangs below the point when there is no room above it
    };
    static Callout calloutFrame(int index, qreal y, int distance, bool twoTexts);

    // The first and last index whose circle, tick or x label reaches into the plot x range
    // [left, right); first > last when none does.
    static std::pair<int, int> indicesTouching(qreal left, qreal right, int distance, int count);
};
