/*
 * Keeps samples, workouts and the user's permission answers in one SQLite file behind all
 * HealthStore handles. Saves, deletes, queries and permission requests run one after another on a
 * serial queue and call their callbacks there; the status lookup and the test helpers use the file
 * on the caller's thread, so a mutex guards it too. A save must pass the availability, validity
 * and share-permission checks before it writes. A permission request drops the types already
 * answered, shows a sheet for the rest on the main thread and returns to the queue to store the
 * answers.
 */
#include "platform/services/HealthStore.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileLocations.h"
#include "platform/services/SerialQueue.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SqliteFile.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QMutex>
#include <QUuid>

#include <cmath>
#include <deque>

namespace platform {
namespace {

// These words are stored in the authorization table's direction column; with other words the
// answers already saved would no longer be found and the user would be asked again.
const char* const kShare = "share";
const char* const kRead = "read";

ServiceError error(const QString& description, const QString& reason = {}) { return {description, reason}; }

// Stores the map as compact JSON, so values come back as JSON types: a date, for one, returns as
// text.
QString metadataText(const QVariantMap& metadata)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(metadata)).toJson(QJsonDocument::Compact));
}

// Text that is not a JSON object gives an empty map, not an error.
QVariantMap metadataFromText(const QVariant& text)
{
    return QJsonDocument::fromJson(text.toString().toUtf8()).object().toVariantMap();
}

// Times are stored as milliseconds since the epoch and come back in UTC; the zone of the saved
// date is not part of the column.
QDateTime moment(const QVariant& msecs) { return QDateTime::fromMSecsSinceEpoch(msecs.toLongLong(), QTimeZone::utc()); }

// A permission request as it came in, with all its types, so that it can be checked against the
// stored answers again after waiting.
struct PendingRequest
{
    QSet<HealthType> share;
    QSet<HealthType> read;
    HealthStore::Completion completion;
};

// The one store behind every handle: its file, its queue, the permission sheet's state.
class HealthEngine
{
public:
    // Created at first use and never deleted, so work still on the queue or the main thread can
    // keep using its this pointer, even while the program ends.
    static HealthEngine& instance()
    {
        static HealthEngine* engine = new HealthEngine;
        return *engine;
    }

    SerialQueue queue {QStringLiteral("health-store")};

    // Runs `work` with the open file under the lock; reports a failure to open.
    std::optional<ServiceError> withFile(const std::function<std::optional<ServiceError>(SqliteFile&)>& work)
    {
        // Held while the work runs, and the mutex is not recursive: work must not call answer,
        // storeAnswer or withFile, or it would wait for itself. Permission checks therefore come
        // before the call.
        QMutexLocker lock(&m_mutex);
        const QString path = HealthStore::databasePath();
        // The path is asked for on each call, so the file opens at first use, after a close, and
        // when the path has changed since.
        if (!m_file.isOpen() || m_file.path() != path) {
            if (!m_file.open(path, schema()))
                return error(QStringLiteral("The health store could not be opened."), m_file.lastError());
        }
        return work(m_file);
    }

    // Also forgets the sheet's state and the waiting requests. The next withFile call opens the
    // file again.
    void close()
    {
        QMutexLocker lock(&m_mutex);
        m_file.close();
        m_sheetShowing = false;
        m_waiting.clear();
    }

    // Tells three cases apart: true for allowed, false for refused, and nothing when no answer
    // could be read, as for a type never asked about. Callers must keep false and nothing apart,
    // since only the latter brings up a sheet.
    std::optional<bool> answer(HealthType type, const char* direction)
    {
        std::optional<bool> result;
        withFile([&](SqliteFile& f) -> std::optional<ServiceError> {
            f.query("SELECT allowed FROM authorization WHERE type = ? AND direction = ?",
                    {healthTypeIdentifier(type), QString::fromLatin1(direction)},
                    [&](const QVariantList& row) { result = row[0].toLongLong() != 0; });
            return std::nullopt;
        });
        return result;
    }

    // Type and direction form the primary key, so a new answer takes the place of the old one
    // instead of adding a row.
    void storeAnswer(HealthType type, const char* direction, bool allowed)
    {
        withFile([&](SqliteFile& f) -> std::optional<ServiceError> {
            f.exec("INSERT OR REPLACE INTO authorization (type, direction, allowed) VALUES (?, ?, ?)",
                   {healthTypeIdentifier(type), QString::fromLatin1(direction), allowed});
            return std::nullopt;
        });
    }

