#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace platform {

// The kinds of health data the store keeps.
enum class HealthType
{
    BodyMass,
    BodyFatPercentage,
    ActiveEnergyBurned,
    Workout,
};

// "BodyMass", "BodyFatPercentage", "ActiveEnergyBurned", "Workout": the stored names.
QString healthTypeIdentifier(HealthType type);
std::optional<HealthType> healthTypeFromIdentifier(const QString& identifier);
// The name the permission sheet shows ("Weight", "Body Fat Percentage", ...), from the "UI" table.
QString healthTypeDisplayName(HealthType type);
QList<HealthType> allHealthTypes();

inline size_t qHash(HealthType type, size_t seed = 0) noexcept { return ::qHash(int(type), seed); }

} // namespace platform
