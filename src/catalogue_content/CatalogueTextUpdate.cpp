/*
 * Rewrites the texts of the built-in exercises row by row: a record is formed in the current
 * language, then three statements carry it into EXERCISE, WORKOUT and LOG by id. Before each row
 * it checks that this thread holds the database lock and that the connection is open. The first
 * false result ends the loop. No transaction is opened here, so rows written before a failure keep
 * their new texts.
 */
#include "catalogue_content/CatalogueTextUpdate.h"

#include "catalogue_content/BuiltInExerciseRows.h"
#include "core/db/DBConnection.h"
#include "core/db/DatabaseLock.h"
#include "core/startup/CatalogueRowWriter.h"

#include "platform/foundation/ConsoleLog.h"

using platform::ConsoleLog;

// The order of the two tests matters: the connection is read only once the lock is known to be
// held.
bool CatalogueTextUpdate::isOpenHere() const
{
    // The delegate's connection is shared with the start-up thread: only the lock's holder may look.
    return DatabaseLock::instance().heldByCurrentThread() && m_connection.isOpen();
}

bool CatalogueTextUpdate::
    updateTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
        const QString& /*table*/, const QString& name, const QString& /*musclegroup*/, const QString& primaryMuscle,
        const QString& secondaryMuscle, const QString& /*icon*/, const QString& /*image*/, const QString& /*video*/,
        const QString& description, const QString& /*skillLevel*/, const QString& id)
{
    // A closed connection (also one that an earlier failure closed) takes no statement and says nothing.
    if (!isOpenHere())
        return false;
    // A failed statement closes the connection (DBFailure::CloseAndStop).
    if (!m_connection.exec(CatalogueRowWriter::kUpdateExerciseByIdSql,
                           {name, primaryMuscle, secondaryMuscle, description, id})) {
        ConsoleLog::log(QStringLiteral("Error updating table EXERCISE with exercise %1").arg(name));
        return false;
    }
    if (!m_connection.exec(CatalogueRowWriter::kUpdateWorkoutByIdSql, {name, id})) {
        ConsoleLog::log(QStringLiteral("Error updating table WORKOUT."));
        return false;
    }
    // The EXERCISE and WORKOUT changes are already made by now and are not taken back when this
    // statement fails.
    if (!m_connection.exec(CatalogueRowWriter::kUpdateLogByIdSql, {name, id})) {
        ConsoleLog::log(QStringLiteral("Error updating table LOG."));
        return false;
    }
    return true;
}

bool CatalogueTextUpdate::updateAllExercises()
{
    const QString table = QStringLiteral("Exercise");
    // If the 100th row fails, the 99 before it stay updated and rows 101 to 409 are not tried.
    for (const BuiltInExerciseRow& row : BuiltInExerciseRows::catalogueUpdate()) {
        const ExerciseRecord r = row.exerciseRecord();
        if (!updateTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
                table, r.name, r.musclegroup, r.primaryMuscle, r.secondaryMuscle, r.icon, r.image, r.video,
                r.description, r.skillLevel, r.id))
            return false;
    }
    return true;
}
