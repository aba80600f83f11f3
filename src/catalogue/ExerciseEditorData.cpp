/*
 * Reads the names in use from the exercise table and writes one exercise, new or edited, over a
 * single connection. Both writes pass their statements as a lambda to inTransaction, which opens
 * the connection, begins the transaction and commits only when the lambda returns Saved. The name
 * check runs inside that transaction, just before the write it guards. A flag named ok runs
 * through each lambda: once it is false the remaining statements are skipped and the result is
 * Failed.
 */
#include "catalogue/ExerciseEditorData.h"

#include "core/db/DBTransaction.h"

#include "platform/foundation/ConsoleLog.h"

using platform::ConsoleLog;
using SaveResult = ExerciseEditorData::SaveResult;

ExerciseEditorData::ExerciseEditorData()
    : m_connection(DBConnection::OpenReport::DatabaseFailedToOpen)
{
}

std::optional<QStringList> ExerciseEditorData::getAllExerciseNamesFromTableExercise(const QString& except)
{
    DBScope scope(m_connection);
    if (!scope)
        return std::nullopt;
    QStringList names;
    // The exception is compared exactly, letter case included: with "Squat" as the exception, a
    // stored "squat" is still listed.
    const bool ok = m_connection.query(QStringLiteral("SELECT name FROM EXERCISE"), {}, [&](const DBRow& row) {
        if (row.text(0) != except)
            names << row.text(0);
    });
    // Names gathered before a failure are dropped, so a partial list is not taken for the full
    // one.
    if (!ok)
        return std::nullopt;
    return names;
}

// Gives two answers: the return value tells whether a row was found, ok whether the query ran at
// all. A false return means "free" only while ok is true. It opens no span of its own, so it has
// to be called from a lambda run by inTransaction.
bool ExerciseEditorData::nameTaken(const QString& name, bool& ok)
{
    bool found = false;
    ok = m_connection.query(QStringLiteral("SELECT 1 FROM EXERCISE WHERE name = ? LIMIT 1"), {name},
                            [&](const DBRow&) { found = true; }, DBFailure::Continue);
    return found;
}

SaveResult ExerciseEditorData::inTransaction(const std::function<SaveResult()>& write)
{
    DBScope scope(m_connection);
    if (!scope)
        return SaveResult::Failed;
    // Declared after the scope and so destroyed before it: a rollback still finds the connection
    // open.
    DBTransaction transaction(m_connection);
    if (!transaction.isActive())
        return SaveResult::Failed;
    const SaveResult result = write();
    if (result != SaveResult::Saved)
        return result; // rolled back as the scope ends
    return transaction.commit() ? SaveResult::Saved : SaveResult::Failed;
}

SaveResult ExerciseEditorData::insertRecordIntoTableExercise(const ExerciseRecord& record)
{
    const SaveResult result = inTransaction([&] {
        bool ok = false;
        // A plain insert: a name taken meanwhile must not replace that exercise.
        if (nameTaken(record.name, ok))
            return SaveResult::NameTaken;
        // A failed lookup also returns false, so ok must be tested here or the insert would run
        // without a name check. The tenth column is a literal, which is why ten columns have nine
        // placeholders and record.id is not used.
        ok = ok
            && m_connection.exec(QStringLiteral("INSERT INTO EXERCISE (name, musclegroup, primary_muscle, "
                                                "secondary_muscle, icon, image, video, description, skill_level, id) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'id')"),
                                 {record.name, record.musclegroup, record.primaryMuscle, record.secondaryMuscle,
                                  record.icon, record.image, record.video, record.description, record.skillLevel},
                                 DBFailure::Continue);
        return ok ? SaveResult::Saved : SaveResult::Failed;
    });
    if (result == SaveResult::Saved)
        ConsoleLog::log(QStringLiteral("Exercise inserted: %1").arg(record.name));
    return result;
}

SaveResult ExerciseEditorData::updateTableExercisewithName(const QString& oldName, const ExerciseRecord& record)
{
    const SaveResult result = inTransaction([&] {
        // Starts as true because the lookup below is skipped when the name is unchanged; the
        // exercise's own row would otherwise count as taking the name.
        bool ok = true;
        if (record.name != oldName && nameTaken(record.name, ok))
            return SaveResult::NameTaken;
        ok = ok
            && m_connection.exec(QStringLiteral("UPDATE EXERCISE SET name = ?, musclegroup = ?, primary_muscle = ?, "
                                                "secondary_muscle = ?, image = ?, video = ?, description = ?, "
                                                "skill_level = ?, id = ? WHERE name = ?"),
                                 {record.name, record.musclegroup, record.primaryMuscle, record.secondaryMuscle,
                                  record.image, record.video, record.description, record.skillLevel, record.id, oldName},
                                 DBFailure::Continue);
        // Deleted since the form opened: renaming its sets would leave them pointing at nothing.
        ok = ok && m_connection.changes() > 0;
        // The change count had to be read before these statements, as each sets it anew. Here zero
        // changed rows is no failure: an exercise may have no sets and be in no workout. IS NOT
        // also holds for a NULL is_separator, so such rows are renamed too.
        ok = ok
            && m_connection.exec(QStringLiteral("UPDATE LOG SET exercise_name = ?, exercise_musclegroup = ? "
                                                "WHERE exercise_name = ?"),
                                 {record.name, record.musclegroup, oldName}, DBFailure::Continue)
            // Entries only: a separator keeps its title in the same column and may read the same.
            && m_connection.exec(QStringLiteral("UPDATE WORKOUT SET workout_exercise_name = ?, "
                                                "exercise_musclegroup = ? WHERE workout_exercise_name = ? "
                                                "AND is_separator IS NOT 'YES'"),
                                 {record.name, record.musclegroup, oldName}, DBFailure::Continue);
        return ok ? SaveResult::Saved : SaveResult::Failed;
    });
    if (result == SaveResult::Saved)
        ConsoleLog::log(QStringLiteral("Exercise updated: %1 -> %2").arg(oldName, record.name));
    return result;
}
