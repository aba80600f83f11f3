/*
 * Reads and writes the rows of one workout in the WORKOUT table, joined to the EXERCISE catalogue
 * for icons and ids. Public calls open a DBScope on the object's own connection; the private
 * selects rely on a scope their caller has opened, which lets readWorkout do both reads in one
 * span. The single-statement writes go through execInOwnSpan, which turns a failed opening, a
 * failed statement or an unexpected row count into false.
 */
#include "workouts/WorkoutRowsData.h"

#include "core/db/DatabaseSchema.h"
#include "core/db/LocalWallClock.h"

#include "platform/foundation/ConsoleLog.h"

using platform::ConsoleLog;

namespace {

DBConnection::OpenReport reportOf(WorkoutRowsData::Owner owner)
{
    return owner == WorkoutRowsData::Owner::WorkoutExerciseListViewController
        ? DBConnection::OpenReport::None
        : DBConnection::OpenReport::DatabaseFailedToOpen;
}

// The column numbers follow the SELECT list in selectRows, so a column put in or taken out there
// must be matched here.
WorkoutEntryRow rowFromColumns(const DBRow& r)
{
    // Column 12 tells whether the catalogue has the exercise at all.
    const bool separator = r.text(3) != QLatin1String("NO");
    // Column 12 is the name the join matches on, so it is null just when no exercise matched. A
    // separator's title normally matches none either, which is why the separator test comes first
    // in both choices below.
    const bool missing = r.isNull(12);
    return WorkoutEntryRow {
        .workoutId = r.text(0),
        .name = r.text(1),
        .orderNr = r.text(2),
        .separatorFlag = r.text(3),
        .muscleGroup = r.text(4),
        .targetSets = r.text(5),
        .targetReps = r.text(6),
        .icon = separator ? WorkoutEntryRow::kSeparatorIcon : missing ? WorkoutEntryRow::kBrokenIcon : r.text(7),
        .exerciseId = separator ? WorkoutEntryRow::kSeparatorId : missing ? WorkoutEntryRow::kBrokenId : r.text(8),
        .lastWeight = r.text(9),
        .lastReps = r.text(10),
        .lastNote = r.text(11),
    };
}

} // namespace

WorkoutRowsData::WorkoutRowsData(Owner owner)
    : m_owner(owner)
    , m_connection(reportOf(owner))
{
}

QString WorkoutRowsData::ownerClassName() const
{
    switch (m_owner) {
    case Owner::WorkoutExerciseListViewController:
        return QStringLiteral("WorkoutExerciseListViewController");
    case Owner::SeparatorAddViewController:
        return QStringLiteral("SeparatorAddViewController");
    case Owner::TargetSetsRepsViewController:
        return QStringLiteral("TargetSetsRepsViewController");
    }
    return {};
}

WorkoutRowsData::Contents WorkoutRowsData::readWorkout(const QString& workoutName)
{
    DBScope scope(m_connection);
    Contents contents;
    // When the query fails, read stays false and rows stays empty, so a screen can tell a failed
    // read from a workout without entries.
    if (const auto rows = selectRows(workoutName)) {
        contents.rows = *rows;
        contents.read = true;
        contents.broken = std::any_of(rows->begin(), rows->end(), [](const WorkoutEntryRow& r) { return r.isBroken(); });
    }
    contents.todayLogs = selectTodayLogs(workoutName);
    return contents;
}

std::optional<QList<WorkoutEntryRow>> WorkoutRowsData::getExerciseFromTableWorkoutForWorkoutWithName(
    const QString& workoutName)
{
    DBScope scope(m_connection);
    return selectRows(workoutName);
}

QStringList WorkoutRowsData::getAllLogsForTodayandWorkout(const QString& workoutName)
{
    DBScope scope(m_connection);
    return selectTodayLogs(workoutName);
}

// Needs an open scope. The workout's own row has no exercise name and is left out by the IS NOT
// NULL condition, while the LEFT JOIN keeps entries whose exercise has gone from the catalogue, so
// that they can be shown as broken. Rows with equal order numbers are put in order by their id,
// which keeps the list the same from one read to the next.
std::optional<QList<WorkoutEntryRow>> WorkoutRowsData::selectRows(const QString& workoutName)
{
    QList<WorkoutEntryRow> rows;
    const bool ok = m_connection.query(
        QStringLiteral("SELECT WORKOUT.workout_id, WORKOUT.workout_exercise_name, WORKOUT.order_nr, "
                       "WORKOUT.is_separator, WORKOUT.exercise_musclegroup, WORKOUT.target_set_nr, "
                       "WORKOUT.target_reps_nr, EXERCISE.icon, EXERCISE.id, WORKOUT.last_weight, WORKOUT.last_reps, "
                       "WORKOUT.last_note, EXERCISE.name FROM WORKOUT LEFT JOIN EXERCISE "
                       "ON WORKOUT.workout_exercise_name = EXERCISE.name "
                       "WHERE WORKOUT.workout_name = ? AND WORKOUT.workout_exercise_name IS NOT NULL "
                       "ORDER BY %1, WORKOUT.workout_id")
            .arg(DatabaseSchema::kOrderByOrderNr),
        {workoutName}, [&](const DBRow& r) { rows << rowFromColumns(r); });
    // Rows collected before a failure are dropped: a caller gets the whole list or nothing.
    if (!ok)
        return std::nullopt;
    return rows;
}

