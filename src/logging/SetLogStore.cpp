/*
 * Reads and rewrites the sets of one exercise, workout and day in the LOG table. The public
 * operations open the connection and the private helpers run inside that span, so a helper must
 * not be called without it. Reads of the log day go through readKnownDay(), which keeps the
 * outcome in m_known; replaceDayLogs() later consults it through mayRewrite() before it deletes
 * anything. A save therefore runs as check, delete, inserts, last values, commit and read back,
 * and the first step that fails skips the remaining writes.
 */
#include "logging/SetLogStore.h"

#include "core/db/DBTransaction.h"
#include "core/db/DatabaseSchema.h"
#include "core/db/LocalWallClock.h"

#include "platform/foundation/ConsoleLog.h"

using platform::ConsoleLog;

const QString SetLogStore::kOwnerClassName = QStringLiteral("ExerciseAddLogViewController");
const QString SetLogStore::kNeverLoggedDay = QStringLiteral("1970-02-30");
const QString SetLogStore::kLogsWithoutWorkout = QStringLiteral("Logs without workout");
const QString SetLogStore::kExerciseDetailWorkout = QStringLiteral("sommmmme workkkkkout");

namespace {

// A day's rows are matched by a range on the date text (every date text starts with its day),
// which the index on exercise, workout and date answers. Reads and the delete use the same range.
const QString kDayCondition =
    QStringLiteral("exercise_name = ? AND workout_name = ? AND date >= ? AND date < ?");

// The four values follow the order of the placeholders in kDayCondition. The upper bound is
// exclusive, so it must sort after every date text of the day.
QVariantList dayBinds(const QString& exercise, const QString& workout, const QString& day)
{
    return {exercise, workout, day, DatabaseSchema::dayUpperBound(day)};
}

// Columns are taken by position, so the order here must match the SELECT in
// getAllLogsForExerciseAndWorkoutAndDate(). A NULL duration reads as "00:00:00" and a NULL calorie
// value as "0".
SetLogEntry entryFromRow(const DBRow& row)
{
    return SetLogEntry {
        .logId = QString::number(row.integer(0)),
        .exerciseName = row.text(1),
        .workoutName = row.text(2),
        .weight = row.text(3),
        .reps = row.text(4),
        .notes = row.text(5),
        .dateText = row.text(6),
        .muscleGroup = row.text(7),
        .exerciseId = row.text(8),
        .duration = row.isNull(9) ? SetLogEntry::kNoDuration : row.text(9),
        .calories = row.isNull(10) ? SetLogEntry::kNoCaloriesStored : row.text(10),
    };
}

} // namespace

// An invalid date gives an empty day, which the reads answer with an empty list and
// replaceDayLogs() does not write.
SetLogDayKey SetLogDayKey::of(const QString& exercise, const QString& workout, const QDateTime& dateForDB)
{
    return {exercise, workout, dateForDB.isValid() ? LocalWallClock::dayText(dateForDB) : QString()};
}

SetLogStore::SetLogStore()
    : m_connection(DBConnection::OpenReport::DatabaseFailedToOpen)
{
}

SetLogDays SetLogStore::openDay(const SetLogDayKey& key)
{
    DBScope scope(m_connection);
    return daysOnOpenConnection(key, lastDateOnOpenConnection(key.exercise, key.workout));
}

SetLogDays SetLogStore::readDays(const SetLogDayKey& key, const QString& lastDateString)
{
    DBScope scope(m_connection);
    return daysOnOpenConnection(key, lastDateString);
}

// Only the log day goes through readKnownDay() and so becomes the remembered day; the previous day
// is for display and must not replace it in m_known.
SetLogDays SetLogStore::daysOnOpenConnection(const SetLogDayKey& key, const QString& lastDateString)
{
    SetLogDays days;
    days.lastDateString = lastDateString;
    const DayRead read = readKnownDay(key);
    days.day = read.entries;
    days.dayRead = read.read;
    // A failed read of the previous day looks the same as a day without sets: both give an empty
    // list. kNeverLoggedDay is ten characters long, passes left(10) unchanged and matches no row.
    days.previousDay = getAllLogsForExerciseAndWorkoutAndDate(key.exercise, key.workout, lastDateString.left(10))
                           .value_or(QList<SetLogEntry> {});
    return days;
}