    // On the queue.
    void request(PendingRequest request)
    {
        HealthPermissionRequest sheet;
        // Walking the fixed list of types, not the request's sets, gives the sheet a stable order.
        // If body mass is answered for share but not for read, it appears in the read section
        // only.
        for (HealthType t : allHealthTypes()) {
            if (request.share.contains(t) && !answer(t, kShare))
                sheet.shareTypes << t;
            if (request.read.contains(t) && !answer(t, kRead))
                sheet.readTypes << t;
        }
        // Everything was answered before, so no sheet is needed. True means the user has been
        // asked, not that anything was allowed.
        if (sheet.shareTypes.isEmpty() && sheet.readTypes.isEmpty()) {
            request.completion(true, std::nullopt);
            return;
        }
        {
            QMutexLocker lock(&m_mutex);
            if (!m_presenter) {
                // Unlocks before the callback, which may call back into the store and need the
                // same mutex.
                lock.unlock();
                request.completion(false, error(QStringLiteral("The health permission sheet is not available.")));
                return;
            }
            if (m_sheetShowing) {
                // One sheet at a time; this request is looked at again when the sheet is answered.
                m_waiting.push_back(std::move(request));
                return;
            }
            // Set before the main thread gets its turn, so that another request reaching the queue
            // in between waits instead of bringing up a second sheet.
            m_sheetShowing = true;
        }
        Dispatch::toMain([this, sheet, completion = request.completion] {
            HealthPermissionPresenter* presenter;
            {
                // The presenter is read again because it may have been replaced or removed since
                // the check on the queue.
                QMutexLocker lock(&m_mutex);
                presenter = m_presenter;
            }
            // The answer arrives wherever the presenter reports it; posting moves the database
            // work and the completion back to the store's queue.
            auto done = [this, sheet, completion](std::optional<HealthPermissionAnswer> answer) {
                queue.post([this, sheet, completion, answer] { answered(sheet, answer, completion); });
            };
            if (presenter)
                presenter->presentHealthPermission(sheet, done);
            else
                done(std::nullopt);
        });
    }

    // The engine keeps the bare pointer and does not own the presenter: set null before deleting
    // it.
    void setPresenter(HealthPermissionPresenter* presenter)
    {
        QMutexLocker lock(&m_mutex);
        m_presenter = presenter;
    }

private:
    HealthEngine() = default;

    // The statements can run on every open because they leave existing tables alone. For the same
    // reason a column added here would not reach a file that has the table already.
    static QStringList schema()
    {
        return {
            "CREATE TABLE IF NOT EXISTS authorization (type TEXT NOT NULL, direction TEXT NOT NULL, "
            "allowed INTEGER NOT NULL, PRIMARY KEY (type, direction))",
            // AUTOINCREMENT: an anchor is never handed out twice, not even after a delete.
            "CREATE TABLE IF NOT EXISTS samples (anchor INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT NOT NULL UNIQUE, "
            "type TEXT NOT NULL, value REAL NOT NULL, unit TEXT NOT NULL, start_ms INTEGER NOT NULL, "
            "end_ms INTEGER NOT NULL, source TEXT NOT NULL, metadata TEXT NOT NULL, workout_uuid TEXT)",
            "CREATE INDEX IF NOT EXISTS samples_by_type_and_start ON samples (type, start_ms)",
            "CREATE TABLE IF NOT EXISTS workouts (id INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT NOT NULL UNIQUE, "
            "activity_type INTEGER NOT NULL, start_ms INTEGER NOT NULL, end_ms INTEGER NOT NULL, "
            "duration REAL NOT NULL, energy_value REAL, energy_unit TEXT, distance REAL, metadata TEXT NOT NULL, "
            "source TEXT NOT NULL)",
        };
    }

    // Runs on the queue once a sheet is finished. With an answer, every type on the sheet gets a
    // row, refused ones included, so none is asked about again; without one nothing is stored and
    // the types stay open.
    void answered(const HealthPermissionRequest& sheet, const std::optional<HealthPermissionAnswer>& answer,
                  const HealthStore::Completion& completion)
    {
        if (answer) {
            for (HealthType t : sheet.shareTypes)
                storeAnswer(t, kShare, answer->shareAllowed.contains(t));
            for (HealthType t : sheet.readTypes)
                storeAnswer(t, kRead, answer->readAllowed.contains(t));
        }
        std::deque<PendingRequest> waiting;
        {
            // The flag is cleared and the waiting requests are taken out in one locked step, after
            // the answers are stored. A request looked at from now on finds the new answers and
            // may show a sheet of its own.
            QMutexLocker lock(&m_mutex);
            m_sheetShowing = false;
            waiting.swap(m_waiting);
        }
        if (answer)
            completion(true, std::nullopt);
        else
            completion(false, error(QStringLiteral("The health permission sheet was closed without an answer.")));
        // Each request is filtered afresh. If the sheet just answered covered all its types, it
        // completes at once; otherwise the first one left shows the next sheet and later ones that
        // still need one go back to waiting.
        for (PendingRequest& r : waiting)
            request(std::move(r));
    }

