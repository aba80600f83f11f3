#include "core/startup/DBversionChain.h"

#include "core/LanguageTable.h"
#include "core/db/DBBatch.h"
#include "core/db/DBConnection.h"
#include "core/db/DatabaseSchema.h"
#include "core/shell/GestureHints.h"
#include "core/startup/CustomPictureConversion.h"
#include "core/startup/DatabaseFileMove.h"
#include "core/startup/SampleWorkoutWriter.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>
#include <QVariantMap>

#include <sqlite3.h>

#include <algorithm>

using platform::UserDefaults;
using platform::uiText;

namespace {

UserDefaults& defaults() { return UserDefaults::standard(); }

bool storeAndSync(const QString& key, const QVariant& value)
{
    defaults().setObject(key, value);
    return defaults().synchronize();
}

// What a step stores in the settings, with the version the step runs at; a step that passes
// (below) leaves them to the write of the step that records it.
void stageStepSettings(int step, const QVariantMap& values = {})
{
    for (auto it = values.begin(); it != values.end(); ++it)
        defaults().setObject(it.key(), it.value());
    defaults().setInteger(QStringLiteral("DBversion"), step);
}

// The same, written in one file write before the database records the step (and the steps passed
// before it): a step counts as done only once its settings are on disk.
bool storeStepSettings(int step, const QVariantMap& values = {})
{
    stageStepSettings(step, values);
    return defaults().synchronize();
}

bool groupContainerHoldsDatabase()
{
    const auto group = platform::FileLocations::groupContainer(DBConnection::kGroupContainer);
    return group && QFileInfo::exists(QDir(*group).filePath(DBConnection::kFileName));
}

} // namespace

DBversionChain::DBversionChain(DBConnection& delegateConnection, StartupHost& host)
    : m_connection(delegateConnection)
    , m_host(host)
    , m_bodyTracker(delegateConnection, host)
{
}

DBversionChain::~DBversionChain() = default;

int DBversionChain::storedVersion()
{
    // A value no version of the program writes (a text, a number beyond 28) is not trusted.
    const qint64 stored = defaults().integerForKey(QStringLiteral("DBversion"));
    return stored >= 0 && stored <= kFinalVersion ? int(stored) : 0;
}

QString DBversionChain::firstPreferredLanguage()
{
    return defaults().stringArrayForKey(QStringLiteral("AppleLanguages")).value(0);
}

bool DBversionChain::isFirstLaunch() const { return defaults().boolForKey(QStringLiteral("FirstLaunch")); }

QStringList DBversionChain::allExercisesArray() const
{
    QMutexLocker lock(&m_mutex);
    return m_allExercisesArray;
}

void DBversionChain::runStartupThreadWork()
{
    m_csvParser = std::make_unique<WBCSVParser>();
    // Set again should a launch end before they are written: they go with the first write.
    if (!defaults().hasObjectForKey(QStringLiteral("Imperial")))
        defaults().setBool(QStringLiteral("Imperial"), platform::CurrentLocale::countryCode() == QLatin1String("US"));
    if (!defaults().hasObjectForKey(QStringLiteral("ShowTipps")))
        defaults().setBool(QStringLiteral("ShowTipps"), false);

    // One handle from the tables through the indexes, its schema read once, and one transaction for
    // every step: each commit of its own would wait on the disk. The imports write on this handle
    // inside it.
    const bool opened = m_connection.openDB();
    if (!opened)
        reportUnusableDatabase(m_connection.lastError());
    bool prepared = false;
    {
        std::optional<DBBatch> shared;
        if (opened)
            shared.emplace(m_connection); // a second instance starting at the same moment waits here
        prepared = opened && prepareDatabase();
        int committed = 1; // the version on disk should the shared commit fail (a new file: none, step 1 next)
        if (prepared && !m_newDatabase) {
            // The version that holds goes to disk before any step's settings name a later one.
            prepared = shared->commit();
            if (prepared) {
                committed = m_version;
                shared.emplace(m_connection);
            } else {
                platform::ConsoleLog::log(QStringLiteral("The tables could not be created (%1); start-up stops here "
                                                         "and tries again at the next launch.")
                                              .arg(m_connection.lastError()));
            }
        }
        for (int step = 1; step <= 24 && prepared; ++step)
            runStepIfDue(step); // a step that fails leaves the version before it: no later step is due
        if (prepared) {
            // Every column they name is there now; an index not made now is made at the next launch.
            DBBatch batch(m_connection);
            DatabaseSchema::createIndexes(m_connection);
            batch.commit();
        }
        if (shared && prepared)
            commitSteps(*shared, committed);
    }
    m_connection.closeDB();
    if (!prepared) {
        m_stopped = true;
        m_version = 0;
        m_afterRecord.clear();
        defaults().synchronize();
        return;
    }
    const int language = LanguageTable::indexOfCode(firstPreferredLanguage());
    if (!defaults().hasObjectForKey(QStringLiteral("Language"))
        || defaults().integerForKey(QStringLiteral("Language")) != language)
        defaults().setInteger(QStringLiteral("Language"), language);
    // With the version the steps have reached, unless a step due on the main thread writes them with
    // its own settings soon; nothing is written when nothing changed.
    if (m_stopped || (m_version != 25 && m_version != 26))
        defaults().synchronize();
    for (const auto& action : std::exchange(m_afterRecord, {}))
        action();
    // The re-localization renames rows the steps before may still have to write.
    if (m_version >= 25 && defaults().boolForKey(QStringLiteral("LanguageChanged"))) {
        m_csvParser->updateExercises();
        storeAndSync(QStringLiteral("LanguageChanged"), false);
    }
}

