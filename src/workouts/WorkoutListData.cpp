/*
 * Reads and changes the WORKOUT table, in which one workout is a set of rows sharing a
 * workout_name: its own row, where workout_exercise_name is NULL and the description is kept, and
 * one row for each entry. The name is the only link between these rows and to LOG, so a rename has
 * to reach them all, while listing and ordering workouts touch just the own rows. The public
 * database methods open a DBScope on the shared connection before their first statement. Reads
 * return nullopt when the query fails, which keeps a failure apart from an empty result; writes
 * return a bool or a result code that also names the refusals.
 */
#include "workouts/WorkoutListData.h"

#include "core/db/DBTransaction.h"
#include "core/db/DatabaseSchema.h"
#include "core/db/WorkoutEntryRow.h"

#include "platform/foundation/ConsoleLog.h"

using platform::ConsoleLog;

// The owner decides how a failed open is reported: None for WorkoutViewController,
// DatabaseFailedToOpen for any other value.
WorkoutListData::WorkoutListData(Owner owner)
    : m_owner(owner)
    , m_connection(owner == Owner::WorkoutViewController ? DBConnection::OpenReport::None
                                                         : DBConnection::OpenReport::DatabaseFailedToOpen)
{
}

QString WorkoutListData::ownerClassName() const
{
    return m_owner == Owner::WorkoutViewController ? QStringLiteral("WorkoutViewController")
                                                   : QStringLiteral("WorkoutAddViewController");
}

// An empty list means there are no workouts; nullopt means they could not be read.
std::optional<QStringList> WorkoutListData::getAllWorkoutsFromTableWorkout()
{
    DBScope scope(m_connection);
    QStringList names;
    // Among equal numbers the newest first, so that a new workout (number 0) is listed first.
    const bool ok = m_connection.query(QStringLiteral("SELECT workout_name FROM WORKOUT WHERE workout_exercise_name IS "
                                                      "NULL ORDER BY %1 ASC, workout_id DESC")
                                           .arg(DatabaseSchema::kOrderByOrderNr),
                                       {}, [&](const DBRow& r) { names << r.text(0); });
    if (!ok)
        return std::nullopt;
    return names;
}

// There is no filter on workout_exercise_name, so the entries go together with the workout's own
// row. LOG is not touched here. True means the statement ran, even if no row had the name.
bool WorkoutListData::deleteWorkoutFromTableWorkoutWithName(const QString& name)
{
    DBScope scope(m_connection);
    if (!scope || !m_connection.exec(QStringLiteral("DELETE FROM WORKOUT WHERE workout_name = ?"), {name}))
        return false;
    ConsoleLog::log(QStringLiteral("Deleted from Table Workout"));
    return true;
}

// The IS NULL condition matters: entries carry the same workout_name and use order_nr for their
// place inside the workout, so without it all of them would get this one number.
bool WorkoutListData::setOrderinTableWorkoutWithWorkoutName(qint64 orderNumber, const QString& name)
{
    DBScope scope(m_connection);
    if (!scope
        || !m_connection.exec(QStringLiteral("UPDATE WORKOUT SET order_nr = ? "
                                             "WHERE workout_name = ? AND workout_exercise_name IS NULL"),
                              {QString::number(orderNumber), name}))
        return false;
    ConsoleLog::log(QStringLiteral("Table updated"));
    return true;
}

bool WorkoutListData::writeOrder(const QStringList& namesInListOrder)
{
    DBScope scope(m_connection);
    if (!scope)
        return false;
    // Numbers start at 1, which leaves 0 to workouts not yet placed. Writing "Push", "Legs" stores
    // 1 and 2; a workout added afterwards has 0 and is listed before both.
    for (qsizetype i = 0; i < namesInListOrder.size(); ++i) {
        if (!setOrderinTableWorkoutWithWorkoutName(i + 1, namesInListOrder[i]))
            return false;
    }
    return true;
}

// Opens no scope of its own, so the caller must hold one. With ownRowOnly the workout itself must
// exist; without it an entry row is enough to make the name count as used. A failed query gives
// nullopt, so that callers don't take it for a free name.
std::optional<bool> WorkoutListData::hasRowNamed(const QString& name, bool ownRowOnly)
{
    bool found = false;
    const bool ok = m_connection.query(QStringLiteral("SELECT 1 FROM WORKOUT WHERE workout_name = ? %1 LIMIT 1")
                                           .arg(ownRowOnly ? QStringLiteral("AND workout_exercise_name IS NULL")
                                                           : QString()),
                                       {name}, [&](const DBRow&) { found = true; });
    if (!ok)
        return std::nullopt;
    return found;
}

WorkoutListData::AddResult
WorkoutListData::insertExerciseIntoWorkoutWithNameWithWorkoutExerciseNameWithExerciseMusclegroupAndExerciseID(
    const QString& workoutName, const QString& exerciseName, const QString& muscleGroup, const QString& exerciseId)
{
    DBScope scope(m_connection);
    if (!scope)
        return AddResult::Failed;
    // Asking for the own row keeps an entry from being added under a name that no listed workout
    // has, for example after the workout was deleted.
    const std::optional<bool> there = hasRowNamed(workoutName, true);
    if (!there)
        return AddResult::Failed;
    if (!*there)
        return AddResult::WorkoutMissing;
    // The entry's number comes from the rows already stored for this workout, so it has to be read
    // before the insert. Whether the exercise is already in the workout is not checked here.
    const std::optional<qint64> order = WorkoutEntryRow::nextOrderNumber(m_connection, workoutName);
    if (!order
        || !m_connection.exec(
            QStringLiteral("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                           "exercise_musclegroup, target_set_nr, target_reps_nr, exercise_id, last_weight, last_reps, "
                           "last_note, superset) VALUES (?, ?, ?, 'NO', ?, '', '', ?, '', '', '', 'NO')"),
            {workoutName, exerciseName, QString::number(*order), muscleGroup, exerciseId}))
        return AddResult::Failed;
    ConsoleLog::log(QStringLiteral("Workout Records inserted, Name: %1, Exercise: %2").arg(workoutName, exerciseName));
    ConsoleLog::log(QStringLiteral("Exercises inserted into Table Workout"));
    return AddResult::Added;
}

