#pragma once

#include "core/db/DBBatch.h"
#include "core/db/DBConnection.h"
#include "core/db/PlanRowWriter.h"
#include "plans/PlanDefinition.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The content installer: one per run, created the first time it is asked for (start-up asks once
// at launch, so that it exists before any screen). It writes the extras (the ready-made plans, the
// personal plan, the exercise pack) into the database on its own silent connection, synchronously
// on the calling (main) thread.
//
// An installation is one span from openDB() to closeDB(). Its statements run through one DBBatch:
// one commit, with the result that committing each statement by itself would give. The first
// statement that fails ends the installation there: what was written before stays, every later
// write does nothing, and closeDB() says that the installation did not succeed. There is no record
// of what was installed; a second installation appends its workout rows again.
class ExtrasInstaller : public PlanRowWriter
{
public:
    static ExtrasInstaller& sharedManager();

    ExtrasInstaller(const ExtrasInstaller&) = delete;
    ExtrasInstaller& operator=(const ExtrasInstaller&) = delete;

    // The extras the dispatch knows, in the order it tests them ("exercises" first, which the
    // Extras list does not offer, "personalworkout" last).
    static const QStringList& extraIds();

    // Installs the extra and then sets the workouts list's info-button hint to be shown again
    // ("kRCHGestureClickWorkoutInfo" NO), whatever the outcome. True when every statement of the
    // installation succeeded; false for a failure, an unknown id and an extra that cannot be
    // installed yet.
    bool installExtra(const QString& extraId);

    static QString filePath() { return DBConnection::filePath(); }
    // The bracket of one installation; nested spans share it. closeDB() is true when the database
    // could be opened and everything written since the outer openDB() is stored.
    bool openDB();
    bool closeDB();
    DBConnection& connection() { return m_connection; }

    // The row writers, on the open connection; each is false when it wrote nothing (a failed
    // statement, which ends the installation, or one that had ended already). The statements name
    // EXERCISE themselves: the table argument never reaches them, and only "Exercise" is accepted.
    bool updateTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
        const QString& table, const QString& name, const QString& musclegroup, const QString& primaryMuscle,
        const QString& secondaryMuscle, const QString& icon, const QString& image, const QString& video,
        const QString& description, const QString& skillLevel, const QString& id);
    bool insertRecordIntoTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
        const QString& table, const QString& name, const QString& musclegroup, const QString& primaryMuscle,
        const QString& secondaryMuscle, const QString& icon, const QString& image, const QString& video,
        const QString& description, const QString& skillLevel, const QString& id);
    bool insertNameForWorkoutAndWorkoutDescriptionAndOrderNumber(const QString& workoutName,
                                                                 const QString& workoutDescription,
                                                                 const QString& orderNumber);
    bool insertWorkoutWithNameAndExerciseNameAndOrderNrAndSeparatorAndExerciseMuscleGroupAndTargetSetsAndTargetRepsAndExerciseIDAndWorkoutDescription(
        const QString& workoutName, const QString& exerciseName, const QString& orderNr, const QString& separator,
        const QString& exerciseMuscleGroup, const QString& targetSets, const QString& targetReps,
        const QString& exerciseId, const QString& workoutDescription);

    // The same writers for a generated plan's layout.
    bool updateExerciseById(const ExerciseRecord& record) override;
    bool insertOrReplaceExercise(const ExerciseRecord& record) override;
    bool insertWorkoutHeader(const QString& workoutName, const QString& description, const QString& orderNumber) override;
    bool insertWorkoutRow(const QString& workoutName, const QString& exerciseName, const QString& orderNumber,
                          const QString& separator, const QString& muscleGroup, const QString& targetSets,
                          const QString& targetReps, const QString& exerciseId, const QString& description) override;

    // Writes one ready-made plan by the fixed rules, in one installation of its own: the console
    // line, every exercise updated by id, then every exercise inserted or replaced, the header rows,
    // then the rows in the order listed. True when all of it was written.
    bool writePlan(const PlanDefinition& plan);

    // The installer operations of the dispatch; each is true when everything was written.
    // The exercise pack ("exercises", not on the Extras list): its 202 catalogue exercises in the
    // interface language in force; no other table is written.
    bool insertExercisesPart2();
    bool insertRoutine1();
    bool insertRoutine2();
    bool insert4dayssplithome();
    bool insert3daysplithome();
    bool insert3daysplit();
    bool insertWorkout1();
    bool insertRoutineBack();
    bool insertRoutineChest();
    bool insertRoutineLegs();
    bool insertRoutineShoulders();
    bool insertFatLossWorkout();
    bool insertHSTworkout();
    bool beachBodyWorkout();
    // The personal plan: a new one from the questionnaire's answers (NO, 0) or the stored plan of
    // that number again (YES, n). True when the plan was written whole; only then does a new plan
    // count (its number, its stored record, the answers removed, the banner).
    bool personalWorkoutIsRestoringAndWorkoutNumber(bool restoring, qint64 workoutNumber);
    // Writes every stored personal plan again, the newest first; a plan whose record is missing or
    // damaged is skipped. Nothing in the program starts it.
    void personalWorkoutRESTORE();

    // Test hook: installExtra() writes this plan for the extra instead of running its operation
    // (none: the operation again).
    static void setPlanForTesting(const QString& extraId, std::function<PlanDefinition()> plan);

private:
    ExtrasInstaller() = default;

    // Whether an installation is open and has not failed.
    bool writing() const { return m_depth > 0 && !m_failed && m_batch.has_value(); }
    // A writer's result: a failure ends the installation (what went before is committed).
    bool wrote(bool ok);
    static void resetWorkoutInfoHint();

    DBConnection m_connection {DBConnection::OpenReport::None};
    std::optional<DBBatch> m_batch;
    int m_depth = 0;
    bool m_failed = false;
};