void DBversionChain::runMainThreadSteps()
{
    if (m_stopped)
        return;
    if (m_version == 25 || m_version == 26) {
        DBScope scope(m_connection);
        std::optional<DBBatch> shared;
        if (scope)
            shared.emplace(m_connection);
        const int committed = m_version;
        runStepIfDue(25);
        runStepIfDue(26);
        if (shared)
            commitSteps(*shared, committed);
    }
    for (const auto& action : std::exchange(m_afterRecord, {}))
        action();
    if (m_version == 27)
        updateCutomImages(); // records the final version itself once everything is done
}

bool DBversionChain::prepareDatabase()
{
    // One immediate transaction: a second instance starting at the same moment waits here and then
    // finds what this one has created and recorded.
    std::optional<int> version;
    bool firstLaunch = false;
    {
        DBBatch batch(m_connection);
        const std::optional<QStringList> tables = DatabaseSchema::existingTables(m_connection);
        const std::optional<int> recorded = tables ? DatabaseSchema::schemaVersion(m_connection) : std::nullopt;
        if (!tables || !recorded) {
            const int code = m_connection.lastErrorCode();
            if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_CANTOPEN || code == SQLITE_IOERR
                || code == SQLITE_PERM || code == SQLITE_AUTH || code == SQLITE_READONLY)
                reportUnusableDatabase(m_connection.lastError());
            else
                platform::ConsoleLog::log(QStringLiteral("The database could not be read now (%1); start-up stops "
                                                         "here and tries again at the next launch.")
                                              .arg(m_connection.lastError()));
            return false;
        }
        if (tables->isEmpty()) {
            firstLaunch = true; // a new file, or one that was emptied
            version = 1;
        } else if (*recorded > 0) {
            version = std::min(*recorded, kFinalVersion);
        } else if (storedVersion() > 0) {
            version = storedVersion(); // written before the database kept its own version
        } else {
            version = versionShownByColumns();
        }
        // A missing table is created as the steps so far would have left it, every column there; on
        // a new file, as every step leaves it.
        const bool ready = DatabaseSchema::createTables(m_connection, firstLaunch ? kFinalVersion : *version - 1)
            && DatabaseSchema::addColumnsOfSteps(batch, 1, *version - 1)
            && (*recorded == *version || DatabaseSchema::setSchemaVersion(batch, *version)) && batch.commit();
        if (!ready) {
            platform::ConsoleLog::log(QStringLiteral("The tables could not be created (%1); start-up stops here and "
                                                     "tries again at the next launch.")
                                          .arg(m_connection.lastError()));
            return false;
        }
    }
    m_version = *version;
    m_newDatabase = firstLaunch;
    // Written with the first step's settings, or at the end of the start-up thread's work; the
    // database holds the version meanwhile.
    if (storedVersion() != m_version)
        defaults().setInteger(QStringLiteral("DBversion"), m_version);
    if (firstLaunch)
        defaults().setBool(QStringLiteral("FirstLaunch"), true);
    return true;
}

