#pragma once

#include "core/MainThreadCalls.h"
#include "core/startup/BodyTrackerStartup.h"
#include "core/startup/StartupHost.h"
#include "core/startup/WBCSVParser.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DBBatch;
class DBConnection;

// The start-up work of every launch and the numbered one-time steps (1 to 27; 28 when all have run).
// A step runs when the version equals its number and then records the next number, so one launch
// passes every step from the recorded version on. Steps 1 to 24 run on the start-up thread, 25 to
// 27 on the main thread once the root is shown. A start-up thread step that changes nothing in the
// database but the version is written and recorded together with the next step that does.
//
// The database records its own version (PRAGMA user_version), in the same transaction as the
// step's last writes, and only when every statement of the step succeeded; "DBversion" in the
// settings follows it. Which version holds: a database without tables is a first launch; one with
// a version of its own, that version; one written before it kept its version (tables, version 0),
// the settings' "DBversion" when readable, else the version its columns show. So damaged settings
// never run a step again over a database that has done it. Each step checks the database's version
// inside its transaction, so a second instance never repeats what the first has done. A step's
// settings are written in one file write together with the version it runs at, before the database
// records the step (a write per key would wait on the disk each time); the version reached goes
// with the next write, or with the one at the end of the thread's work.
//
// The start-up thread's steps share one transaction, the imports' with them, and so do steps 25 and
// 26: a commit waits on the disk, and a launch ended before it leaves the database as the last
// commit did, which the next launch resumes from. What a step sets off outside the database (the
// health authorization, the newsletter, the calorie question) waits for that commit. Before the
// steps, the version that holds is committed by itself unless the database is new: the settings'
// "DBversion" must never be ahead of a database that keeps none of its own.
//
// Every step can be run again after a launch that was ended in its middle: columns are probed
// before they are added and filled in the same transaction, the sample workout is written whole or
// not at all, imports replace rows by name, and version 28 is recorded only once the picture
// conversion and the database move have finished. A database that cannot be opened or read stops
// the chain untouched, with one alert. Works on the application delegate's connection; whatever
// it shows goes through the host on the main thread and never waits.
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

    // The settings' "DBversion" (0: nothing readable stored, or a value outside 0..28).
    static int storedVersion();
    static QString firstPreferredLanguage();

    // Schema steps on the delegate's connection, which the caller opens; false when a statement failed.
    bool alterTablesDBversion1(DBBatch& batch);
    bool alterTablesDBversion2(DBBatch& batch);
    bool alterTablesDBversion3(DBBatch& batch);
    bool alterTablesDBversion4(DBBatch& batch);
    bool alterTablesDBversion5(DBBatch& batch); // LOG.workout_time when missing
    bool alterTableLogAddCalories(DBBatch& batch);
    bool updateLogSetCalories(DBBatch& batch);
    bool updateTableTracker(DBBatch& batch);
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
    // On the open connection: reads which version holds, creates what is missing and records the
    // version; false (and the database untouched or unchanged) when it cannot.
    bool prepareDatabase();
    int versionShownByColumns();
    void reportUnusableDatabase(const QString& reason);
    void runStepIfDue(int step);
    bool runStep(int step);
    // Runs the step's database writes and records its next version in the same transaction, when
    // the database is at the step or at a step passed before it; when it has passed the step
    // already (another instance) it only takes that version. False when a statement or the commit
    // failed: the version is then the database's, before the steps passed.
    bool recordStep(int step, const std::function<bool(DBBatch&)>& writes = {});
    // The same without taking the version: the version the database is at afterwards, or nothing.
    std::optional<int> versionAfterSteps(int first, int last, const std::function<bool(DBBatch&)>& writes = {});
    // A step whose only database change is the version takes its next version unrecorded.
    bool passStep(int step);
    // A catalogue import as the step, recording it (and the steps passed before it).
    WBCSVParser::ImportStep importAsStep(int step);
    void queueUpdateAlert(const QString& message);
    bool isFirstLaunch() const;
    // Runs once the steps' shared transaction is committed; dropped when that commit fails.
    void afterRecord(std::function<void()> action);
    // Commits the shared transaction; when it fails, the version falls back to the one committed
    // before it and nothing waiting for the commit runs.
    void commitSteps(DBBatch& shared, int committedVersion);

    DBConnection& m_connection;
    StartupHost& m_host;
    BodyTrackerStartup m_bodyTracker;
    MainThreadCalls m_main;
    std::unique_ptr<WBCSVParser> m_csvParser;
    mutable QMutex m_mutex;
    QStringList m_allExercisesArray;
    int m_version = 0;     // the version this launch has reached (0: not read, or unusable)
    std::optional<int> m_passedFrom; // the database's version while steps from it on are passed
    bool m_stopped = false; // a step failed, or the database could not be used: no more steps
    std::vector<std::function<void()>> m_afterRecord;
    bool m_newDatabase = false; // the tables were made at this launch, in the shared transaction
};
