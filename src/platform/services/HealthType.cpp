/*
 * Maps health types to the names used for storing them and to the names people see, and back from
 * a stored name. The list at the end drives the reverse lookup, so a new type needs a case in both
 * switches and an entry in that list.
 */
#include "platform/services/HealthType.h"

#include "platform/foundation/Bundle.h"

namespace platform {

QString healthTypeIdentifier(HealthType type)
{
    switch (type) {
    case HealthType::BodyMass:
        return QStringLiteral("BodyMass");
    case HealthType::BodyFatPercentage:
        return QStringLiteral("BodyFatPercentage");
    case HealthType::ActiveEnergyBurned:
        return QStringLiteral("ActiveEnergyBurned");
    case HealthType::Workout:
        return QStringLiteral("Workout");
    }
    // Reached only by a value outside the enumeration, such as a bad cast.
    return {};
}

// Compares exactly, case included: "BodyMass" gives BodyMass, while "bodymass" or the display name
// "Weight" gives nullopt.
std::optional<HealthType> healthTypeFromIdentifier(const QString& identifier)
{
    for (HealthType type : allHealthTypes())
        if (healthTypeIdentifier(type) == identifier)
            return type;
    return std::nullopt;
}

QString healthTypeDisplayName(HealthType type)
{
    switch (type) {
    case HealthType::BodyMass:
        return uiText("HealthTypeBodyMass", "Weight");
    case HealthType::BodyFatPercentage:
        return uiText("HealthTypeBodyFat", "Body Fat Percentage");
    case HealthType::ActiveEnergyBurned:
        return uiText("HealthTypeActiveEnergy", "Active Energy");
    case HealthType::Workout:
        return uiText("HealthTypeWorkouts", "Workouts");
    }
    return {};
}

QList<HealthType> allHealthTypes()
{
    return {HealthType::BodyMass, HealthType::BodyFatPercentage, HealthType::ActiveEnergyBurned, HealthType::Workout};
}

} // namespace platform
