#pragma once

#include "core/db/DBConnection.h"
#include "core/db/WorkoutEntryRow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The database work behind the rows of one workout: the rows screen's reads, delete and order
// writes, and the statements of its separator and target sheets. Each operation is one
// open-to-close span of the owner's own connection and tells whether it did what it says, so a
// screen can keep a row or a sheet can stay open when it did not.
class WorkoutRowsData
{
public:
    // The screens that own this work; what each reports when the file cannot be opened follows
    // from it (the rows screen says nothing, the sheets "Database failed to open.").
    enum class Owner { WorkoutExerciseListViewController, SeparatorAddViewController, TargetSetsRepsViewController };

    explicit WorkoutRowsData(Owner owner = Owner::WorkoutExerciseListViewController);
    WorkoutRowsData(const WorkoutRowsData&) = delete;
    WorkoutRowsData& operator=(const WorkoutRowsData&) = delete;

    Owner owner() const { return m_owner; }
    QString ownerClassName() const;

    struct Contents
    {
        QList<WorkoutEntryRow> rows; // entries and separators, by order number
        QStringList todayLogs;       // exercises logged today in this workout
        bool broken = false;         // an entry's exercise is missing from the catalogue
        bool read = false;           // false: the rows could not be read (the list is empty)
    };

    // What the rows screen shows: its rows and today's logged exercises, in one span.
    Contents readWorkout(const QString& workoutName);

    // Rows with a separator flag other than "NO" read as separators ("separator icon", "id");
    // an entry whose exercise is not in the catalogue reads "791-warning-1" and "id_broken".
    std::optional<QList<WorkoutEntryRow>> getExerciseFromTableWorkoutForWorkoutWithName(const QString& workoutName);
    // Exercises with a set logged today (by the clock) in this workout, each once.
    QStringList getAllLogsForTodayandWorkout(const QString& workoutName);

    // Deletes that one row; true also when it was gone already. False: nothing was deleted.
    bool deleteExerciseFromTableWorkoutwithNameWorkoutID(const QString& name, qint64 workoutId);
    bool setOrderinTableWorkoutForExerciseWithID(qint64 orderNumber, qint64 workoutId);
    // After a drag: the rows numbered 0, 1, 2 ... in the given order, in one span; stops at the
    // first failed write.
    bool writeOrder(const QList<WorkoutEntryRow>& rowsInDisplayOrder);

    // The separator sheet. A new separator comes after every row of the workout.
    bool insertSeparatorInWorkout(const QString& workoutName, const QString& title);
    // False when no separator of that workout has that id.
    bool updateSeparatorAndID(const QString& workoutName, const QString& title, qint64 separatorId);

    // The targets sheet: the texts as typed. False when no row has that id.
    bool setSetsRepsinTableWorkoutForExercise_withSetsAndRepsWithID(const QString& sets, const QString& reps,
                                                                    qint64 workoutId);

private:
    std::optional<QList<WorkoutEntryRow>> selectRows(const QString& workoutName);
    QStringList selectTodayLogs(const QString& workoutName);
    // One statement in a span of its own; with needsOneRow it must change exactly one row.
    bool execInOwnSpan(const QString& sql, const QVariantList& binds, const char* doneLine, bool needsOneRow);

    Owner m_owner;
    DBConnection m_connection;
};