    QMutex m_mutex; // recursive use is avoided: withFile is never called with it held
    SqliteFile m_file;
    HealthPermissionPresenter* m_presenter = nullptr;
    bool m_sheetShowing = false;
    // Requests that came while a sheet was up, oldest first; like the presenter and the flag,
    // guarded by m_mutex.
    std::deque<PendingRequest> m_waiting;
};

HealthEngine& engine() { return HealthEngine::instance(); }

std::optional<ServiceError> unavailable()
{
    if (HealthStore::isHealthDataAvailable())
        return std::nullopt;
    return error(QStringLiteral("Health data is not available on this device."));
}

// Keeps "not asked yet" and "denied" apart in the error text. It takes the engine's mutex, so it
// must not be called from work inside withFile.
std::optional<ServiceError> checkShare(HealthType type)
{
    const std::optional<bool> allowed = engine().answer(type, kShare);
    if (!allowed)
        return error(QStringLiteral("Authorization not determined for %1.").arg(healthTypeIdentifier(type)));
    if (!*allowed)
        return error(QStringLiteral("Authorization denied for %1.").arg(healthTypeIdentifier(type)));
    return std::nullopt;
}

// Returns the first rule the sample breaks, or nothing when it can be saved. Zero is a valid
// amount and start and end may be the same moment. A body-fat value of 0.25 passes, while 25 is
// refused because the type uses fractions.
std::optional<ServiceError> validate(const HealthSample& s)
{
    const std::optional<HealthUnit> unit = HealthQuantity::canonicalUnit(s.type);
    if (!unit)
        return error(QStringLiteral("%1 is not a quantity type.").arg(healthTypeIdentifier(s.type)));
    if (!s.quantity.isCompatibleWith(*unit))
        return error(QStringLiteral("The unit %1 does not fit %2.")
                         .arg(HealthQuantity::unitText(s.quantity.unit()), healthTypeIdentifier(s.type)));
    if (!std::isfinite(s.quantity.value()) || s.quantity.value() < 0)
        return error(QStringLiteral("The value %1 is not a valid amount.").arg(s.quantity.value()));
    if (s.type == HealthType::BodyFatPercentage && s.quantity.value() > 1)
        return error(QStringLiteral("A body-fat percentage is a fraction between 0 and 1."));
    if (!s.startDate.isValid() || !s.endDate.isValid() || s.endDate < s.startDate)
        return error(QStringLiteral("The sample's dates are not valid."));
    return std::nullopt;
}

// Keeps a uuid the sample brings and makes one otherwise; a uuid that is already in the table
// fails on the UNIQUE column. The database assigns the anchor, so the one in the sample is
// ignored.
std::optional<ServiceError> insertSample(SqliteFile& f, const HealthSample& s, const QString& workoutUuid,
                                         const QString& source = HealthStore::applicationSourceIdentifier())
{
    if (!f.exec("INSERT INTO samples (uuid, type, value, unit, start_ms, end_ms, source, metadata, workout_uuid) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {s.uuid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : s.uuid, healthTypeIdentifier(s.type), s.quantity.value(),
                 HealthQuantity::unitText(s.quantity.unit()), s.startDate.toMSecsSinceEpoch(),
                 s.endDate.toMSecsSinceEpoch(), source, metadataText(s.metadata),
                 workoutUuid.isEmpty() ? QVariant() : QVariant(workoutUuid)}))
        return error(QStringLiteral("The sample could not be saved."), f.lastError());
    return std::nullopt;
}

// Reads by position: the indexes follow the column order of kSampleColumns, and the two must
// change together.
HealthSample sampleFromRow(const QVariantList& r)
{
    HealthSample s;
    s.anchor = r[0].toLongLong();
    s.uuid = r[1].toString();
    s.type = healthTypeFromIdentifier(r[2].toString()).value_or(HealthType::BodyMass);
    s.quantity = HealthQuantity(r[3].toDouble(), HealthQuantity::unitFromText(r[4].toString()).value_or(HealthUnit::Kilogram));
    s.startDate = moment(r[5]);
    s.endDate = moment(r[6]);
    s.sourceIdentifier = r[7].toString();
    s.metadata = metadataFromText(r[8]);
    s.workoutUuid = r[9].toString();
    return s;
}

