#pragma once

#include "platform/services/HealthPermissionPresenter.h"
#include "platform/services/HealthSample.h"
#include "platform/services/HealthWorkout.h"
#include "platform/services/ServiceError.h"

#include <QDateTime>
#include <QList>
#include <QSet>

#include <functional>
#include <optional>

namespace platform {

// A handle to the device's health store: a local store in its own SQLite file under the data root's
// "platform/health", apart from the application's data, so that it outlives a reinstall. Handles are
// cheap; they all share one store and one health-store queue. Every answer (authorization,
// saves, queries) arrives on that queue's thread, never on the main thread.
//
// Authorization is kept per type and direction. A request shows the permission sheet (through the
// installed HealthPermissionPresenter) only for types not answered before; answered requests
// complete at once. Saving needs share permission for the type; a query for a type without read
// permission sees only what this application saved itself.
class HealthStore
{
public:
    enum class AuthorizationStatus
    {
        NotDetermined,
        SharingDenied,
        SharingAuthorized,
    };

    using Completion = std::function<void(bool success, const std::optional<ServiceError>& error)>;
    using AnchoredResults =
        std::function<void(const QList<HealthSample>& samples, qint64 newAnchor, const std::optional<ServiceError>& error)>;
    using SampleResults = std::function<void(const QList<HealthSample>& samples, const std::optional<ServiceError>& error)>;
    using WorkoutResults =
        std::function<void(const QList<HealthWorkout>& workouts, const std::optional<ServiceError>& error)>;

    // Whether the device has a health store (platform setting "health/available", default true).
    static bool isHealthDataAvailable();
    // The source identifier of what this application saves.
    static QString applicationSourceIdentifier();

    AuthorizationStatus authorizationStatusForType(HealthType type) const;
    void requestAuthorization(const QSet<HealthType>& shareTypes, const QSet<HealthType>& readTypes,
                              Completion completion) const;

    void saveSample(const HealthSample& sample, Completion completion) const;
    void saveWorkout(const HealthWorkout& workout, Completion completion) const;
    // Saves the samples as belonging to a saved workout.
    void addSamplesToWorkout(const QList<HealthSample>& samples, const HealthWorkout& workout,
                             Completion completion) const;
    void deleteObject(const QString& uuid, Completion completion) const;

    // Every sample of the type saved after the anchor (0: from the beginning), oldest first, at most
    // `limit` (0: no limit), and the anchor to continue from.
    void executeAnchoredQuery(HealthType type, qint64 anchor, int limit, AnchoredResults results) const;
    // Samples whose span meets [from, to), by start date (limit 0: no limit).
    void executeSampleQuery(HealthType type, const QDateTime& from, const QDateTime& to, int limit,
                            SampleResults results) const;
    void executeWorkoutQuery(const QDateTime& from, const QDateTime& to, WorkoutResults results) const;

    // True on the health-store queue's thread.
    static bool isHealthStoreThread();
    static QString databasePath();

    // The permission sheet; not owned. Without one, a request that needs the sheet fails.
    static void setPermissionPresenter(HealthPermissionPresenter* presenter);

    // Tests: answers as if given in the sheet; closing the store as at a restart.
    static void setAuthorizationForTesting(HealthType type, bool share, bool allowed);
    static void closeForTesting();
    // Tests: a sample as another application (a scale, a phone) would have saved it; synchronous.
    static bool addSampleFromOtherSourceForTesting(const HealthSample& sample, const QString& sourceIdentifier);
};

} // namespace platform
