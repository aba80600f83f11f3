#pragma once

#include "platform/services/HealthQuantity.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QVariantMap>

#include <optional>

namespace platform {

// One workout. The store fills uuid and source when it saves it.
struct HealthWorkout
{
    static constexpr int kTraditionalStrengthTraining = 50;

    int activityType = kTraditionalStrengthTraining;
    QDateTime startDate;
    QDateTime endDate;
    double durationSeconds = 0;
    std::optional<HealthQuantity> totalEnergyBurned;
    std::optional<double> totalDistanceMeters;
    QVariantMap metadata;

    QString uuid; // given at creation, so that samples can be added once it is saved
    QString sourceIdentifier;

    static HealthWorkout create(int activityType, const QDateTime& start, const QDateTime& end,
                                std::optional<HealthQuantity> totalEnergy = std::nullopt,
                                std::optional<double> totalDistanceMeters = std::nullopt,
                                const QVariantMap& metadata = {})
    {
        HealthWorkout w;
        w.activityType = activityType;
        w.startDate = start;
        w.endDate = end;
        w.durationSeconds = double(start.msecsTo(end)) / 1000.0;
        w.totalEnergyBurned = totalEnergy;
        w.totalDistanceMeters = totalDistanceMeters;
        w.metadata = metadata;
        w.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        return w;
    }
};

} // namespace platform
