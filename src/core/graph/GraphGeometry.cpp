/*
 * Pure arithmetic between data values, point indices and plot coordinates, with no state of its
 * own. range() produces the scale that yCoordinate() and valueAtY() divide by or multiply with,
 * while the horizontal functions share the spacing set by pointX().
 */
#include "core/graph/GraphGeometry.h"

#include <algorithm>
#include <cmath>

std::optional<ZVGraphRange> GraphGeometry::range(const std::vector<float>& values, std::optional<float> goal)
{
    if (values.empty())
        return std::nullopt;
    const auto first = std::find_if(values.begin(), values.end(), [](float v) { return !std::isnan(v); });
    // Starting at 1 instead of 0 gives a series of zeros the range 0 to 1.08 rather than an empty
    // one.
    const float start = (first == values.end() || *first == 0.0f) ? 1.0f : *first;
    float low = start;
    float high = start;
    for (const float v : values) {
        if (std::isnan(v))
            continue;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (goal && std::isfinite(*goal)) {
        low = std::min(low, *goal);
        high = std::max(high, *goal);
    }
    // fabs() makes the margin widen negative values too: 50 and 60 give 46 to 64.8, a lone -10
    // gives -10.8 to -9.2.
    high += std::fabs(high * 0.08f);
    low -= std::fabs(low * 0.08f);
    if (!(high > low)) // only for values too small for single precision to tell apart
        high = low + 1.0f;
    return ZVGraphRange {low, high};
}

qreal GraphGeometry::yCoordinate(float value, ZVGraphRange range)
{
    // Needs high above low, which range() ensures; low maps to 230 and high to 0.
    return kBaseLine - (qreal(value) - range.low) / (qreal(range.high) - range.low) * kBaseLine;
}

float GraphGeometry::valueAtY(qreal y, ZVGraphRange range)
{
    return float(range.low + (kBaseLine - y) / kBaseLine * (qreal(range.high) - range.low));
}

qreal GraphGeometry::pointX(int index, int distance) { return qreal(index + 1) * distance + kLeftMargin; }

int GraphGeometry::contentWidth(int count, int distance) { return (count + 1) * distance + 80; }

int GraphGeometry::labelStep(int distance)
{
    const int step = 50 / std::max(1, distance);
    return step > 1 ? step : 1;
}

int GraphGeometry::indexAtX(qreal x, int distance, int count)
{
    if (count <= 0)
        return -1;
    // Taking off half a distance puts the boundary midway between points: at distance 60, points 0
    // and 1 lie at 100 and 160, and index 1 starts at x = 130.
    const qreal index = std::trunc((x - kLeftMargin - distance / 2) / distance);
    return int(std::clamp<qreal>(index, 0, count - 1));
}

// The point lands 520 - distance from the left edge of the view: index 9 at distance 60 has x =
// 640 and offset 180.
int GraphGeometry::scrollOffsetForPoint(int index, int distance) { return (index + 2) * distance - 480; }

int GraphGeometry::clampedOffset(int offset, int contentWidth, int viewportWidth)
{
    // The inner max() keeps the upper bound from falling below 0, which std::clamp requires, when
    // the content is narrower than the viewport.
    return std::clamp(offset, 0, std::max(0, contentWidth - viewportWidth));
}

GraphGeometry::Callout GraphGeometry::calloutFrame(int index, qreal y, int distance, bool twoTexts)
{
    const int width = twoTexts ? 140 : 80;
    const int x = int(pointX(index, distance)) - width / 2;
    // At y = 60 the callout hangs below with its top at 66; at y = 63 it still fits above, with
    // its top at 18.
    const bool below = y - 53 < 10;
    const int top = int(std::trunc(below ? y + 6 : y - 45));
    return {QRect(x, top, width, kCalloutHeight), below};
}

std::pair<int, int> GraphGeometry::indicesTouching(qreal left, qreal right, int distance, int count)
{
    // A point's drawing reaches 4 points to its left (circle and stroke) and its label's width to its right.
    const int first = std::max(0, int(std::floor((left - kLabelWidth - kLeftMargin) / distance)) - 1);
    // Both ends err outwards, so a few untouched points may be included. With count 0 this is -1,
    // below first.
    const int last = std::min(count - 1, int(std::ceil((right + 4 - kLeftMargin) / distance)));
    return {first, last};
}
