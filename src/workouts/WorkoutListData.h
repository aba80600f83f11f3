#pragma once

#include "core/db/DBConnection.h"

#include <QString>
#include <QStringList>

#include <optional>

// The database work behind the workouts list and the workout form: the list of workouts in the
// user's order, their delete and reorder, an exercise appended to a chosen workout, and the
// form's names, description, insert and rename. A workout is its own WORKOUT row (no exercise
// name) plus its entries and separators, all sharing its name. Each operation is one
// open-to-close span of the owner's own connection and tells whether it did what it says.
class WorkoutListData
{
public:
    // The screens that own this work; the list says nothing when the file cannot be opened, the
    // form "Database failed to open.".
    enum class Owner { WorkoutViewController, WorkoutAddViewController };

    explicit WorkoutListData(Owner owner = Owner::WorkoutViewController);
    WorkoutListData(const WorkoutListData&) = delete;
    WorkoutListData& operator=(const WorkoutListData&) = delete;

    Owner owner() const { return m_owner; }
    QString ownerClassName() const;

    // The workouts' names by their order number compared as a number; nothing when they could not
    // be read.
    std::optional<QStringList> getAllWorkoutsFromTableWorkout();
    // Removes the workout's own row, its entries and its separators; its logged sets stay. True
    // also when it was gone already.
    bool deleteWorkoutFromTableWorkoutWithName(const QString& name);
    bool setOrderinTableWorkoutWithWorkoutName(qint64 orderNumber, const QString& name);
    // After a drag: the workouts numbered 1, 2, 3 ... in list order, in one span; stops at the
    // first failed write (the ones before keep their new numbers).
    bool writeOrder(const QStringList& namesInListOrder);

    enum class AddResult { Added, WorkoutMissing, Failed };
    // Appends an entry of the exercise after every row of the workout, once the workout is known
    // to be there still (WorkoutMissing: it is not; nothing written).
    AddResult insertExerciseIntoWorkoutWithNameWithWorkoutExerciseNameWithExerciseMusclegroupAndExerciseID(
        const QString& workoutName, const QString& exerciseName, const QString& muscleGroup, const QString& exerciseId);

    // Every name a WORKOUT row carries; nothing when they could not be read.
    std::optional<QStringList> getAllWorkoutNamesFromTableWorkout();
    // The description of the workout's own row (the last one, should there be several); an empty
    // text when the workout has none; nothing when it could not be read.
    std::optional<QString> getWorkoutDescriptionFromTableWorkout(const QString& name);

    enum class SaveResult { Saved, NameTaken, WorkoutMissing, Failed };
    // A new workout at order number 0 (listed first until the list is reordered). NameTaken: a
    // WORKOUT row already carries the name; nothing written.
    SaveResult insertRecordIntoTableWorkoutWithNameAndDescription(const QString& name, const QString& description);
    // The new name on every row of the workout and on its logged sets, and the description on
    // every row of the workout (none given: each keeps its own), in one transaction: all of it or
    // nothing. NameTaken: another workout carries the new name; WorkoutMissing: no row carries
    // the old name any more (deleted elsewhere), nothing written.
    SaveResult updateTableWorkoutwithNameAndDescription(const QString& oldName, const QString& newName,
                                                        const std::optional<QString>& description);

private:
    // Whether a WORKOUT row carries the name (its own row only, or any row); nothing when the
    // question could not be asked.
    std::optional<bool> hasRowNamed(const QString& name, bool ownRowOnly);

    Owner m_owner;
    DBConnection m_connection;
};
