/*
 * Ties the body tracker to the calorie setting and to the health store. A Yes to the calorie
 * question leads to checkLastWeight, which either turns the setting on or opens the weight sheet;
 * in the second case the setting waits for the kCaloriesWeightEntered notification. The
 * health-store sync first copies the stored weights into m_data, then asks for samples and exports
 * that copy. Query answers are posted through m_main, so imported rows and m_weightImportStored
 * are written on the main thread, while m_mutex guards m_data.
 */
#include "core/startup/BodyTrackerStartup.h"

#include "core/db/DBConnection.h"
#include "core/db/LocalWallClock.h"
#include "core/db/LocaleDecimal.h"
#include "core/db/TrackerStore.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

using platform::ConsoleLog;
using platform::UserDefaults;

const QString BodyTrackerStartup::kCaloriesWeightEntered = QStringLiteral("CaloriesWeightEntered");

namespace {

UserDefaults& defaults() { return UserDefaults::standard(); }

// Synchronizes at once, so the value is in the file before the caller goes on instead of waiting
// for the next synchronization or quit.
void storeAndSync(const QString& key, const QVariant& value)
{
    defaults().setObject(key, value);
    defaults().synchronize();
}

} // namespace

BodyTrackerStartup::BodyTrackerStartup(DBConnection& delegateConnection, StartupHost& host)
    : m_connection(delegateConnection)
    , m_host(host)
{
}

void BodyTrackerStartup::getLastWeightFromTableTracker() { TrackerStore(m_connection).getLastWeightFromTableTracker(); }

void BodyTrackerStartup::getDataFromTableTracker()
{
    // A failed query counts as an empty list, so data() is then empty and an export that follows
    // sends nothing. The lock is taken only after the query, which keeps readers of data() from
    // waiting on the database.
    const QList<TrackerEntryRow> rows =
        TrackerStore(m_connection).getDataFromTableTracker(MeasurementColumn::Weight).value_or(QList<TrackerEntryRow>());
    QMutexLocker lock(&m_mutex);
    m_data = rows;
}

QList<TrackerEntryRow> BodyTrackerStartup::data() const
{
    // The list is returned by value, so callers iterate over their own copy without holding the
    // lock, even if m_data is replaced meanwhile.
    QMutexLocker lock(&m_mutex);
    return m_data;
}

bool BodyTrackerStartup::insertEntryIntoTrackerWithDateWithDataForRow(const QString& date, const QString& value,
                                                                      MeasurementColumn row)
{
    return TrackerStore(m_connection).insertEntryIntoTrackerWithDateWithDataForRow(date, value, row);
}

void BodyTrackerStartup::caloriesCountQuestion()
{
    // The index handed to the callback follows the order of the titles: No is 0, Yes is 1.
    // Reordering them would swap the meaning in caloriesQuestionAnswered. The callback holds this
    // object, which must therefore outlive the alert.
    m_host.showAlert(QString(), platform::uiText("CountCaloriesQuestion", "Count calories?"),
                     {platform::uiText("No", "No"), platform::uiText("Yes", "Yes")},
                     [this](int index) { caloriesQuestionAnswered(index); });
}

void BodyTrackerStartup::caloriesQuestionAnswered(int buttonIndex)
{
    // Yes does not store the setting here, because a weight may still be needed first. An index
    // other than 0 or 1 leaves the setting as it was.
    if (buttonIndex == 1)
        checkLastWeight();
    else if (buttonIndex == 0)
        storeAndSync(QStringLiteral("settingCalories"), false);
}

void BodyTrackerStartup::checkLastWeight()
{
    platform::Analytics::logEvent(QStringLiteral("Selected View: Settings -> Units Switch"));
    // "0,0" from an earlier sheet is no weight a calorie estimate can use.
    if (!TrackerStore::knownWeight())
        m_host.presentWeightSheet();
    else
        storeAndSync(QStringLiteral("settingCalories"), true);
}

void BodyTrackerStartup::receiveNotification(const platform::Notification& notification)
{
    // Completes the Yes path when no weight was known: checkLastWeight only opened the sheet then
    // and left "settingCalories" untouched.
    if (notification.name == kCaloriesWeightEntered)
        storeAndSync(QStringLiteral("settingCalories"), true);
}

QSet<HealthType> BodyTrackerStartup::dataTypesToRead() { return {HealthType::BodyMass, HealthType::BodyFatPercentage}; }

QSet<HealthType> BodyTrackerStartup::dataTypesToWrite() { return {HealthType::BodyMass, HealthType::BodyFatPercentage}; }

QSet<HealthType> BodyTrackerStartup::dataTypesToWriteWithWorkout()
{
    return {HealthType::BodyMass, HealthType::BodyFatPercentage, HealthType::Workout, HealthType::ActiveEnergyBurned};
}