// The sources a query may see: all with read permission, else only this application's own.
QString visibleSources(HealthType type)
{
    return engine().answer(type, kRead).value_or(false) ? QString() : HealthStore::applicationSourceIdentifier();
}

const char* const kSampleColumns =
    "SELECT anchor, uuid, type, value, unit, start_ms, end_ms, source, metadata, workout_uuid FROM samples ";

// The visible samples of a type that meet the condition (with its values), in the given order; on
// failure none.
std::optional<ServiceError> selectSamples(HealthType type, const char* condition, const char* order,
                                          const QVariantList& values, int limit, QList<HealthSample>& samples)
{
    std::optional<ServiceError> e = unavailable();
    if (!e && !HealthQuantity::canonicalUnit(type))
        e = error(QStringLiteral("%1 is not a quantity type.").arg(healthTypeIdentifier(type)));
    if (!e) {
        // Looked up before withFile because it takes the same mutex.
        const QString source = visibleSources(type);
        e = engine().withFile([&](SqliteFile& f) -> std::optional<ServiceError> {
            // Only the callers' fixed condition and order texts are joined into the statement;
            // their values are bound. The bound list must follow the placeholders: type, the
            // condition's values, the source twice, then the limit.
            const QByteArray sql = QByteArray(kSampleColumns) + "WHERE type = ? AND " + condition
                                   + " AND (? = '' OR source = ?) ORDER BY " + order + " LIMIT ?";
            QVariantList bound {healthTypeIdentifier(type)};
            // SQLite treats a negative LIMIT as no limit, so a limit of zero or less returns every
            // match.
            bound << values << source << source << (limit > 0 ? qint64(limit) : qint64(-1));
            if (!f.query(sql.constData(), bound, [&](const QVariantList& row) { samples << sampleFromRow(row); }))
                return error(QStringLiteral("The query failed."), f.lastError());
            return std::nullopt;
        });
    }
    // A query can fail after some rows were added, and a partial list must not pass for a result.
    if (e)
        samples.clear();
    return e;
}

} // namespace

bool HealthStore::isHealthDataAvailable() { return ServiceSettings::healthDataAvailable(); }

// Written into each saved row and compared on delete and on queries without read permission; with
// another value the application would no longer recognise its earlier rows as its own.
QString HealthStore::applicationSourceIdentifier() { return QStringLiteral("app.tolvane"); }

QString HealthStore::databasePath()
{
    return QDir(FileLocations::platformDirectory(QStringLiteral("health"))).filePath(QStringLiteral("healthstore.sqlite"));
}

bool HealthStore::isHealthStoreThread() { return engine().queue.isCurrent(); }

void HealthStore::setPermissionPresenter(HealthPermissionPresenter* presenter) { engine().setPresenter(presenter); }

void HealthStore::setAuthorizationForTesting(HealthType type, bool share, bool allowed)
{
    engine().storeAnswer(type, share ? kShare : kRead, allowed);
}

void HealthStore::closeForTesting() { engine().close(); }

// Validates as a normal save does but skips the permission check and the queue, and files the
// sample under the given source.
bool HealthStore::addSampleFromOtherSourceForTesting(const HealthSample& sample, const QString& sourceIdentifier)
{
    if (validate(sample))
        return false;
    return !engine().withFile([&](SqliteFile& f) { return insertSample(f, sample, {}, sourceIdentifier); });
}

// Reports the share answer only; whether reading was allowed is not shown to the caller. It reads
// the file on the calling thread and does not wait for work already queued.
HealthStore::AuthorizationStatus HealthStore::authorizationStatusForType(HealthType type) const
{
    if (!isHealthDataAvailable())
        return AuthorizationStatus::NotDetermined;
    const std::optional<bool> allowed = engine().answer(type, kShare);
    if (!allowed)
        return AuthorizationStatus::NotDetermined;
    return *allowed ? AuthorizationStatus::SharingAuthorized : AuthorizationStatus::SharingDenied;
}