QString SetLogStore::getLastDateForExerciseAndWorkout(const QString& exercise, const QString& workout)
{
    DBScope scope(m_connection);
    return lastDateOnOpenConnection(exercise, workout);
}

// Takes up to two queries. With sets of today and of three days ago, the first finds today and the
// second gives the day three days ago; with sets of today only, the second finds nothing and today
// is returned.
QString SetLogStore::lastDateOnOpenConnection(const QString& exercise, const QString& workout)
{
    // Date texts sort in time order, so the newest day is the newest date's day, and the day
    // before today is the newest date below today's day text.
    const QString select = QStringLiteral("SELECT date FROM LOG WHERE exercise_name = ? AND workout_name = ? AND %1 "
                                          "ORDER BY date DESC LIMIT 1");
    const auto newest = m_connection.firstText(select.arg(QStringLiteral("date IS NOT NULL")), {exercise, workout},
                                               DBFailure::Continue);
    if (!newest)
        return kNeverLoggedDay;
    const QString today = LocalWallClock::dayText(LocalWallClock::now());
    const QString newestDay = newest->left(10);
    // This holds for a day later than today as well, which is then returned as it is.
    if (newestDay != today) {
        ConsoleLog::log(QStringLiteral("last log NOT today"));
        return newestDay;
    }
    ConsoleLog::log(QStringLiteral("last log today"));
    // A date text of today starts with the day text and goes on with the time, so it sorts after
    // the bare day text and "date < ?" leaves out all of today's rows.
    const auto before = m_connection.firstText(select.arg(QStringLiteral("date < ?")), {exercise, workout, today},
                                               DBFailure::Continue);
    return before ? before->left(10) : today;
}

// An empty optional means the read failed, an empty list means the day has no sets. mayRewrite()
// depends on that difference. Ordering by log_id gives the set order, because replaceDayLogs()
// inserts the sets in list order.
std::optional<QList<SetLogEntry>> SetLogStore::getAllLogsForExerciseAndWorkoutAndDate(const QString& exercise,
                                                                                    const QString& workout,
                                                                                    const QString& day)
{
    if (day.isEmpty())
        return QList<SetLogEntry> {};
    QList<SetLogEntry> entries;
    const bool ok = m_connection.query(
        QStringLiteral("SELECT log_id, exercise_name, workout_name, weight, reps, notes, date, exercise_musclegroup, "
                       "exercise_id, workout_time, calories FROM LOG WHERE %1 ORDER BY log_id")
            .arg(kDayCondition),
        dayBinds(exercise, workout, day), [&](const DBRow& row) { entries << entryFromRow(row); }, DBFailure::Continue);
    if (!ok)
        return std::nullopt;
    return entries;
}

// On success the list replaces whatever was remembered. On failure the remembered list is handed
// out only for an equal key, and its `readable` flag is cleared so that the next save checks the
// stored day first.
SetLogStore::DayRead SetLogStore::readKnownDay(const SetLogDayKey& key)
{
    if (const auto entries = getAllLogsForExerciseAndWorkoutAndDate(key.exercise, key.workout, key.day)) {
        // The generation is left to its default initializer, which takes the file's current one at
        // this moment.
        m_known = KnownDay {key, *entries, true};
        return {*entries, true};
    }
    // Keep the last good list of this very day; another day's list would be wrong here.
    if (m_known && m_known->key == key) {
        m_known->readable = false;
        return {m_known->entries, false};
    }
    m_known.reset();
    return {{}, false};
}

