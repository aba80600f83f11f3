#pragma once

#include "core/graph/GraphGeometry.h"
#include "core/graph/ZVGraphViewPoint.h"

#include <QFont>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

// The scrolled content of the graph: x-axis ticks and labels, the fills, lines and point circles of
// both series and the goal line. It is the size of the visible area and paints only the points that
// reach into it, so a series of any length costs the same per frame. The goal label and the callout
// are its children, placed in content coordinates minus the offset.
class ZVGraphViewPlotView : public QWidget
{
    Q_OBJECT

public:
    explicit ZVGraphViewPlotView(QWidget* parent);

    // Takes both series (drops the x labels drawn so far). Series 2 is drawn only as far as series 1 goes.
    void setSeries(const ZVGraphViewPointList& data, const ZVGraphViewPointList& data2);
    int count() const { return int(m_series1.values.size()); }
    // The values of a series (1 or 2), NaN where a position has none.
    const std::vector<float>& values(int series) const;

    void setRanges(std::optional<ZVGraphRange> range1, std::optional<ZVGraphRange> range2);
    std::optional<ZVGraphRange> range(int series) const;
    qreal valueToYCoordinate(float value, int series = 1) const;
    float yCoordinateToValue(qreal y, int series = 1) const;

    void setPointDistance(int distance);
    int pointDistance() const { return m_distance; }
    void setContentOffset(int offset);
    int contentOffset() const { return m_offset; }
    void setGoalLineY(std::optional<int> y);

    // The indices the last paint drew, for checking that only the visible part is painted.
    std::pair<int, int> lastPaintedIndices() const { return m_lastPainted; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Series
    {
        std::vector<float> values;
        std::vector<int> valued; // indices with a value, ascending
        std::optional<ZVGraphRange> range;
    };
    struct Look
    {
        QColor fill;
        QColor stroke;
    };

    const Series& series(int number) const { return number == 2 ? m_series2 : m_series1; }
    static Series extract(const ZVGraphViewPointList& points, int count, bool second);
    const QString& xLabel(int index);
    void drawXAxis(QPainter& painter, int first, int last);
    void drawSeries(QPainter& painter, const Series& series, int first, int last, const Look& look) const;

    ZVGraphViewPointList m_points;
    Series m_series1;
    Series m_series2;
    std::vector<std::optional<QString>> m_xLabels; // formatted and elided on first use
    int m_distance = GraphGeometry::kDefaultPointDistance;
    int m_offset = 0;
    std::optional<int> m_goalLineY;
    QFont m_labelFont;
    std::pair<int, int> m_lastPainted {0, -1};
};
