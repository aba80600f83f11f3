/*
 * Turns two lists of points into a scrolled chart. setSeries() copies the values into flat arrays
 * with an index of the positions that have one, while ranges, point distance and offset arrive
 * through their own setters, which schedule a repaint. paintEvent() shifts the painter into
 * content coordinates, works out which indices the exposed area touches and draws the axis, both
 * series and the goal line for that part alone. Series 1 sets the number of positions, and without
 * a range for it only the goal line is painted.
 */
#include "core/graph/ZVGraphViewPlotView.h"

#include "core/graph/GraphStyle.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

// A missing, infinite or NaN value becomes NaN, so later code needs only one test for "no value".
float finiteOrNone(std::optional<float> value) { return value && std::isfinite(*value) ? *value : kNoValue; }

} // namespace

ZVGraphViewPlotView::ZVGraphViewPlotView(QWidget* parent)
    : QWidget(parent)
    , m_labelFont(GraphStyle::font(10))
{
    // Touches go on to the graph view, which owns the gestures.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A null point keeps its place as NaN, so indices into values match positions in the list; valued
// lists the others in ascending order, which the binary searches in drawSeries() rely on.
ZVGraphViewPlotView::Series ZVGraphViewPlotView::extract(const ZVGraphViewPointList& points, int count, bool second)
{
    Series s;
    s.values.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const auto& point = points.at(i);
        const float v = point ? finiteOrNone(second ? point->yValue2() : point->yValue()) : kNoValue;
        s.values.push_back(v);
        if (!std::isnan(v))
            s.valued.push_back(i);
    }
    return s;
}

void ZVGraphViewPlotView::setSeries(const ZVGraphViewPointList& data, const ZVGraphViewPointList& data2)
{
    // The points are kept because xLabel() asks them for their text later. The ranges are left as
    // they are; setRanges() replaces them.
    m_points = data;
    m_series1 = extract(data, int(data.size()), false);
    m_series2 = extract(data2, int(data2.size()), true);
    m_xLabels.assign(size_t(data.size()), std::nullopt);
    update();
}

const std::vector<float>& ZVGraphViewPlotView::values(int number) const { return series(number).values; }

void ZVGraphViewPlotView::setRanges(std::optional<ZVGraphRange> range1, std::optional<ZVGraphRange> range2)
{
    m_series1.range = range1;
    m_series2.range = range2;
    update();
}

std::optional<ZVGraphRange> ZVGraphViewPlotView::range(int number) const { return series(number).range; }

qreal ZVGraphViewPlotView::valueToYCoordinate(float value, int number) const
{
    const auto r = range(number);
    // Without a range nothing can be scaled, so the value lands on the base line; the reverse
    // conversion below answers 0.
    return r ? GraphGeometry::yCoordinate(value, *r) : GraphGeometry::kBaseLine;
}

float ZVGraphViewPlotView::yCoordinateToValue(qreal y, int number) const
{
    const auto r = range(number);
    return r ? GraphGeometry::valueAtY(y, *r) : 0.0f;
}

void ZVGraphViewPlotView::setPointDistance(int distance)
{
    m_distance = distance;
    update();
}

void ZVGraphViewPlotView::setContentOffset(int offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    update();
}

void ZVGraphViewPlotView::setGoalLineY(std::optional<int> y)
{
    m_goalLineY = y;
    update();
}

const QString& ZVGraphViewPlotView::xLabel(int index)
{
    // There is no bounds check: the index must lie in 0 to count() - 1, which holds for the
    // indices of series 1.
    auto& label = m_xLabels[size_t(index)];
    if (!label) {
        const auto& point = m_points.at(index);
        label = QFontMetrics(m_labelFont).elidedText(point ? point->xLabel() : QString(), Qt::ElideRight,
                                                     GraphGeometry::kLabelWidth);
    }
    return *label;
}

