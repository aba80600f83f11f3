#pragma once

#include <QString>

class DBBatch;

// The row writers that the catalogue importer, the sample workout and the content installer share:
// one text for each statement, every value bound.
class CatalogueRowWriter
{
public:
    // One INSERT OR REPLACE of the ten columns of EXERCISE (a row of the same name is replaced
    // whole). The table argument must name EXERCISE ("Exercise", in any case); any other is refused.
    static bool insertRecordIntoTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
        DBBatch& batch, const QString& table, const QString& name, const QString& musclegroup,
        const QString& primaryMuscle, const QString& secondaryMuscle, const QString& icon, const QString& image,
        const QString& video, const QString& description, const QString& skillLevel, const QString& id);

    // The update by id: name, muscles and description of the EXERCISE rows with that id, then the
    // exercise's name in WORKOUT and in LOG wherever a row carries the id. Muscle group, pictures,
    // video and skill level are never changed.
    enum class UpdateResult { Done, ExerciseFailed, WorkoutFailed, LogFailed };
    static UpdateResult updateExerciseById(DBBatch& batch, const QString& name, const QString& primaryMuscle,
                                           const QString& secondaryMuscle, const QString& description,
                                           const QString& id);
    // Its three statements, for callers that run them one by one on a connection (binds: name,
    // primary, secondary, description, id; then name, id twice).
    static const QString kUpdateExerciseByIdSql;
    static const QString kUpdateWorkoutByIdSql;
    static const QString kUpdateLogByIdSql;

    // One WORKOUT row (entry or separator): the nine values bound in this order, last weight,
    // repetitions and note empty, superset "NO". It names no workout_id, so it is always a new row.
    static bool insertDBWorkoutWithNameAndExerciseNameAndOrderNrAndSeparatorAndExerciseMuscleGroupAndTargetSetsAndTargetRepsAndExerciseIDAndWorkoutDescription(
        DBBatch& batch, const QString& workoutName, const QString& exerciseName, const QString& orderNr,
        const QString& separator, const QString& exerciseMuscleGroup, const QString& targetSets,
        const QString& targetReps, const QString& exerciseId, const QString& workoutDescription);
};
