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
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>
#include <QVariantMap>

using platform::UserDefaults;
using platform::uiText;

namespace {

UserDefaults& defaults() { return UserDefaults::standard(); }

void storeAndSync(const QString& key, const QVariant& value)
{
    defaults().setObject(key, value);
    defaults().synchronize();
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

int DBversionChain::storedVersion() { return int(defaults().integerForKey(QStringLiteral("DBversion"))); }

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
    if (!defaults().hasObjectForKey(QStringLiteral("Imperial")))
        storeAndSync(QStringLiteral("Imperial"), platform::CurrentLocale::countryCode() == QLatin1String("US"));
    if (!defaults().hasObjectForKey(QStringLiteral("ShowTipps")))
        storeAndSync(QStringLiteral("ShowTipps"), false);
    if (storedVersion() == 0) {
        defaults().setInteger(QStringLiteral("DBversion"), 1);
        defaults().setBool(QStringLiteral("FirstLaunch"), true);
        defaults().synchronize();
    }

    // The connection stays open from the tables through step 7; the importer writes on its own
    // connection meanwhile, so every step leaves this one with no transaction and no statement open.
    m_connection.openDB();
    DatabaseSchema::createTables(m_connection);
    for (int step = 1; step <= 7; ++step)
        runStepIfDue(step);
    m_connection.closeDB();
    for (int step = 8; step <= 24; ++step)
        runStepIfDue(step);
    DatabaseSchema::createIndexes(m_connection); // every column they name is there now

    const int language = LanguageTable::indexOfCode(firstPreferredLanguage());
    if (!defaults().hasObjectForKey(QStringLiteral("Language"))
        || defaults().integerForKey(QStringLiteral("Language")) != language)
        storeAndSync(QStringLiteral("Language"), language);
    if (defaults().boolForKey(QStringLiteral("LanguageChanged"))) {
        m_csvParser->updateExercises();
        storeAndSync(QStringLiteral("LanguageChanged"), false);
    }
}

void DBversionChain::runMainThreadSteps()
{
    runStepIfDue(25);
    runStepIfDue(26);
    if (storedVersion() == 27)
        updateCutomImages(); // stores the final version itself once everything is done
}

void DBversionChain::runStepIfDue(int step)
{
    if (storedVersion() != step)
        return;
    runStep(step);
    storeAndSync(QStringLiteral("DBversion"), step + 1);
}

void DBversionChain::runStep(int step)
{
    switch (step) {
    case 1: {
        DBScope scope(m_connection);
        alterTablesDBversion1();
        break;
    }
    case 2: {
        DBScope scope(m_connection);
        alterTablesDBversion2();
        m_csvParser->insertBasicExercises();
        break;
    }
    case 3: {
        DBScope scope(m_connection);
        alterTablesDBversion3();
        break;
    }
    case 4: {
        DBScope scope(m_connection);
        alterTablesDBversion4();
        if (!groupContainerHoldsDatabase())
            SampleWorkoutWriter(m_connection).demoWorkout();
        break;
    }
    case 5:
        m_csvParser->insertProExercises();
        break;
    case 6:
        storeAndSync(QStringLiteral("TimerSeconds"), 30);
        storeAndSync(QStringLiteral("TimerRow"), 1);
        break;
    case 14:
        if (!isFirstLaunch())
            queueUpdateAlert(uiText("WarningExerciseUpdate",
                                    "Exercise descriptions are now available in French, Spanish and Portuguese. The "
                                    "preinstalled exercises will be updated and you will lose your custom changes. "
                                    "The exercises you created will remain unchanged."));
        break;
    case 16: {
        {
            DBScope scope(m_connection);
            updateTableTracker();
        }
        if (isFirstLaunch()) {
            storeAndSync(QStringLiteral("NewsletterShown"), false);
        } else {
            m_main.after(3000, [this] { m_host.presentNewsletter(); });
            storeAndSync(QStringLiteral("NewsletterShown"), true);
        }
        storeAndSync(QStringLiteral("ShowTipps"), false);
        break;
    }
    case 17:
        if (!defaults().hasObjectForKey(QStringLiteral("UUID")))
            storeAndSync(QStringLiteral("UUID"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        storeAndSync(QStringLiteral("ShowTipps"), false);
        break;
    case 18:
        m_csvParser->insertProExercisesNew();
        storeAndSync(QStringLiteral("TimerSeconds"), 30);
        storeAndSync(QStringLiteral("TimerRow"), 1);
        storeAndSync(QStringLiteral("ShowTipps"), false);
        break;
    case 19:
        if (!isFirstLaunch() && firstPreferredLanguage() == QLatin1String("tr"))
            queueUpdateAlert(uiText("WarningExerciseUpdate",
                                    "Egzersiz açıklamaları artık Türkçe. Önceden yüklenmiş egzersizler güncellenecek ve "
                                    "özel değişikliklerinizi kaybedeceksiniz. Yarattığınız egzersizler değişmeyecek."));
        break;
    case 20: {
        if (!isFirstLaunch() && firstPreferredLanguage() == QLatin1String("zh-Hans"))
            queueUpdateAlert(uiText("WarningExerciseUpdate",
                                    "我们已经推出中文版的健身动作描述。软件自带的健身动作描述已经更新，您将失去对该类动作的个性化设置。"
                                    "您自行创建的健身动作将保持不变。"));
        QVariantMap hints;
        for (const char* hint : kGestureHints)
            hints.insert(QLatin1String(hint), false);
        storeAndSync(QLatin1String(kTippsDictionary), hints);
        break;
    }
    case 21:
    case 23: {
        DBScope scope(m_connection);
        alterTablesDBversion5();
        break;
    }
    case 24: {
        defaults().setInteger(QStringLiteral("healthKitAnchorWeight"), 0);
        defaults().setInteger(QStringLiteral("healthKitAnchorBodyFat"), 0);
        defaults().synchronize();
        if (m_host.isHealthDataAvailable()) {
            // Nothing waits for the answer; it arrives on a health-store thread.
            m_host.requestHealthAuthorization(isFirstLaunch() ? BodyTrackerStartup::dataTypesToWriteWithWorkout()
                                                              : BodyTrackerStartup::dataTypesToWrite(),
                                              BodyTrackerStartup::dataTypesToRead(),
                                              [this](bool success) { m_bodyTracker.healthKitInitialSync(success); });
        }
        break;
    }
    case 25: {
        {
            DBScope scope(m_connection);
            {
                DBBatch batch(m_connection);
                if (!DatabaseSchema::addLogColumnIfMissing(m_connection, QStringLiteral("calories"))
                    || !setAllCaloriesToZero(batch))
                    batch.stop();
            }
            m_bodyTracker.getLastWeightFromTableTracker();
        }
        const bool imperial = defaults().boolForKey(QStringLiteral("Imperial"));
        storeAndSync(QStringLiteral("UnitWeight"), imperial ? QStringLiteral("Lb") : QStringLiteral("Kg"));
        storeAndSync(QStringLiteral("UnitDistance"), imperial ? QStringLiteral("Mile") : QStringLiteral("Km"));
        storeAndSync(QStringLiteral("UnitHeight"), imperial ? QStringLiteral("Inch") : QStringLiteral("Centimeter"));
        storeAndSync(QStringLiteral("UnitCalories"), QStringLiteral("kcal"));
        if (m_host.isHealthDataAvailable() && !isFirstLaunch())
            m_host.requestHealthAuthorization({HealthType::Workout, HealthType::ActiveEnergyBurned}, {}, [](bool) {});
        m_bodyTracker.caloriesCountQuestion();
        break;
    }
    case 26: {
        const QString language = firstPreferredLanguage();
        if (!isFirstLaunch() && (language == QLatin1String("it") || language == QLatin1String("ja")))
            queueUpdateAlert(uiText("WarningExerciseUpdate",
                                    "Exercise descriptions are now available in Italian, Japanese and traditional "
                                    "Chinese. The preinstalled exercises will be updated and you will lose your "
                                    "custom changes. The exercises you created will remain unchanged."));
        storeAndSync(QStringLiteral("FirstLaunch"), false);
        break;
    }
    default: // nothing but the version
        break;
    }
}

bool DBversionChain::addColumn(DBBatch& batch, const char* table, const char* column,
                               const std::optional<QString>& fill)
{
    const QString t = QLatin1String(table);
    const QString c = QLatin1String(column);
    // A column that is there was added, and filled, in the same transaction by an earlier run.
    if (batch.prepares(QStringLiteral("SELECT %1 FROM %2").arg(c, t)))
        return true;
    if (!batch.exec(QStringLiteral("ALTER TABLE %1 ADD '%2' TEXT").arg(t, c)))
        return false;
    return !fill || batch.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL").arg(t, c), {*fill});
}

void DBversionChain::alterTablesDBversion1()
{
    DBBatch batch(m_connection);
    const QString group = QStringLiteral("musclegroup");
    const QString zero = QStringLiteral("0");
    if (!addColumn(batch, "WORKOUT", "exercise_musclegroup", group) || !addColumn(batch, "WORKOUT", "target_set_nr", zero)
        || !addColumn(batch, "WORKOUT", "target_reps_nr", zero) || !addColumn(batch, "LOG", "exercise_musclegroup", group))
        batch.stop();
}

void DBversionChain::alterTablesDBversion2()
{
    DBBatch batch(m_connection);
    const QString id = QStringLiteral("id");
    if (!addColumn(batch, "EXERCISE", "id", id) || !addColumn(batch, "WORKOUT", "exercise_id", id)
        || !addColumn(batch, "LOG", "exercise_id", id)
        || !batch.exec(QStringLiteral("UPDATE WORKOUT SET order_nr = '0' WHERE order_nr IS NULL")))
        batch.stop();
}

void DBversionChain::alterTablesDBversion3()
{
    DBBatch batch(m_connection);
    if (!addColumn(batch, "WORKOUT", "workout_description", QString("")))
        batch.stop();
}

void DBversionChain::alterTablesDBversion4()
{
    DBBatch batch(m_connection);
    const QString empty("");
    const QString no = QStringLiteral("NO");
    if (!addColumn(batch, "WORKOUT", "last_weight", empty) || !addColumn(batch, "WORKOUT", "last_reps", empty)
        || !addColumn(batch, "WORKOUT", "last_note", empty) || !addColumn(batch, "WORKOUT", "superset", no)
        || !addColumn(batch, "LOG", "superset", no))
        batch.stop();
}

void DBversionChain::alterTablesDBversion5()
{
    DatabaseSchema::addLogColumnIfMissing(m_connection, QStringLiteral("workout_time"));
}

void DBversionChain::alterTableLogAddCalories()
{
    DatabaseSchema::addLogColumnIfMissing(m_connection, QStringLiteral("calories"));
}

bool DBversionChain::setAllCaloriesToZero(DBBatch& batch)
{
    return batch.exec(QStringLiteral("UPDATE LOG SET calories = '0'"));
}

void DBversionChain::updateLogSetCalories()
{
    DBBatch batch(m_connection);
    if (!setAllCaloriesToZero(batch))
        batch.stop();
}

void DBversionChain::updateTableTracker()
{
    m_connection.exec(QStringLiteral(
        "UPDATE TRACKER SET height = NULL, body_fat = NULL, bmi = NULL, lbm = NULL, neck = NULL, chest = NULL, "
        "biceps_left = NULL, biceps_right = NULL, waist = NULL, hips = NULL, tighs_left = NULL, tighs_right = NULL, "
        "calves_left = NULL, calves_right = NULL"));
}

void DBversionChain::updateCutomImages()
{
    m_host.showProgressOverlay();
    platform::Dispatch::toBackgroundQueue([this] {
        QStringList names;
        CustomPictureConversion::convert(m_connection, &names);
        {
            QMutexLocker lock(&m_mutex);
            m_allExercisesArray = names;
        }
        DatabaseFileMove::moveIntoGroupContainer();
        m_main.post([this] {
            m_host.hideProgressOverlay();
            defaults().setInteger(QStringLiteral("DBversion"), kFinalVersion);
            defaults().setBool(QStringLiteral("FirstLaunch"), false);
            defaults().synchronize();
        });
    });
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
