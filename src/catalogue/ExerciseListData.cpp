/*
 * Loads one muscle group's exercises into memory, answers searches and section requests from those
 * rows, and keeps the picks destined for a workout. Loading comes first: sections, search and the
 * muscle group written with a pick all draw on the rows last read, while the single-record read
 * goes to the table. Picks live in two parallel lists, names and ids, which must change together
 * at the same index. Deleting an exercise commits in the database before the arrays, the picks and
 * the picture file follow.
 */
#include "catalogue/ExerciseListData.h"

#include "core/db/DBTransaction.h"
#include "core/db/WorkoutEntryRow.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"

#include <QDir>
#include <QFile>

using platform::ConsoleLog;

const QString ExerciseListData::kOwnerClassName = QStringLiteral("ExerciseListViewController");
// Also the switch that drops the WHERE clause when loading, so a stored group with this very name
// could not be listed by itself.
const QString ExerciseListData::kAll = QStringLiteral("All");

ExerciseListData::ExerciseListData()
    : m_connection(DBConnection::OpenReport::DatabaseFailedToOpen)
{
}

bool ExerciseListData::getAllRowsFromTableExerciseWithMusclegroup(const QString& muscleGroup)
{
    // The group is remembered even when the read then fails, so after a failed read of "Arms"
    // sections() still returns three sections, all empty.
    m_muscleGroup = muscleGroup;
    m_rows.clear();
    m_biceps.clear();
    m_triceps.clear();
    m_forearms.clear();
    const bool all = muscleGroup == kAll;
    QList<ExerciseListRow> rows;
    DBScope scope(m_connection);
    // Only fixed text goes into %1; the group itself is bound. The value list has to match the
    // placeholders: none for every exercise, one for a single group.
    const bool ok = m_connection.query(
        QStringLiteral("SELECT name, musclegroup, icon, id, primary_muscle, secondary_muscle FROM EXERCISE %1 "
                       "ORDER BY upper(name)")
            .arg(all ? QString() : QStringLiteral("WHERE musclegroup = ?")),
        all ? QVariantList {} : QVariantList {muscleGroup}, [&](const DBRow& r) {
            rows << ExerciseListRow {r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5)};
        });
    if (!ok)
        return false;
    // Rows are collected in a local list and taken over only now, so a query that fails halfway
    // leaves no partial group behind.
    m_rows = rows;
    // The three lists hold copies in the same name order, and m_rows keeps the whole group for the
    // search. A row with an empty primary muscle lands in the forearms too.
    if (muscleGroup == QLatin1String("Arms")) {
        for (const ExerciseListRow& row : std::as_const(m_rows)) {
            if (row.primaryMuscle == QLatin1String("Biceps Brachii"))
                m_biceps << row;
            else if (row.primaryMuscle == QLatin1String("Triceps Brachii"))
                m_triceps << row;
            else
                m_forearms << row;
        }
    }
    ConsoleLog::log(QStringLiteral("getAllRowsFromTableExercise: %1 rows of %2").arg(m_rows.size()).arg(muscleGroup));
    return true;
}

QList<QList<Exercise>> ExerciseListData::sections() const
{
    if (m_muscleGroup == QLatin1String("Arms"))
        return {m_biceps, m_triceps, m_forearms};
    return {m_rows};
}

QList<Exercise> ExerciseListData::filteredExercises(const QString& searchText) const
{
    QList<Exercise> found;
    if (searchText.isEmpty())
        return found;
    for (const Exercise& exercise : m_rows) {
        if (exercise.name.contains(searchText, Qt::CaseInsensitive))
            found << exercise;
    }
    return found;
}

std::optional<ExerciseRecord> ExerciseListData::getExerciseFromTableExerciseWithName(const QString& name)
{
    DBScope scope(m_connection);
    std::optional<ExerciseRecord> record;
    // An unreadable table and an unknown name both leave the record empty, so the caller cannot
    // tell them apart. The record is filled by position: the selected columns must stay in the
    // order of its fields.
    m_connection.query(QStringLiteral("SELECT name, musclegroup, primary_muscle, secondary_muscle, icon, image, video, "
                                      "description, skill_level, id FROM EXERCISE WHERE name = ?"),
                       {name}, [&](const DBRow& r) {
                           record = ExerciseRecord {r.text(0), r.text(1), r.text(2), r.text(3), r.text(4),
                                                    r.text(5), r.text(6), r.text(7), r.text(8), r.text(9)};
                       });
    return record;
}

bool ExerciseListData::deleteExerciseFromTableExerciseAndTableWorkoutWithName(const QString& name)
{
    {
        // The inner block ends the transaction and the span before the arrays and the file are
        // touched. The chain of conditions stops at the first failure without reaching the commit,
        // so the exercise is not deleted while its workout entries remain.
        DBScope scope(m_connection);
        if (!scope)
            return false;
        DBTransaction transaction(m_connection);
        // Entries only: a separator keeps its title in the same column and may read the same.
        const bool ok = transaction.isActive()
            && m_connection.exec(QStringLiteral("DELETE FROM EXERCISE WHERE name = ?"), {name}, DBFailure::Continue)
            && m_connection.exec(QStringLiteral("DELETE FROM WORKOUT WHERE workout_exercise_name = ? "
                                                "AND is_separator IS NOT 'YES'"),
                                 {name}, DBFailure::Continue)
            && transaction.commit();
        if (!ok)
            return false;
    }
    ConsoleLog::log(QStringLiteral("Deleted from Table Exercise"));
    ConsoleLog::log(QStringLiteral("Deleted from Table Workout"));
    forget(name);
    // A failure here is only logged; the database delete is already committed, so the result stays
    // true.
    removeLegacyPicture(name);
    return true;
}

