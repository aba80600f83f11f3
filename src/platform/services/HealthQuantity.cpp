/*
 * Converts amounts between units of one kind through a table of whole-number factors, and maps
 * units to their texts and health types to their base units. A new unit needs a row in the table,
 * since info falls back to the kilogram row for one it does not find.
 */
#include "platform/services/HealthQuantity.h"

namespace platform {
namespace {

enum class Kind
{
    Mass,
    Fraction,
    Energy,
};

struct UnitInfo
{
    HealthUnit unit;
    const char* text;
    Kind kind;
    long long factor; // in the kind's smallest whole unit: 1e-8 kg, 1 (fraction), 1 J
};

// The health store saves these texts with its samples, so changing one would keep saved rows from
// being matched to their unit.
constexpr UnitInfo kUnits[] = {
    {HealthUnit::Kilogram, "kg", Kind::Mass, 100000000LL},
    {HealthUnit::Pound, "lb", Kind::Mass, 45359237LL},
    {HealthUnit::Stone, "st", Kind::Mass, 14LL * 45359237LL},
    {HealthUnit::Percent, "%", Kind::Fraction, 1LL},
    {HealthUnit::Kilocalorie, "kcal", Kind::Energy, 4184LL},
    {HealthUnit::Kilojoule, "kJ", Kind::Energy, 1000LL},
};

const UnitInfo& info(HealthUnit unit)
{
    for (const UnitInfo& i : kUnits)
        if (i.unit == unit)
            return i;
    return kUnits[0];
}

} // namespace

bool HealthQuantity::isCompatibleWith(HealthUnit unit) const { return info(unit).kind == info(m_unit).kind; }

std::optional<double> HealthQuantity::valueIn(HealthUnit unit) const
{
    if (!isCompatibleWith(unit))
        return std::nullopt;
    if (unit == m_unit)
        return m_value;
    // Multiplies before dividing, so the value is rounded to double only at the end: 150 lb is 150
    // * 45359237 / 100000000 = 68.0388555 kg.
    const long double scaled = static_cast<long double>(m_value) * info(m_unit).factor / info(unit).factor;
    return static_cast<double>(scaled);
}

QString HealthQuantity::unitText(HealthUnit unit) { return QString::fromLatin1(info(unit).text); }

// The match is exact and case-sensitive: "kg" is found, "KG" is not.
std::optional<HealthUnit> HealthQuantity::unitFromText(const QString& text)
{
    for (const UnitInfo& i : kUnits)
        if (text == QLatin1String(i.text))
            return i.unit;
    return std::nullopt;
}

std::optional<HealthUnit> HealthQuantity::canonicalUnit(HealthType type)
{
    switch (type) {
    case HealthType::BodyMass:
        return HealthUnit::Kilogram;
    case HealthType::BodyFatPercentage:
        return HealthUnit::Percent;
    case HealthType::ActiveEnergyBurned:
        return HealthUnit::Kilocalorie;
    case HealthType::Workout:
        break;
    }
    return std::nullopt;
}

} // namespace platform