void HealthStore::requestAuthorization(const QSet<HealthType>& shareTypes, const QSet<HealthType>& readTypes,
                                       Completion completion) const
{
    engine().queue.post([shareTypes, readTypes, completion = std::move(completion)] {
        if (auto e = unavailable()) {
            completion(false, e);
            return;
        }
        engine().request({shareTypes, readTypes, completion});
    });
}

// Goes the way of a workout's samples with a workout that has no uuid, so there is no workout to
// look up and the sample is stored without a link.
void HealthStore::saveSample(const HealthSample& sample, Completion completion) const
{
    addSamplesToWorkout({sample}, HealthWorkout {}, std::move(completion));
}

// The checks run in order and the first error wins: availability, share permission for workouts,
// dates and duration, then the energy's unit. The completion runs after the file's lock is
// released, so it may use the store again.
void HealthStore::saveWorkout(const HealthWorkout& workout, Completion completion) const
{
    engine().queue.post([workout, completion = std::move(completion)] {
        std::optional<ServiceError> e = unavailable();
        if (!e)
            e = checkShare(HealthType::Workout);
        if (!e && (!workout.startDate.isValid() || !workout.endDate.isValid() || workout.endDate < workout.startDate
                   || !std::isfinite(workout.durationSeconds) || workout.durationSeconds < 0))
            e = error(QStringLiteral("The workout's dates are not valid."));
        if (!e && workout.totalEnergyBurned && !workout.totalEnergyBurned->isCompatibleWith(HealthUnit::Kilocalorie))
            e = error(QStringLiteral("The workout's total energy is not an energy."));
        if (!e)
            e = engine().withFile([&](SqliteFile& f) -> std::optional<ServiceError> {
                const QString uuid = workout.uuid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces)
                                                            : workout.uuid;
                // Energy keeps the unit it was given in, so it comes back unconverted. A missing
                // energy or distance is stored as null, which the workout query tells apart from
                // zero.
                const auto& energy = workout.totalEnergyBurned;
                if (!f.exec("INSERT INTO workouts (uuid, activity_type, start_ms, end_ms, duration, energy_value, "
                            "energy_unit, distance, metadata, source) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {uuid, workout.activityType, workout.startDate.toMSecsSinceEpoch(),
                             workout.endDate.toMSecsSinceEpoch(), workout.durationSeconds,
                             energy ? QVariant(energy->value()) : QVariant(),
                             energy ? QVariant(HealthQuantity::unitText(energy->unit())) : QVariant(),
                             workout.totalDistanceMeters ? QVariant(*workout.totalDistanceMeters) : QVariant(),
                             metadataText(workout.metadata), applicationSourceIdentifier()}))
                    return error(QStringLiteral("The workout could not be saved."), f.lastError());
                return std::nullopt;
            });
        completion(!e, e);
    });
}

// Saves all samples or none. Every sample is validated and checked for permission before the file
// is touched, so one bad sample among ten stops the whole call. A workout with a uuid must be in
// the store already; samples link to it by that uuid.
void HealthStore::addSamplesToWorkout(const QList<HealthSample>& samples, const HealthWorkout& workout,
                                      Completion completion) const
{
    engine().queue.post([samples, workout, completion = std::move(completion)] {
        std::optional<ServiceError> e = unavailable();
        for (const HealthSample& s : samples) {
            if (!e)
                e = validate(s);
            if (!e)
                e = checkShare(s.type);
        }
        if (!e)
            e = engine().withFile([&](SqliteFile& f) -> std::optional<ServiceError> {
                if (!workout.uuid.isEmpty()) {
                    bool found = false;
                    f.query("SELECT 1 FROM workouts WHERE uuid = ?", {workout.uuid},
                            [&](const QVariantList&) { found = true; });
                    if (!found)
                        return error(QStringLiteral("The workout has not been saved."));
                }
                // IMMEDIATE takes SQLite's write lock at once, so a conflict with another
                // connection shows here and not halfway through the inserts.
                if (!f.exec("BEGIN IMMEDIATE"))
                    return error(QStringLiteral("The samples could not be saved."), f.lastError());
                for (const HealthSample& s : samples) {
                    if (auto failed = insertSample(f, s, workout.uuid)) {
                        // Ends the transaction on the shared connection; left open, it would make
                        // the next BEGIN fail.
                        f.exec("ROLLBACK");
                        return failed;
                    }
                }
                if (!f.exec("COMMIT")) {
                    f.exec("ROLLBACK");
                    return error(QStringLiteral("The samples could not be saved."), f.lastError());
                }
                return std::nullopt;
            });
        completion(!e, e);
    });
}