QStringList WorkoutRowsData::selectTodayLogs(const QString& workoutName)
{
    // One reading of the clock serves both the day searched and the date logged below, so the two
    // agree even around midnight.
    const QDateTime now = LocalWallClock::now();
    const QString today = LocalWallClock::dayText(now);
    // The range takes in the start of today and stops before the upper bound, and DISTINCT gives
    // an exercise with several sets today just once. The query's result is not passed on, so a
    // failed read looks like a day with fewer logs or none.
    QStringList names;
    m_connection.query(QStringLiteral("SELECT DISTINCT exercise_name FROM LOG "
                                      "WHERE workout_name = ? AND date >= ? AND date < ?"),
                       {workoutName, today, DatabaseSchema::dayUpperBound(today)},
                       [&](const DBRow& r) { names << r.text(0); });
    ConsoleLog::log(QStringLiteral("todayLogs: %1").arg(names.join(QStringLiteral(", "))));
    ConsoleLog::log(QStringLiteral("destinationDate: %1").arg(LocalWallClock::dateText(now)));
    return names;
}

bool WorkoutRowsData::execInOwnSpan(const QString& sql, const QVariantList& binds, const char* doneLine,
                                    bool needsOneRow)
{
    DBScope scope(m_connection);
    // The steps run left to right and stop at the first failure: nothing is executed without an
    // open file, and the row count is asked for straight after the statement it belongs to. An
    // UPDATE for an id that no row has executes without error but changes 0 rows, so it gives
    // false with needsOneRow and true without it.
    const bool ok = scope && m_connection.exec(sql, binds) && (!needsOneRow || m_connection.changes() == 1);
    if (ok && doneLine)
        ConsoleLog::log(QString::fromLatin1(doneLine));
    return ok;
}

bool WorkoutRowsData::deleteExerciseFromTableWorkoutwithNameWorkoutID(const QString& name, qint64 workoutId)
{
    // The row must match by name as well as by id. No row count is asked for, because a row that
    // is already gone is the wanted outcome.
    return execInOwnSpan(QStringLiteral("DELETE FROM WORKOUT WHERE workout_exercise_name = ? AND workout_id = ?"),
                         {name, workoutId}, "Deleted from Table Workout", false);
}

bool WorkoutRowsData::setOrderinTableWorkoutForExerciseWithID(qint64 orderNumber, qint64 workoutId)
{
    return execInOwnSpan(QStringLiteral("UPDATE WORKOUT SET order_nr = ? WHERE workout_id = ?"),
                         {QString::number(orderNumber), workoutId}, "Table updated", false);
}

// Numbers rows by their place in the list: rows with ids 7, 3 and 9 get order numbers 0, 1 and 2.
// The scope here spans the whole loop, while each write opens its own inside it.
bool WorkoutRowsData::writeOrder(const QList<WorkoutEntryRow>& rowsInDisplayOrder)
{
    DBScope scope(m_connection);
    if (!scope)
        return false;
    for (qsizetype i = 0; i < rowsInDisplayOrder.size(); ++i) {
        // A row without a usable id stops the run just as a failed write does, and the rows before
        // it keep their new numbers.
        const auto key = rowsInDisplayOrder[i].key();
        if (!key || !setOrderinTableWorkoutForExerciseWithID(i, *key))
            return false;
    }
    return true;
}

bool WorkoutRowsData::insertSeparatorInWorkout(const QString& workoutName, const QString& title)
{
    DBScope scope(m_connection);
    // The order number is looked up in the same span as the insert, and the insert is skipped when
    // the opening or the lookup gives nothing.
    const auto order = scope ? WorkoutEntryRow::nextOrderNumber(m_connection, workoutName) : std::nullopt;
    // The title is stored in the exercise name column, so selectRows returns the separator among
    // the entries, and the flag 'YES' makes rowFromColumns treat it as a separator.
    return order
        && m_connection.exec(QStringLiteral("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, "
                                            "is_separator, exercise_musclegroup, target_set_nr, target_reps_nr, "
                                            "last_weight, last_reps, last_note, superset) "
                                            "VALUES (?, ?, ?, 'YES', 'musclegroup', '', '', '', '', '', 'NO')"),
                             {workoutName, title, QString::number(*order)});
}

bool WorkoutRowsData::updateSeparatorAndID(const QString& workoutName, const QString& title, qint64 separatorId)
{
    // The workout's name is part of the condition, so an id belonging to another workout changes
    // nothing and gives false.
    return execInOwnSpan(QStringLiteral("UPDATE WORKOUT SET workout_exercise_name = ? "
                                        "WHERE workout_name = ? AND workout_id = ?"),
                         {title, workoutName, separatorId}, nullptr, true);
}

bool WorkoutRowsData::setSetsRepsinTableWorkoutForExercise_withSetsAndRepsWithID(const QString& sets,
                                                                                 const QString& reps, qint64 workoutId)
{
    return execInOwnSpan(QStringLiteral("UPDATE WORKOUT SET target_set_nr = ?, target_reps_nr = ? "
                                        "WHERE workout_id = ?"),
                         {sets, reps, workoutId}, nullptr, true);
}