int DBversionChain::versionShownByColumns()
{
    // The earliest step whose columns are not all there; past the last schema step, the version
    // after it (step 26 only asks a question, step 27 is safe to repeat).
    const QStringList tables = DatabaseSchema::existingTables(m_connection).value_or(QStringList());
    const auto stepDone = [&](int step) {
        for (const DatabaseSchema::AddedColumn& added : DatabaseSchema::addedColumns()) {
            if (added.step == step && tables.contains(QLatin1String(added.table))
                && !DatabaseSchema::hasColumn(m_connection, QLatin1String(added.table), QLatin1String(added.column)))
                return false;
        }
        return true;
    };
    const std::pair<int, int> stepAndNext[] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {21, 22}, {25, 27}};
    int version = 1;
    for (const auto& [step, next] : stepAndNext) {
        if (!stepDone(step))
            return version;
        version = next;
    }
    return groupContainerHoldsDatabase() ? kFinalVersion : version;
}

void DBversionChain::reportUnusableDatabase(const QString& reason)
{
    const QString path = DBConnection::filePath();
    platform::ConsoleLog::log(QStringLiteral("The database %1 cannot be used (%2); it is left as it is.").arg(path, reason));
    if (!QFileInfo::exists(path))
        return; // nothing there to keep; the next launch creates it
    const QString title = uiText("DatabaseUnusableTitle", "Unreadable Database");
    // A path is one long word: a break opportunity after each separator lets it wrap in the alert.
    QString shownPath = path;
    shownPath.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    const QString message = uiText("DatabaseUnusableMessage",
                                   "This database file cannot be read (%1). It was left as it is: nothing was "
                                   "changed, and nothing was created in its place.\n%2")
                                .arg(reason, shownPath);
    const QStringList buttons {uiText("Ok", "OK")};
    m_main.post([this, title, message, buttons] { m_host.showAlert(title, message, buttons, [](int) {}); });
}

void DBversionChain::runStepIfDue(int step)
{
    if (m_version != step)
        return;
    const bool done = runStep(step);
    if (!done && m_passedFrom)
        m_version = *std::exchange(m_passedFrom, std::nullopt); // the next launch passes them again
    // Goes with the next write; the database holds the version already, or takes it with the
    // next record.
    defaults().setInteger(QStringLiteral("DBversion"), m_version);
    if (!done) {
        platform::ConsoleLog::log(
            QStringLiteral("Start-up step %1 did not finish; the next launch runs it again.").arg(step));
        m_stopped = true;
    }
}

std::optional<int> DBversionChain::versionAfterSteps(int first, int last, const std::function<bool(DBBatch&)>& writes)
{
    DBScope scope(m_connection);
    if (!scope)
        return std::nullopt;
    DBBatch batch(m_connection);
    const std::optional<int> recorded = DatabaseSchema::schemaVersion(m_connection);
    if (!recorded || *recorded < first)
        return std::nullopt;
    if (*recorded > last)
        return std::min(*recorded, kFinalVersion);
    if ((writes && !writes(batch)) || !DatabaseSchema::setSchemaVersion(batch, last + 1) || !batch.commit())
        return std::nullopt;
    return last + 1;
}

bool DBversionChain::recordStep(int step, const std::function<bool(DBBatch&)>& writes)
{
    const int first = m_passedFrom.value_or(step);
    m_passedFrom.reset();
    const std::optional<int> next = versionAfterSteps(first, step, writes);
    m_version = next.value_or(first);
    return next.has_value();
}

bool DBversionChain::passStep(int step)
{
    if (!m_passedFrom)
        m_passedFrom = step;
    m_version = step + 1;
    return true;
}