// The uuid does not say which kind of object it names, so both tables are tried and the removed
// rows are added up. Zero also covers an object that another source saved.
void HealthStore::deleteObject(const QString& uuid, Completion completion) const
{
    engine().queue.post([uuid, completion = std::move(completion)] {
        std::optional<ServiceError> e = unavailable();
        if (!e)
            e = engine().withFile([&](SqliteFile& f) -> std::optional<ServiceError> {
                // An application deletes only what it saved itself.
                const QVariantList values {uuid, applicationSourceIdentifier()};
                int removed = 0;
                if (f.exec("DELETE FROM samples WHERE uuid = ? AND source = ?", values))
                    removed += f.changes();
                if (f.exec("DELETE FROM workouts WHERE uuid = ? AND source = ?", values))
                    removed += f.changes();
                if (removed == 0)
                    return error(QStringLiteral("No object of this application has that identifier."));
                return std::nullopt;
            });
        completion(!e, e);
    });
}

// Reads the samples saved after an anchor, for callers that pick up where they stopped. With
// anchors 6, 7 and 9 stored, anchor 5 and limit 2 give 6 and 7 and the new anchor 7; the next call
// gives 9. A negative anchor starts at the beginning.
void HealthStore::executeAnchoredQuery(HealthType type, qint64 anchor, int limit, AnchoredResults results) const
{
    engine().queue.post([type, anchor, limit, results = std::move(results)] {
        const qint64 from = std::max<qint64>(0, anchor);
        QList<HealthSample> samples;
        const std::optional<ServiceError> e =
            selectSamples(type, "anchor > ?", "anchor", {from}, limit, samples);
        // With no samples, or after an error, the caller gets its starting anchor back and can
        // repeat the query without skipping anything.
        results(samples, samples.isEmpty() ? from : samples.last().anchor, e);
    });
}

// Finds samples that overlap the period, not just those inside it. For 10:00 to 11:00, one from
// 9:00 to 10:00 is included and one starting at 11:00 is not. Samples with the same start come in
// the order they were saved.
void HealthStore::executeSampleQuery(HealthType type, const QDateTime& from, const QDateTime& to, int limit,
                                     SampleResults results) const
{
    engine().queue.post([type, from, to, limit, results = std::move(results)] {
        QList<HealthSample> samples;
        const std::optional<ServiceError> e =
            selectSamples(type, "end_ms >= ? AND start_ms < ?", "start_ms, anchor",
                          {from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch()}, limit, samples);
        results(samples, e);
    });
}

// Uses the same overlap rule as the sample query, but has no limit. Without read permission for
// workouts only this application's own are returned.
void HealthStore::executeWorkoutQuery(const QDateTime& from, const QDateTime& to, WorkoutResults results) const
{
    engine().queue.post([from, to, results = std::move(results)] {
        QList<HealthWorkout> workouts;
        std::optional<ServiceError> e = unavailable();
        if (!e) {
            const QString source = visibleSources(HealthType::Workout);
            e = engine().withFile([&](SqliteFile& f) -> std::optional<ServiceError> {
                if (!f.query("SELECT uuid, activity_type, start_ms, end_ms, duration, energy_value, energy_unit, "
                             "distance, metadata, source FROM workouts WHERE end_ms >= ? AND start_ms < ? "
                             "AND (? = '' OR source = ?) ORDER BY start_ms, id",
                             {from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch(), source, source},
                             [&](const QVariantList& r) {
                                 HealthWorkout w;
                                 w.uuid = r[0].toString();
                                 w.activityType = int(r[1].toLongLong());
                                 w.startDate = moment(r[2]);
                                 w.endDate = moment(r[3]);
                                 w.durationSeconds = r[4].toDouble();
                                 // Energy and distance stay unset when their column is null, so a
                                 // workout without a measurement does not turn into one of zero.
                                 if (r[5].isValid())
                                     w.totalEnergyBurned = HealthQuantity(
                                         r[5].toDouble(),
                                         HealthQuantity::unitFromText(r[6].toString()).value_or(HealthUnit::Kilocalorie));
                                 if (r[7].isValid())
                                     w.totalDistanceMeters = r[7].toDouble();
                                 w.metadata = metadataFromText(r[8]);
                                 w.sourceIdentifier = r[9].toString();
                                 workouts << w;
                             }))
                    return error(QStringLiteral("The query failed."), f.lastError());
                return std::nullopt;
            });
        }
        if (e)
            workouts.clear();
        results(workouts, e);
    });
}

} // namespace platform
