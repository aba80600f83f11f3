#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// What the graph reads of one position of a series. Position i of the second series belongs to
// position i of the first; the x axis is laid out by the first series.
class ZVGraphViewPoint
{
public:
    virtual ~ZVGraphViewPoint();

    virtual std::optional<float> yValue() const = 0;  // series 1; none: no point at this position
    virtual std::optional<float> yValue2() const = 0; // series 2 (asked of the second series' points)
    virtual QString xLabel() const = 0;               // asked of the first series' points
    virtual QString yLabel() const = 0;               // callout text of the series-1 value
    virtual QString yLabel2() const = 0;              // callout text of the series-2 value
};

// A series. Points are immutable once handed over, so the caller and the graph may share them.
using ZVGraphViewPointList = QList<std::shared_ptr<const ZVGraphViewPoint>>;
