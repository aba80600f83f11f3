#pragma once

#include "platform/services/HealthType.h"

#include <QString>

#include <optional>

namespace platform {

enum class HealthUnit
{
    Kilogram,
    Pound,
    Stone,
    Percent, // values are fractions: 0.25 is 25 %
    Kilocalorie,
    Kilojoule,
};

// A value with its unit. Conversions use the exact definitions (1 lb = 0.45359237 kg, 1 st = 14 lb,
// 1 kcal = 4.184 kJ) and round once; a value read in the unit it was saved in comes back unchanged.
class HealthQuantity
{
public:
    HealthQuantity() = default;
    HealthQuantity(double value, HealthUnit unit)
        : m_value(value)
        , m_unit(unit)
    {
    }

    double value() const { return m_value; }
    HealthUnit unit() const { return m_unit; }

    bool isCompatibleWith(HealthUnit unit) const;
    // The value in another unit of the same kind; nothing for a unit of another kind.
    std::optional<double> valueIn(HealthUnit unit) const;

    // "kg", "lb", "st", "%", "kcal", "kJ".
    static QString unitText(HealthUnit unit);
    static std::optional<HealthUnit> unitFromText(const QString& text);
    // The unit a quantity of the type must be compatible with (body mass: kg; body fat: %; energy: kcal).
    static std::optional<HealthUnit> canonicalUnit(HealthType type);

    bool operator==(const HealthQuantity& other) const = default;

private:
    double m_value = 0;
    HealthUnit m_unit = HealthUnit::Kilogram;
};

} // namespace platform