void ExerciseListData::forget(const QString& name)
{
    const auto named = [&](const Exercise& e) { return e.name == name; };
    m_rows.removeIf(named);
    m_biceps.removeIf(named);
    m_triceps.removeIf(named);
    m_forearms.removeIf(named);
    // Walks backwards because a removal shifts only the entries behind it, which were already
    // visited. Forgetting A in the picks A, B, A removes index 2, then index 0, and leaves B.
    for (qsizetype i = m_exercisesToSave.size() - 1; i >= 0; --i) {
        if (m_exercisesToSave[i] == name) {
            m_exercisesToSave.removeAt(i);
            m_exercisesIDsToSave.removeAt(i);
        }
    }
}

// The name becomes part of a path, so anything that could lead to another folder is refused:
// "Bench Press" passes, "Push/Pull" does not.
bool ExerciseListData::isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

void ExerciseListData::removeLegacyPicture(const QString& name)
{
    if (!isPlainFileName(name)) {
        ConsoleLog::log(QStringLiteral("Error: \"%1\" is not a plain file name").arg(name));
        return;
    }
    QFile picture(QDir(platform::FileLocations::documentsDirectory()).filePath(name + QStringLiteral(".png")));
    // Removing also fails when there is no such file, so an exercise without a picture logs an
    // error here as well.
    if (!picture.remove())
        ConsoleLog::log(QStringLiteral("Error: %1").arg(picture.errorString()));
}

bool ExerciseListData::togglePick(const Exercise& exercise)
{
    // Picks are matched by name alone; the id is found through the shared index, so both lists
    // lose or gain an entry together.
    const qsizetype at = m_exercisesToSave.indexOf(exercise.name);
    if (at >= 0) {
        m_exercisesToSave.removeAt(at);
        m_exercisesIDsToSave.removeAt(at);
        return false;
    }
    m_exercisesToSave << exercise.name;
    m_exercisesIDsToSave << exercise.exerciseID;
    return true;
}

QString ExerciseListData::muscleGroupOfListed(const QString& name) const
{
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (m_rows[i].name == name)
            return m_rows[i].musclegroup;
    }
    return QString(""); // an exercise not among the rows read
}

// Expects an open span and a running transaction from its caller. The INSERT selects its own bound
// values and yields no row unless the exercise exists, which is why the name is bound twice.
std::optional<bool> ExerciseListData::insertRecordIntoTableWorkout(const QString& workoutName,
                                                                   const QString& exerciseName, qint64 orderNr,
                                                                   const QString& exerciseId)
{
    // A pick whose exercise was deleted meanwhile (from another list of the chain, or in the other
    // tab) is not entered: its entry would point at nothing.
    const bool ok = m_connection.exec(
        QStringLiteral("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                       "exercise_musclegroup, target_set_nr, target_reps_nr, exercise_id, last_weight, last_reps, "
                       "last_note, superset) SELECT ?, ?, ?, 'NO', ?, '', '', ?, '', '', '', 'NO' "
                       "WHERE EXISTS (SELECT 1 FROM EXERCISE WHERE name = ?)"),
        {workoutName, exerciseName, QString::number(orderNr), muscleGroupOfListed(exerciseName), exerciseId,
         exerciseName},
        DBFailure::Continue);
    if (!ok)
        return std::nullopt;
    // The statement succeeded but inserted nothing: the exercise is gone, which the caller must
    // not treat as a failure.
    if (m_connection.changes() == 0)
        return false;
    ConsoleLog::log(QStringLiteral("Workout Records inserted, Name: %1, Exercise: %2").arg(workoutName, exerciseName));
    ConsoleLog::log(QStringLiteral("Exercises inserted into Table Workout"));
    return true;
}

bool ExerciseListData::insertExercisesToSaveIntoWorkout(const QString& workoutName)
{
    // Tested before the workout name, so having no picks counts as success even without a workout.
    if (m_exercisesToSave.isEmpty())
        return true;
    if (workoutName.isEmpty())
        return false; // no workout to append to
    DBScope scope(m_connection);
    // A span that did not open and a number that could not be read both end up as an empty order
    // and fail together below.
    auto order = scope ? WorkoutEntryRow::nextOrderNumber(m_connection, workoutName) : std::nullopt;
    if (!order)
        return false;
    // All or nothing: after a failure the picks stay and a second Save enters no exercise twice.
    DBTransaction transaction(m_connection);
    if (!transaction.isActive())
        return false;
    for (qsizetype i = 0; i < m_exercisesToSave.size(); ++i) {
        const std::optional<bool> entered =
            insertRecordIntoTableWorkout(workoutName, m_exercisesToSave[i], *order, m_exercisesIDsToSave[i]);
        // Returning here skips the commit, so entries already inserted for earlier picks are
        // undone.
        if (!entered)
            return false;
        // The number advances only for entries really made, leaving no gap. Starting at 5 with
        // picks A, B, C and B deleted, A gets 5 and C gets 6.
        if (*entered)
            ++*order;
    }
    return transaction.commit();
}
