/*
 * Writes catalogue rows through a batch that the caller supplies, with values bound as parameters.
 * Two methods insert or replace whole rows; updateExerciseById instead carries new texts for one
 * exercise id into EXERCISE and then its name into the WORKOUT and LOG rows that hold a copy of
 * it. Nothing here begins or ends the batch, so what happens to earlier writes after a failure is
 * up to the caller.
 */
#include "core/startup/CatalogueRowWriter.h"

#include "core/db/DBBatch.h"

// Touches only the name, muscle and description texts; icon, image, video, muscle group and skill
// level stay as they are. Unlike the two statements below, it also writes when nothing differs.
const QString CatalogueRowWriter::kUpdateExerciseByIdSql = QStringLiteral(
    "UPDATE EXERCISE SET name = ?, primary_muscle = ?, secondary_muscle = ?, description = ? WHERE id = ?");
// Rows that carry the name already are left alone: a second run in the same language writes nothing.
const QString CatalogueRowWriter::kUpdateWorkoutByIdSql =
    QStringLiteral("UPDATE WORKOUT SET workout_exercise_name = ?1 WHERE exercise_id = ?2 AND workout_exercise_name IS NOT ?1");
// IS NOT also matches a NULL name, which <> would skip, so rows without a name get one. The
// numbered parameter ?1 is used twice but bound once, which is why two values are enough.
const QString CatalogueRowWriter::kUpdateLogByIdSql =
    QStringLiteral("UPDATE LOG SET exercise_name = ?1 WHERE exercise_id = ?2 AND exercise_name IS NOT ?1");

// Only the EXERCISE table is served: "Exercise" in any letter case is accepted, and another name
// returns false before anything is written.
bool CatalogueRowWriter::
    insertRecordIntoTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
        DBBatch& batch, const QString& table, const QString& name, const QString& musclegroup,
        const QString& primaryMuscle, const QString& secondaryMuscle, const QString& icon, const QString& image,
        const QString& video, const QString& description, const QString& skillLevel, const QString& id)
{
    // The table name never reaches the statement text.
    if (table.compare(QLatin1String("Exercise"), Qt::CaseInsensitive) != 0)
        return false;
    // The values are bound by position, so the list must keep the order of the columns. Where a
    // row with the same unique key exists, it is replaced as a whole, not merged.
    return batch.exec(QStringLiteral("INSERT OR REPLACE INTO EXERCISE (name, musclegroup, primary_muscle, "
                                     "secondary_muscle, icon, image, video, description, skill_level, id) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {name, musclegroup, primaryMuscle, secondaryMuscle, icon, image, video, description,
                       skillLevel, id});
}

// Runs the three updates in a fixed order and stops at the first that fails, so the result names
// the failed step. With WorkoutFailed the EXERCISE update has already run in the batch; with
// LogFailed the WORKOUT update has too.
CatalogueRowWriter::UpdateResult CatalogueRowWriter::updateExerciseById(DBBatch& batch, const QString& name,
                                                                        const QString& primaryMuscle,
                                                                        const QString& secondaryMuscle,
                                                                        const QString& description,
                                                                        const QString& id)
{
    if (!batch.exec(kUpdateExerciseByIdSql, {name, primaryMuscle, secondaryMuscle, description, id}))
        return UpdateResult::ExerciseFailed;
    if (!batch.exec(kUpdateWorkoutByIdSql, {name, id}))
        return UpdateResult::WorkoutFailed;
    if (!batch.exec(kUpdateLogByIdSql, {name, id}))
        return UpdateResult::LogFailed;
    // Done means that the three statements ran, not that rows changed: in SQL an id that matches
    // no row is no error.
    return UpdateResult::Done;
}

bool CatalogueRowWriter::
    insertDBWorkoutWithNameAndExerciseNameAndOrderNrAndSeparatorAndExerciseMuscleGroupAndTargetSetsAndTargetRepsAndExerciseIDAndWorkoutDescription(
        DBBatch& batch, const QString& workoutName, const QString& exerciseName, const QString& orderNr,
        const QString& separator, const QString& exerciseMuscleGroup, const QString& targetSets,
        const QString& targetReps, const QString& exerciseId, const QString& workoutDescription)
{
    // Nine values are bound and the last four columns are fixed: the last weight, reps and note
    // start empty and superset starts as 'NO'. A replaced row therefore loses what it held in
    // those columns.
    return batch.exec(QStringLiteral("INSERT OR REPLACE INTO WORKOUT (workout_name, workout_exercise_name, order_nr, "
                                     "is_separator, exercise_musclegroup, target_set_nr, target_reps_nr, "
                                     "exercise_id, workout_description, last_weight, last_reps, last_note, "
                                     "superset) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '', 'NO')"),
                      {workoutName, exerciseName, orderNr, separator, exerciseMuscleGroup, targetSets, targetReps,
                       exerciseId, workoutDescription});
}
