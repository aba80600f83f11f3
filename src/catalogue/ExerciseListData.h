#pragma once

#include "catalogue/ExerciseListRow.h"
#include "core/db/DBConnection.h"
#include "core/db/ExerciseRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The database work and the arrays behind the exercise list of one muscle group: the group's
// rows (with the Arms split into biceps, triceps and forearms), the search over them, one whole
// exercise for the editor, the delete of an exercise with its workout entries, and the exercises
// picked for a workout with their append to it. Each database operation is one open-to-close
// span of the list's own connection; the owner reports "Database failed to open.".
class ExerciseListData
{
public:
    static const QString kOwnerClassName; // "ExerciseListViewController"
    static const QString kAll;            // the group of every exercise

    ExerciseListData();
    ExerciseListData(const ExerciseListData&) = delete;
    ExerciseListData& operator=(const ExerciseListData&) = delete;

    // Replaces the arrays by the rows of a stored muscle group, or of every exercise for "All",
    // ordered by their names with the letters a to z compared without case. False when the
    // catalogue could not be read; the arrays are then empty.
    bool getAllRowsFromTableExerciseWithMusclegroup(const QString& muscleGroup);

    QString muscleGroup() const { return m_muscleGroup; }
    const QList<ExerciseListRow>& exerciseListArray() const { return m_rows; }
    // Filled for "Arms" only: by primary muscle "Biceps Brachii", "Triceps Brachii", any other.
    const QList<Exercise>& bicepsObjectsArray() const { return m_biceps; }
    const QList<Exercise>& tricepsObjectsArray() const { return m_triceps; }
    const QList<Exercise>& forearmsObjectsArray() const { return m_forearms; }
    // The main table: three sections for "Arms", one for any other group and for "All".
    QList<QList<Exercise>> sections() const;
    // The search results: exercises of the whole group whose name contains the text, letter case
    // ignored, accents not; an empty text matches nothing.
    QList<Exercise> filteredExercises(const QString& searchText) const;

    // The whole row for the editor; nothing when there is no such exercise or it cannot be read.
    std::optional<ExerciseRecord> getExerciseFromTableExerciseWithName(const QString& name);

    // Deletes the exercise and its entries in every workout (separators with the same title
    // stay; logged sets stay), in one transaction. On success it also leaves the arrays and the
    // picks, and a picture file of older versions named after it goes from Documents when the
    // name is a plain file name. False: nothing was deleted.
    bool deleteExerciseFromTableExerciseAndTableWorkoutWithName(const QString& name);

    // Picking for a workout: a tick appends the exercise, an untick removes the first pick of
    // that name. Returns whether it is picked afterwards.
    bool togglePick(const Exercise& exercise);
    bool isPicked(const QString& name) const { return m_exercisesToSave.contains(name); }
    const QStringList& exercisesToSave() const { return m_exercisesToSave; }
    const QStringList& exercisesIDsToSave() const { return m_exercisesIDsToSave; }

    // Appends the picks in pick order to the workout, numbered after every row it has, in one
    // transaction; a pick whose exercise is no longer in the catalogue is left out. True when
    // every statement succeeded (also with no picks); after a failure nothing was written.
    bool insertExercisesToSaveIntoWorkout(const QString& workoutName);

    // A name that names one file in a folder: not empty, no path separator, not "." or "..".
    static bool isPlainFileName(const QString& name);

private:
    // True: entered; false: the exercise is gone from the catalogue; nothing: the statement failed.
    std::optional<bool> insertRecordIntoTableWorkout(const QString& workoutName, const QString& exerciseName,
                                                     qint64 orderNr, const QString& exerciseId);
    QString muscleGroupOfListed(const QString& name) const;
    void forget(const QString& name);
    static void removeLegacyPicture(const QString& name);

    DBConnection m_connection;
    QString m_muscleGroup;
    QList<ExerciseListRow> m_rows;
    QList<Exercise> m_biceps;
    QList<Exercise> m_triceps;
    QList<Exercise> m_forearms;
    QStringList m_exercisesToSave;
    QStringList m_exercisesIDsToSave;
};