WBCSVParser::ImportStep DBversionChain::importAsStep(int step)
{
    // Due at the step, or at a step passed before it, which its record takes along.
    const int first = m_passedFrom.value_or(step);
    return {[first, step](DBConnection& c) {
                const std::optional<int> version = DatabaseSchema::schemaVersion(c);
                return version && *version >= first && *version <= step;
            },
            [step](DBBatch& b) { return DatabaseSchema::setSchemaVersion(b, step + 1); }};
}

bool DBversionChain::runStep(int step)
{
    // Settings first, in one write with the version the step runs at, then the database, whose
    // version record comes last: a step is recorded only once everything before it is written.
    // Start-up thread steps that change nothing in the database but the version pass: the next
    // step's settings write and record take them along, and until then a launch that ends runs
    // them again, which changes nothing. Each write and commit of its own would wait on the disk.
    switch (step) {
    case 1:
        return storeStepSettings(1) && recordStep(1, [this](DBBatch& b) { return alterTablesDBversion1(b); });
    case 2: {
        if (!storeStepSettings(2))
            return false;
        DBScope scope(m_connection);
        bool altered = false;
        {
            DBBatch batch(m_connection);
            altered = alterTablesDBversion2(batch) && batch.commit();
        }
        return altered && WBCSVParser(m_connection).insertBasicExercises(importAsStep(2)) && recordStep(2);
    }
    case 3:
        return storeStepSettings(3) && recordStep(3, [this](DBBatch& b) { return alterTablesDBversion3(b); });
    case 4: {
        if (!storeStepSettings(4))
            return false;
        DBScope scope(m_connection);
        bool altered = false;
        {
            DBBatch batch(m_connection);
            altered = alterTablesDBversion4(batch) && batch.commit();
        }
        // A first launch on a database found emptied in the group container gets its sample too.
        const bool sample = isFirstLaunch() || !groupContainerHoldsDatabase();
        return altered && (!sample || SampleWorkoutWriter(m_connection).demoWorkout()) && recordStep(4);
    }
    case 5:
        return storeStepSettings(5) && WBCSVParser(m_connection).insertProExercises(importAsStep(5)) && recordStep(5);
    case 6:
        stageStepSettings(6, {{QStringLiteral("TimerSeconds"), 30}, {QStringLiteral("TimerRow"), 1}});
        return passStep(6);
    case 14:
        stageStepSettings(14);
        if (!isFirstLaunch())
            queueUpdateAlert(uiText("WarningExerciseUpdate",
                                    "Exercise descriptions are now available in French, Spanish and Portuguese. The "
                                    "preinstalled exercises will be updated and you will lose your custom changes. "
                                    "The exercises you created will remain unchanged."));
        return passStep(14);
    case 16: {
        const bool first = isFirstLaunch();
        if (!storeStepSettings(16, {{QStringLiteral("NewsletterShown"), !first}, {QStringLiteral("ShowTipps"), false}})
            || !recordStep(16, [this](DBBatch& b) { return updateTableTracker(b); }))
            return false;
        if (!first)
            afterRecord([this] { m_main.after(3000, [this] { m_host.presentNewsletter(); }); });
        return true;
    }
    case 17:
        if (!defaults().hasObjectForKey(QStringLiteral("UUID")))
            defaults().setString(QStringLiteral("UUID"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        stageStepSettings(17, {{QStringLiteral("ShowTipps"), false}});
        return passStep(17);
    case 18:
        return storeStepSettings(18, {{QStringLiteral("TimerSeconds"), 30},
                                      {QStringLiteral("TimerRow"), 1},
                                      {QStringLiteral("ShowTipps"), false}})
            && WBCSVParser(m_connection).insertProExercisesNew(importAsStep(18)) && recordStep(18);
    case 19:
        stageStepSettings(19);
        if (!isFirstLaunch() && firstPreferredLanguage() == QLatin1String("tr"))
            queueUpdateAlert(uiText("WarningExerciseUpdate",
                                    "Egzersiz açıklamaları artık Türkçe. Önceden yüklenmiş egzersizler güncellenecek ve "
                                    "özel değişikliklerinizi kaybedeceksiniz. Yarattığınız egzersizler değişmeyecek."));
        return passStep(19);
    case 20: {
        QVariantMap hints;
        for (const char* hint : kGestureHints)
            hints.insert(QLatin1String(hint), false);
        stageStepSettings(20, {{QLatin1String(kTippsDictionary), hints}});
        if (!isFirstLaunch() && firstPreferredLanguage() == QLatin1String("zh-Hans"))
            queueUpdateAlert(uiText("WarningExerciseUpdate",
                                    "我们已经推出中文版的健身动作描述。软件自带的健身动作描述已经更新，您将失去对该类动作的个性化设置。"
                                    "您自行创建的健身动作将保持不变。"));
        return passStep(20);
    }
    case 21:
    case 23:
        return storeStepSettings(step) && recordStep(step, [this](DBBatch& b) { return alterTablesDBversion5(b); });
    case 24: {
        if (!storeStepSettings(24, {{QStringLiteral("healthKitAnchorWeight"), QVariant::fromValue<qint64>(0)},
                                    {QStringLiteral("healthKitAnchorBodyFat"), QVariant::fromValue<qint64>(0)}})
            || !recordStep(24))
            return false;
        if (m_host.isHealthDataAvailable()) {
            // Once the anchors' reset is recorded: a sync begun before it could import twice. Nothing
            // waits for the answer; it arrives on a health-store thread.
            afterRecord([this, toShare = isFirstLaunch() ? BodyTrackerStartup::dataTypesToWriteWithWorkout()
                                                         : BodyTrackerStartup::dataTypesToWrite()] {
                m_host.requestHealthAuthorization(toShare, BodyTrackerStartup::dataTypesToRead(),
                                                  [this](bool success) { m_bodyTracker.healthKitInitialSync(success); });
            });
        }
        return true;
    }
    case 25: {
        const bool imperial = defaults().boolForKey(QStringLiteral("Imperial"));
        const QVariantMap units {
            {QStringLiteral("UnitWeight"), imperial ? QStringLiteral("Lb") : QStringLiteral("Kg")},
            {QStringLiteral("UnitDistance"), imperial ? QStringLiteral("Mile") : QStringLiteral("Km")},
            {QStringLiteral("UnitHeight"), imperial ? QStringLiteral("Inch") : QStringLiteral("Centimeter")},
            {QStringLiteral("UnitCalories"), QStringLiteral("kcal")},
        };
        for (auto it = units.begin(); it != units.end(); ++it)
            defaults().setObject(it.key(), it.value());
        {
            // The last weight is read from the tracker, which this step leaves as it is; storing it
            // writes the settings, the units with it, so the step's own write below finds nothing
            // left to write unless that write failed.
            DBScope scope(m_connection);
            m_bodyTracker.getLastWeightFromTableTracker();
        }
        if (!storeStepSettings(25, units)
            || !recordStep(25, [this](DBBatch& b) { return alterTableLogAddCalories(b) && updateLogSetCalories(b); }))
            return false;
        const bool askForWorkouts = m_host.isHealthDataAvailable() && !isFirstLaunch();
        afterRecord([this, askForWorkouts] {
            if (askForWorkouts)
                m_host.requestHealthAuthorization({HealthType::Workout, HealthType::ActiveEnergyBurned}, {}, [](bool) {});
            m_bodyTracker.caloriesCountQuestion();
        });
        return true;
    }
    case 26: {
        const QString language = firstPreferredLanguage();
        if (!isFirstLaunch() && (language == QLatin1String("it") || language == QLatin1String("ja")))
            queueUpdateAlert(uiText("WarningExerciseUpdate",
                                    "Exercise descriptions are now available in Italian, Japanese and traditional "
                                    "Chinese. The preinstalled exercises will be updated and you will lose your "
                                    "custom changes. The exercises you created will remain unchanged."));
        return storeStepSettings(26, {{QStringLiteral("FirstLaunch"), false}}) && recordStep(26);
    }
    default: // nothing but the version; these run on the start-up thread only
        stageStepSettings(step);
        return passStep(step);
    }
}

bool DBversionChain::alterTablesDBversion1(DBBatch& batch) { return DatabaseSchema::addColumnsOfSteps(batch, 1, 1); }

bool DBversionChain::alterTablesDBversion2(DBBatch& batch)
{
    return DatabaseSchema::addColumnsOfSteps(batch, 2, 2)
        && batch.exec(QStringLiteral("UPDATE WORKOUT SET order_nr = '0' WHERE order_nr IS NULL"));
}

bool DBversionChain::alterTablesDBversion3(DBBatch& batch) { return DatabaseSchema::addColumnsOfSteps(batch, 3, 3); }

bool DBversionChain::alterTablesDBversion4(DBBatch& batch) { return DatabaseSchema::addColumnsOfSteps(batch, 4, 4); }

bool DBversionChain::alterTablesDBversion5(DBBatch& batch) { return DatabaseSchema::addColumnsOfSteps(batch, 21, 21); }

bool DBversionChain::alterTableLogAddCalories(DBBatch& batch)
{
    // Only the column: every row's value is set by updateLogSetCalories right after.
    return batch.prepares(QStringLiteral("select calories from log"))
        || batch.exec(QStringLiteral("ALTER TABLE LOG ADD 'calories' TEXT"));
}

bool DBversionChain::updateLogSetCalories(DBBatch& batch) { return batch.exec(QStringLiteral("UPDATE LOG SET calories = '0'")); }

bool DBversionChain::updateTableTracker(DBBatch& batch)
{
    return batch.exec(QStringLiteral(
        "UPDATE TRACKER SET height = NULL, body_fat = NULL, bmi = NULL, lbm = NULL, neck = NULL, chest = NULL, "
        "biceps_left = NULL, biceps_right = NULL, waist = NULL, hips = NULL, tighs_left = NULL, tighs_right = NULL, "
        "calves_left = NULL, calves_right = NULL"));
}

void DBversionChain::updateCutomImages()
{
    m_host.showProgressOverlay();
    platform::Dispatch::toBackgroundQueue([this] {
        // Another launch on this data root waits here, then finds the file moved and the step recorded.
        const DatabaseFileMove::OtherLaunchesLock others;
        QStringList names;
        const bool converted = CustomPictureConversion::convert(m_connection, &names);
        {
            QMutexLocker lock(&m_mutex);
            m_allExercisesArray = names;
        }
        std::optional<int> next;
        if (converted) {
            DatabaseFileMove::moveIntoGroupContainer();
            next = versionAfterSteps(27, 27);
        }
        m_main.post([this, next] {
            m_host.hideProgressOverlay();
            if (!next) {
                platform::ConsoleLog::log(QStringLiteral("Start-up step 27 did not finish; the next launch runs it again."));
                return;
            }
            m_version = *next;
            defaults().setInteger(QStringLiteral("DBversion"), m_version);
            defaults().setBool(QStringLiteral("FirstLaunch"), false);
            defaults().synchronize();
        });
    });
}

void DBversionChain::afterRecord(std::function<void()> action) { m_afterRecord.push_back(std::move(action)); }

void DBversionChain::commitSteps(DBBatch& shared, int committedVersion)
{
    if (shared.commit())
        return;
    // Nothing since the last commit is on disk: those steps run again at the next launch, and
    // nothing they would have set off happens.
    m_afterRecord.clear();
    m_passedFrom.reset();
    if (m_version != committedVersion) {
        platform::ConsoleLog::log(
            QStringLiteral("Start-up steps from %1 on were not recorded; the next launch runs them again.")
                .arg(committedVersion));
        m_version = committedVersion;
        m_stopped = true;
        defaults().setInteger(QStringLiteral("DBversion"), m_version);
    }
}

void DBversionChain::queueUpdateAlert(const QString& message)
{
    const QString title = uiText("TransferAttention", "Attention!");
    const QStringList buttons {uiText("Cancel", "Cancel"), uiText("Ok", "OK")};
    m_main.post([this, title, message, buttons] {
        m_host.showAlert(title, message, buttons, [this](int index) { updateExercisesAlertClickedButtonAtIndex(index); });
    });
}

void DBversionChain::updateExercisesAlertClickedButtonAtIndex(int buttonIndex)
{
    if (buttonIndex != 1)
        return;
    m_host.showProgressOverlay();
    platform::Dispatch::toBackgroundQueue([this] {
        WBCSVParser parser;
        parser.updateExercises();
        m_main.post([this] { m_host.hideProgressOverlay(); });
    });
}
