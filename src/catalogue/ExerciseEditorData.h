#pragma once

#include "core/db/DBConnection.h"
#include "core/db/ExerciseRecord.h"

#include <QStringList>

#include <functional>
#include <optional>

// The database work behind the exercise editor, on the editor's own connection ("Database failed
// to open." when the file cannot be opened). Fixed statements, every value bound.
class ExerciseEditorData
{
public:
    enum class SaveResult {
        Saved,
        NameTaken, // another exercise carries the name (perhaps since the form opened)
        Failed,    // nothing was written: the file, a statement, or the edited exercise is gone
    };

    ExerciseEditorData();
    ExerciseEditorData(const ExerciseEditorData&) = delete;
    ExerciseEditorData& operator=(const ExerciseEditorData&) = delete;

    // Every name in EXERCISE but the one given (the exercise being edited); none when unreadable.
    std::optional<QStringList> getAllExerciseNamesFromTableExercise(const QString& except);

    // A new exercise of the user's own: the record's texts with the id "id". A name that is taken
    // (compared exactly) writes nothing.
    SaveResult insertRecordIntoTableExercise(const ExerciseRecord& record);

    // Gives the exercise stored as oldName the record's texts (its icon stays) and carries the
    // name and muscle group into its logged sets and its workout entries (separators with the
    // same title keep theirs), all in one transaction: after any failure nothing has changed.
    SaveResult updateTableExercisewithName(const QString& oldName, const ExerciseRecord& record);

private:
    bool nameTaken(const QString& name, bool& ok);
    // One open-to-close span and one transaction around the write, committed only when it saved.
    SaveResult inTransaction(const std::function<SaveResult()>& write);

    DBConnection m_connection;
};