void ZVGraphViewPlotView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on x is a content coordinate; y is the same in both systems.
    painter.translate(-m_offset, 0);
    const QRect exposed = event->rect();
    const qreal left = m_offset + exposed.left();
    // QRect::right() is the last pixel inside, so 1 is added to get the edge: offset 100 and an
    // exposed width of 320 from 0 give 100 to 420.
    const qreal right = m_offset + exposed.right() + 1;

    // An empty range, first above last, stands for a paint that drew no points.
    m_lastPainted = {0, -1};
    if (count() > 0 && m_series1.range) {
        const auto [first, last] = GraphGeometry::indicesTouching(left, right, m_distance, count());
        m_lastPainted = {first, last};
        if (first <= last) {
            drawXAxis(painter, first, last);
            drawSeries(painter, m_series1, first, last, {GraphStyle::accentColor(0.1), GraphStyle::accentColor()});
            drawSeries(painter, m_series2, first, last,
                       {GraphStyle::rgb(0.902, 0.949, 0.980, 0.4), GraphStyle::grey(0.7)});
        }
    }
    if (m_goalLineY) {
        // When the content is pulled beyond its start, the line begins at content x -10 instead of
        // at the widget's edge. It is drawn last and so lies over both series.
        const qreal from = std::max<qreal>(left, -10);
        painter.fillRect(QRectF(from, *m_goalLineY, right - from, 1), GraphStyle::accentColor());
    }
}

void ZVGraphViewPlotView::drawXAxis(QPainter& painter, int first, int last)
{
    const int step = GraphGeometry::labelStep(m_distance);
    const QColor tick = GraphStyle::grey(0.0, 0.3);
    painter.setFont(m_labelFont);
    painter.setPen(GraphStyle::grey(0.5));
    // Rounds first up to a multiple of step, so the same indices carry labels however far the
    // graph is scrolled: first 7 and step 5 give (7 + 4) / 5 * 5 = 10.
    for (int i = (first + step - 1) / step * step; i <= last; i += step) {
        const qreal x = GraphGeometry::pointX(i, m_distance);
        painter.fillRect(QRectF(x - 1, GraphGeometry::kBaseLine, 1, 6), tick);
        painter.drawText(QRectF(x, GraphGeometry::kBaseLine + 4, GraphGeometry::kLabelWidth, 15),
                         Qt::AlignLeft | Qt::AlignVCenter, xLabel(i));
    }
}

void ZVGraphViewPlotView::drawSeries(QPainter& painter, const Series& s, int first, int last, const Look& look) const
{
    if (!s.range || s.valued.empty())
        return;
    // The points with a value from the one before the visible ones to the one after them, so that
    // lines and fill run on across the edges exactly as if the whole series were drawn.
    // Series 2 goes only as far as the x axis of series 1.
    const auto end = std::upper_bound(s.valued.begin(), s.valued.end(), count() - 1);
    // With values at 0, 3, 4 and 9, visible indices 4 to 6 and count() above 9, the searches find
    // 4 alone; one step out on each side gives 3, 4 and 9. Positions without a value are bridged
    // by a straight line.
    auto from = std::lower_bound(s.valued.begin(), end, first);
    auto to = std::upper_bound(s.valued.begin(), end, last);
    if (from != s.valued.begin())
        --from;
    if (to != end)
        ++to;
    // Equal only when series s has no value within the positions of series 1, since otherwise the
    // steps above take in at least one.
    if (from == to)
        return;

    QPolygonF line;
    line.reserve(int(to - from) + 2);
    for (auto it = from; it != to; ++it)
        line << QPointF(GraphGeometry::pointX(*it, m_distance), GraphGeometry::yCoordinate(s.values[size_t(*it)], *s.range));

    if (count() > 1 && line.size() > 1) {
        QPolygonF fill = line;
        // Two corners on the base line, under the last and the first point, close the area below
        // the line.
        fill << QPointF(line.last().x(), GraphGeometry::kBaseLine) << QPointF(line.first().x(), GraphGeometry::kBaseLine);
        // Its sloped edges lie under the line, so the fill needs no smoothing, which would cost
        // several times as much.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.fill);
        painter.drawPolygon(fill);
        painter.setRenderHint(QPainter::Antialiasing, true);
    }

    // Segment by segment: every joint lies under a point's circle, and single lines take the
    // rasterizer's fast path where a joined polyline goes through the stroker.
    painter.setPen(QPen(look.stroke, 2, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    for (int i = 1; i < line.size(); ++i)
        painter.drawLine(line[i - 1], line[i]);

    painter.setBrush(GraphStyle::grey(0.95));
    for (auto it = from; it != to; ++it) {
        // The neighbours outside the visible indices serve only the line and the fill, so they get
        // no circle.
        if (*it < first || *it > last)
            continue;
        const QPointF& p = line[int(it - from)];
        // Whole coordinates give each circle the same smoothed edge: a point at 45.7, 80.2 is
        // drawn in the square from 42, 77 to 48, 83.
        painter.drawEllipse(QRectF(std::trunc(p.x()) - 3, std::trunc(p.y()) - 3, 6, 6));
    }
}
