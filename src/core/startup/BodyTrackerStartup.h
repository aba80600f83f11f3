#pragma once

#include "core/MainThreadCalls.h"
#include "core/db/MeasurementColumn.h"
#include "core/db/TrackerEntryRow.h"
#include "core/startup/StartupHost.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

class DBConnection;
namespace platform {
struct Notification;
}

// The body tracker's part of start-up, as operations of the application delegate: the newest
// weight into "lastWeight", the calorie question and its weight check, the observer of
// "CaloriesWeightEntered", the health-store type sets and the health-store sync that completes the
// first authorization. Uses the delegate's connection and the host for what is shown.
class BodyTrackerStartup
{
public:
    static const QString kCaloriesWeightEntered; // "CaloriesWeightEntered"

    BodyTrackerStartup(DBConnection& delegateConnection, StartupHost& host);

    // The newest non-NULL weight by date text into "lastWeight" ("0" when there is none); nothing is
    // stored when the query cannot be prepared. The caller opens and closes the connection.
    void getLastWeightFromTableTracker();
    // Every weight entry, newest first, into data(). The caller opens and closes the connection.
    void getDataFromTableTracker();
    QList<TrackerEntryRow> data() const;
    // One entry that fills one measurement column ("weight" or "body_fat" here) on the open connection.
    bool insertEntryIntoTrackerWithDateWithDataForRow(const QString& date, const QString& value, MeasurementColumn row);

    // Main thread. "Count calories?": No stores "settingCalories" NO, Yes sends checkLastWeight.
    void caloriesCountQuestion();
    void caloriesQuestionAnswered(int buttonIndex); // 0 No, 1 Yes (also the older alert with tag 11)
    // With no known weight (TrackerStore::knownWeight) the weight sheet, else "settingCalories" YES.
    void checkLastWeight();
    // "CaloriesWeightEntered" switches calorie counting on; any other notification is ignored.
    void receiveNotification(const platform::Notification& notification);

    static QSet<HealthType> dataTypesToRead();
    static QSet<HealthType> dataTypesToWrite();
    static QSet<HealthType> dataTypesToWriteWithWorkout();

    // The completion of the first health-store authorization (a health-store thread): imports the
    // store's body-mass and body-fat samples, exports the stored weights once and moves the
    // body-mass anchor past what the store holds. Nothing waits for it.
    void healthKitInitialSync(bool success);

private:
    void importSamples(HealthType type, HealthUnit unit, const char* anchorKey, MeasurementColumn row, double factor,
                       bool setsLastWeight);
    void exportStoredWeights(HealthUnit unit);

    DBConnection& m_connection;
    StartupHost& m_host;
    MainThreadCalls m_main;
    mutable QMutex m_mutex;
    QList<TrackerEntryRow> m_data;
    bool m_weightImportStored = false; // main thread: the first sync's body-mass batch is stored
};