// The remembered day is enough only if its last read worked and the file is still the same one.
// Otherwise the stored day is read again: a failed read or a single stored set refuses the
// rewrite, an empty day allows it.
bool SetLogStore::mayRewrite(const SetLogDayKey& key)
{
    if (m_known && m_known->key == key && m_known->readable && !fileReplacedSinceRead())
        return true;
    // The screen has not seen this day's stored sets: rewriting is safe only when there are none.
    const auto stored = getAllLogsForExerciseAndWorkoutAndDate(key.exercise, key.workout, key.day);
    return stored && stored->isEmpty();
}

bool SetLogStore::deleteAllLogsForExerciseAndWorkoutAndDate(const SetLogDayKey& key)
{
    const bool ok = m_connection.exec(QStringLiteral("DELETE FROM LOG WHERE %1").arg(kDayCondition),
                                      dayBinds(key.exercise, key.workout, key.day), DBFailure::Continue);
    if (ok)
        ConsoleLog::log(QStringLiteral("Deleted in Logs"));
    return ok;
}

// Exercise and workout come from the key, but the date comes from the entry. Its dateText must
// start with the key's day, or the row falls outside the range that the delete and the read back
// use. No log id is given, so a rewritten set gets a new one.
bool SetLogStore::insertRecordIntoTableLog(const SetLogDayKey& key, const SetLogEntry& entry, int setNumber)
{
    const bool ok = m_connection.exec(
        QStringLiteral("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, "
                       "exercise_musclegroup, exercise_id, superset, workout_time, calories) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'NO', ?, ?)"),
        {key.exercise, key.workout, QStringLiteral(" %1").arg(setNumber), entry.weight, entry.reps, entry.notes,
         entry.dateText, entry.muscleGroup, entry.exerciseId, entry.duration, entry.calories},
        DBFailure::Continue);
    if (ok)
        ConsoleLog::log(QStringLiteral("Inserted in Logs"));
    return ok;
}

bool SetLogStore::updateLastValuesOfWorkoutEntries(const SetLogDayKey& key, const SetLogEntry& last)
{
    // Entry rows only: a separator titled like the exercise is a header, not this exercise.
    return m_connection.exec(QStringLiteral("UPDATE WORKOUT SET last_weight = ?, last_reps = ?, last_note = ? "
                                            "WHERE workout_exercise_name = ? AND workout_name = ? "
                                            "AND is_separator IS NOT 'YES'"),
                             {last.weight, last.reps, last.notes, key.exercise, key.workout}, DBFailure::Continue);
}

SetLogSave SetLogStore::replaceDayLogs(const SetLogDayKey& key, const QList<SetLogEntry>& entries)
{
    SetLogSave result;
    DBScope scope(m_connection);
    if (!scope) {
        // Nothing was read or written: the day is as the screen last saw it.
        if (m_known && m_known->key == key)
            result.day = m_known->entries;
        return result;
    }
    if (!key.day.isEmpty()) {
        // The inner block ends the transaction's life before the day is read back below.
        DBTransaction transaction(m_connection);
        bool ok = transaction.isActive();
        // Checked inside the transaction and before the delete, since afterwards the stored sets
        // could no longer be counted.
        if (ok && !mayRewrite(key)) {
            ConsoleLog::log(QStringLiteral("Logs not saved: the day's stored sets were not read"));
            ok = false;
        }
        ok = ok && deleteAllLogsForExerciseAndWorkoutAndDate(key);
        for (int k = 0; ok && k < entries.size(); ++k)
            ok = insertRecordIntoTableLog(key, entries[k], k + 1);
        // An empty list is a valid save: it clears the day and leaves the workout's last values
        // alone.
        if (ok && !entries.isEmpty())
            ok = updateLastValuesOfWorkoutEntries(key, entries.last());
        result.saved = ok && transaction.commit();
    }
    // Remembered before the read back, so if that read fails, readKnownDay() still returns the
    // list just stored instead of the older one. Those entries then carry the log ids they came
    // with.
    if (result.saved)
        m_known = KnownDay {key, entries, true};
    const DayRead read = readKnownDay(key);
    result.day = read.entries;
    result.dayRead = read.read;
    return result;
}