// Unlike getAllWorkoutsFromTableWorkout(), this also returns names found only on entry rows, the
// same names that hasRowNamed(name, false) reports as taken. DISTINCT folds a workout's rows into
// one name, and the order is unspecified.
std::optional<QStringList> WorkoutListData::getAllWorkoutNamesFromTableWorkout()
{
    DBScope scope(m_connection);
    QStringList names;
    const bool ok = m_connection.query(QStringLiteral("SELECT DISTINCT workout_name FROM WORKOUT"), {},
                                       [&](const DBRow& r) { names << r.text(0); });
    if (!ok)
        return std::nullopt;
    return names;
}

std::optional<QString> WorkoutListData::getWorkoutDescriptionFromTableWorkout(const QString& name)
{
    DBScope scope(m_connection);
    // Stays an empty string when no row matches, so an unknown workout gives "" and not nullopt.
    // If several own rows share the name, the last one in the sort order wins.
    QString description("");
    const bool ok = m_connection.query(QStringLiteral("SELECT workout_description FROM WORKOUT "
                                                      "WHERE workout_exercise_name IS NULL AND workout_name = ? "
                                                      "ORDER BY %1 ASC, workout_id")
                                           .arg(DatabaseSchema::kOrderByOrderNr),
                                       {name}, [&](const DBRow& r) { description = r.text(0); });
    if (!ok)
        return std::nullopt;
    return description;
}

WorkoutListData::SaveResult WorkoutListData::insertRecordIntoTableWorkoutWithNameAndDescription(
    const QString& name, const QString& description)
{
    DBScope scope(m_connection);
    if (!scope)
        return SaveResult::Failed;
    // The form's names were read when it opened; the file has the last word.
    const std::optional<bool> taken = hasRowNamed(name, false);
    if (!taken)
        return SaveResult::Failed;
    if (*taken)
        return SaveResult::NameTaken;
    // workout_exercise_name is left out, which makes this the workout's own row, and the number 0
    // puts it ahead of the workouts numbered by writeOrder().
    if (!m_connection.exec(QStringLiteral("INSERT INTO WORKOUT (workout_name, workout_description, order_nr, "
                                          "is_separator) VALUES (?, ?, '0', 'NO')"),
                           {name, description}))
        return SaveResult::Failed;
    ConsoleLog::log(QStringLiteral("Workout Records inserted, Name: %1, Description: %2").arg(name, description));
    return SaveResult::Saved;
}

// Passing nullopt as the description keeps the stored one, whereas an empty string overwrites it.
WorkoutListData::SaveResult WorkoutListData::updateTableWorkoutwithNameAndDescription(
    const QString& oldName, const QString& newName, const std::optional<QString>& description)
{
    DBScope scope(m_connection);
    if (!scope)
        return SaveResult::Failed;
    // An unchanged name skips the check, because the workout's own rows would report it as taken
    // and a save that changes only the description would be refused.
    if (newName != oldName) {
        const std::optional<bool> taken = hasRowNamed(newName, false);
        if (!taken)
            return SaveResult::Failed;
        if (*taken)
            return SaveResult::NameTaken;
    }
    // WORKOUT and LOG are joined by name alone, so both updates share one transaction: if only the
    // first took effect, the logged sets would still carry the old name.
    DBTransaction transaction(m_connection);
    if (!transaction.isActive())
        return SaveResult::Failed;
    // Matching on the name alone renames the entries along with the own row, which keeps them in
    // the workout.
    const bool workoutUpdated = description
        ? m_connection.exec(QStringLiteral("UPDATE WORKOUT SET workout_name = ?, workout_description = ? "
                                           "WHERE workout_name = ?"),
                            {newName, *description, oldName}, DBFailure::Continue)
        : m_connection.exec(QStringLiteral("UPDATE WORKOUT SET workout_name = ? WHERE workout_name = ?"),
                            {newName, oldName}, DBFailure::Continue);
    if (!workoutUpdated)
        return SaveResult::Failed;
    // The count has to be read before the LOG update, which would replace it with its own.
    if (m_connection.changes() == 0)
        return SaveResult::WorkoutMissing; // a workout that is gone is not renamed in the log
    if (!m_connection.exec(QStringLiteral("UPDATE LOG SET workout_name = ? WHERE workout_name = ?"), {newName, oldName},
                           DBFailure::Continue)
        || !transaction.commit())
        return SaveResult::Failed;
    ConsoleLog::log(QStringLiteral("Table workout updated with Wname: %1 Wdesc: %2").arg(newName, description.value_or("")));
    ConsoleLog::log(QStringLiteral("Table Log updated"));
    ConsoleLog::log(QStringLiteral("Updated LOG"));
    return SaveResult::Saved;
}
