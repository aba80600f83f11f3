#pragma once

#include "core/MainThreadCalls.h"
#include "core/startup/BodyTrackerStartup.h"
#include "core/startup/StartupHost.h"
#include "core/startup/WBCSVParser.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class DBBatch;
class DBConnection;

// The start-up work of every launch and the numbered one-time steps keyed by the stored integer
// "DBversion" (1 to 27; 28 when all have run). A step runs when "DBversion" equals its number and
// then stores the next number, so one launch passes every step from the stored version on.
// Steps 1 to 24 run on the start-up thread, 25 to 27 on the main thread once the root is shown.
//
// Every step can be run again after a launch that was ended in its middle: columns are probed
// before they are added and filled in the same transaction, the sample workout is written only
// when it is not there, imports replace rows by name, and version 28 is stored only once the
// picture conversion and the database move have finished. Works on the application delegate's
// connection; whatever it shows goes through the host on the main thread and never waits.
class DBversionChain
{
public:
    static constexpr int kFinalVersion = 28;

    DBversionChain(DBConnection& delegateConnection, StartupHost& host);
    ~DBversionChain();

    // Start-up thread: the importer, the first defaults, the tables, steps 1 to 24, "Language" and,
    // when "LanguageChanged" is set, the re-localization of the catalogue.
    void runStartupThreadWork();
    // Main thread, after the root is shown: steps 25 to 27. Step 27 finishes in the background.
    void runMainThreadSteps();

    static int storedVersion();
    static QString firstPreferredLanguage();

    // Schema steps on the delegate's connection, which the caller opens.
    void alterTablesDBversion1();
    void alterTablesDBversion2();
    void alterTablesDBversion3();
    void alterTablesDBversion4();
    void alterTablesDBversion5(); // LOG.workout_time when missing
    void alterTableLogAddCalories();
    void updateLogSetCalories();
    void updateTableTracker();
    // Step 27: the picture conversion behind a progress overlay, then the database move, then
    // version 28 and "FirstLaunch" NO.
    void updateCutomImages();

    // The catalogue-update alert's buttons: 1 ("Ok") re-localizes the catalogue in the background
    // behind a progress overlay; 0 ("Cancel") does nothing.
    void updateExercisesAlertClickedButtonAtIndex(int buttonIndex);

    WBCSVParser* csvParser() const { return m_csvParser.get(); }
    BodyTrackerStartup& bodyTracker() { return m_bodyTracker; }
    QStringList allExercisesArray() const;

private:
    void runStepIfDue(int step);
    void runStep(int step);
    void queueUpdateAlert(const QString& message);
    bool isFirstLaunch() const;
    static bool addColumn(DBBatch& batch, const char* table, const char* column, const std::optional<QString>& fill);
    static bool setAllCaloriesToZero(DBBatch& batch);

    DBConnection& m_connection;
    StartupHost& m_host;
    BodyTrackerStartup m_bodyTracker;
    MainThreadCalls m_main;
    std::unique_ptr<WBCSVParser> m_csvParser;
    mutable QMutex m_mutex;
    QStringList m_allExercisesArray;
};
