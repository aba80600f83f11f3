#pragma once

#include "core/graph/ZVGraphViewPoint.h"

#include <QString>

#include <memory>

// One entry of a measurement graph: its date text and value, with the unit shown after the value
// in the callout. One series only.
class GraphPoint2 final : public ZVGraphViewPoint
{
public:
    // dateText: a TRACKER date text ("yyyy-MM-dd HH:mm:ss +0000").
    static std::shared_ptr<GraphPoint2> initWithIDValue(const QString& dateText, float value);

    QString pkk() const { return m_pkk; }
    float valuee() const { return m_valuee; }
    QString unitForYlabel() const { return m_unitForYlabel; }
    void setUnitForYlabel(const QString& unit) { m_unitForYlabel = unit; }

    std::optional<float> yValue() const override { return m_valuee; }
    std::optional<float> yValue2() const override { return std::nullopt; }
    // The day in the region's short date style, read and written in GMT.
    QString xLabel() const override;
    // "72,50 Kg": two decimals with the region's separator, then the unit.
    QString yLabel() const override;
    QString yLabel2() const override { return {}; }

private:
    QString m_pkk;
    float m_valuee = 0;
    QString m_unitForYlabel;
};