void BodyTrackerStartup::healthKitInitialSync(bool success)
{
    if (!success) {
        platform::Analytics::logEvent(QStringLiteral("HealthKit not authotized"));
        return;
    }
    platform::Analytics::logEvent(QStringLiteral("HealthKit authotized"));
    // The stored weights are read before any query starts, so that imported samples stay out of the export.
    {
        // The scope ends with this block, so the connection is not held open by it while the
        // queries run. If it cannot be opened, m_data keeps its former content, which is empty
        // before the first read.
        DBScope scope(m_connection);
        if (scope)
            getDataFromTableTracker();
    }
    // One unit serves the import, the export and the last query. Stored weights are plain numbers
    // without a unit and are exported unconverted, so a different unit in one of these places
    // would change their meaning.
    const HealthUnit unit = defaults().boolForKey(QStringLiteral("Imperial")) ? HealthUnit::Pound : HealthUnit::Kilogram;
    importSamples(HealthType::BodyMass, unit, "healthKitAnchorWeight", MeasurementColumn::Weight, 1, true);
    // Body fat comes as a fraction and is stored as a percentage: a sample of 0.215 times 100 is
    // stored as "21.5". Weights use the factor 1.
    importSamples(HealthType::BodyFatPercentage, HealthUnit::Percent, "healthKitAnchorBodyFat",
                  MeasurementColumn::BodyFat, 100, false);
    // Works from the copy made above, not from the table, so it does not matter whether the import
    // has already added rows.
    exportStoredWeights(unit);
    // Moves the body-mass anchor past everything the store holds now, exported weights included.
    m_host.queryHealthSamples(HealthType::BodyMass, unit, 0,
                              [this](bool ok, const QList<HealthSample>& samples, qint64 newAnchor) {
                                  // Without samples the anchor stays where the import left it.
                                  if (!ok || samples.isEmpty())
                                      return;
                                  // Answers come in the order asked: the body-mass import has been
                                  // handled by now, and the anchor must not pass samples it could not store.
                                  m_main.post([this, newAnchor] {
                                      // Read on the main thread, where the import sets it. If the
                                      // weight batch failed, the anchor stays put and a later
                                      // query from it can still return the samples that were not
                                      // stored.
                                      if (m_weightImportStored)
                                          storeAndSync("healthKitAnchorWeight", newAnchor);
                                  });
                              });
}

// Asks for the samples after the stored anchor of one type and hands them to the store as one
// batch on the main thread. It returns before the answer has been handled.
void BodyTrackerStartup::importSamples(HealthType type, HealthUnit unit, const char* anchorKey, MeasurementColumn row,
                                       double factor, bool setsLastWeight)
{
    const QString key = QLatin1String(anchorKey);
    const qint64 anchor = TrackerStore::storedAnchor(key);
    // Captures copies of the key, anchor, row and factor, since the answer may come after this
    // function has returned and references to its locals would dangle.
    m_host.queryHealthSamples(type, unit, anchor, [=, this](bool ok, const QList<HealthSample>& samples, qint64 newAnchor) {
        if (!ok) {
            ConsoleLog::log(QStringLiteral("Health-store query for %1 failed").arg(measurementColumnName(row)));
            return;
        }
        m_main.post([=, this] {
            QList<TrackerEntryRow> entries;
            // The id is left empty because these rows are not in the table yet. Values are rounded
            // to one decimal and written with a point whatever the locale, so 81.64 becomes
            // "81.6". With no samples the batch is still called, with an empty list and the new
            // anchor.
            for (const HealthSample& sample : samples)
                entries.append({QString(), LocalWallClock::dateText(LocalWallClock::fromMoment(sample.start)),
                                QString::asprintf("%.1f", sample.value * factor)});
            if (!TrackerStore(m_connection).importHealthBatch(entries, row, key, anchor, newAnchor)) {
                ConsoleLog::log(QStringLiteral("Health-store samples for %1 not stored").arg(measurementColumnName(row)));
                return;
            }
            // Despite its name the flag does not touch "lastWeight" here; it only marks the weight
            // batch as stored, which lets the last query of the sync move the anchor.
            if (setsLastWeight)
                m_weightImportStored = true;
        });
    });
}

void BodyTrackerStartup::exportStoredWeights(HealthUnit unit)
{
    const QTimeZone zone = platform::CurrentLocale::timeZone();
    for (const TrackerEntryRow& entry : data()) {
        // Stored texts are taken as local wall-clock time; an entry that reads as no number or no
        // date is left out rather than saved with a made-up value.
        const std::optional<double> value = LocaleDecimal::parse(entry.value.trimmed());
        const QDateTime wallClock = LocalWallClock::fromDateText(entry.date);
        if (!value || !wallClock.isValid()) {
            ConsoleLog::log(QStringLiteral("Weight entry %1 not exported: unreadable").arg(entry.trackerId));
            continue;
        }
        // Each entry is saved on its own, so one failure does not stop the rest; it is only
        // logged. The callback copies the id because the entry belongs to a list that is gone once
        // the loop ends.
        m_host.saveHealthSample(HealthType::BodyMass, unit, *value, LocalWallClock::toMoment(wallClock, zone),
                                [id = entry.trackerId](bool saved) {
                                    ConsoleLog::log(saved ? QStringLiteral("Weight %1 saved to the health store").arg(id)
                                                          : QStringLiteral("Weight %1 not saved to the health store").arg(id));
                                });
    }
}
