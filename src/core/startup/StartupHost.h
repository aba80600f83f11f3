#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// Health-store data types and units as the start-up work names them.
enum class HealthType { BodyMass, BodyFatPercentage, Workout, ActiveEnergyBurned };
enum class HealthUnit { Kilogram, Pound, Percent }; // Percent: fractions, 0.25 for 25 %

inline size_t qHash(HealthType type, size_t seed = 0) { return ::qHash(int(type), seed); }

struct HealthSample
{
    double value = 0; // in the unit that was asked for
    QDateTime start;
};

// What the start-up work needs of the user interface and of the platform's services. The
// application delegate implements it; tests use a fake.
//
// The interface calls (alerts, overlay, sheets, newsletter) are made on the main thread. Alerts
// queue: each is shown after the ones before it has been answered, and a call never waits for the
// answer. The health-store calls may be made from any thread and answer on a health-store thread.
class StartupHost
{
public:
    virtual ~StartupHost() = default;

    // An alert with these buttons (index 0 first); answer gets the index of the button pressed.
    virtual void showAlert(const QString& title, const QString& message, const QStringList& buttons,
                           std::function<void(int buttonIndex)> answer) = 0;
    // The indeterminate progress overlay over the window, shown and hidden animated.
    virtual void showProgressOverlay() = 0;
    virtual void hideProgressOverlay() = 0;
    // The newsletter invitation over the window; returns at once.
    virtual void presentNewsletter() = 0;
    // The body tracker's add-entry sheet for a weight, as the calorie set-up opens it (title
    // "Weight", 300 x 148 points, its calories flag on): its Save stores the entry and posts
    // "CaloriesWeightEntered"; Cancel stores nothing.
    virtual void presentWeightSheet() = 0;

    virtual bool isHealthDataAvailable() = 0;
    virtual void requestHealthAuthorization(const QSet<HealthType>& toShare, const QSet<HealthType>& toRead,
                                            std::function<void(bool success)> completion) = 0;
    // Every sample of the type added after the anchor (0: from the beginning), in that unit, and the
    // new anchor; ok is false when the query failed.
    virtual void queryHealthSamples(HealthType type, HealthUnit unit, qint64 anchor,
                                    std::function<void(bool ok, const QList<HealthSample>& samples,
                                                       qint64 newAnchor)> results) = 0;
    virtual void saveHealthSample(HealthType type, HealthUnit unit, double value, const QDateTime& moment,
                                  std::function<void(bool success)> completion) = 0;
};
