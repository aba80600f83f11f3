#pragma once

#include "platform/services/HealthQuantity.h"
#include "platform/services/HealthType.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

namespace platform {

// One quantity sample. The store fills uuid, source and anchor when it saves the sample.
struct HealthSample
{
    HealthType type = HealthType::BodyMass;
    HealthQuantity quantity;
    QDateTime startDate;
    QDateTime endDate;
    QVariantMap metadata;

    QString uuid;
    QString sourceIdentifier; // the application that saved it
    qint64 anchor = 0;        // its position in the store's history
    QString workoutUuid;      // the workout it was added to, if any

    static HealthSample quantitySample(HealthType type, const HealthQuantity& quantity, const QDateTime& start,
                                       const QDateTime& end, const QVariantMap& metadata = {})
    {
        HealthSample s;
        s.type = type;
        s.quantity = quantity;
        s.startDate = start;
        s.endDate = end;
        s.metadata = metadata;
        return s;
    }
};

// Metadata keys the store knows.
inline const QString kHealthMetadataTimeZone = QStringLiteral("TimeZone");
inline const QString kHealthMetadataBrandName = QStringLiteral("BrandName");

} // namespace platform
