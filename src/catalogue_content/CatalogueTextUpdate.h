#pragma once

#include <QString>

class DBConnection;

// The application delegate's catalogue text update: the built-in exercises' names, muscles and
// descriptions brought into the interface language in force, found by id, with the new names carried
// into WORKOUT and LOG. It works on a connection that its invoker has opened (the delegate's) and
// neither opens nor closes it. Each statement commits by itself; the first that fails writes its
// console line and closes the connection, so nothing after it changes anything.
class CatalogueTextUpdate
{
public:
    explicit CatalogueTextUpdate(DBConnection& connection)
        : m_connection(connection)
    {
    }

    // The update by id: name, muscles and description of the EXERCISE rows with the id, then the name
    // in WORKOUT and LOG wherever a row carries the id. Muscle group, pictures, video and skill level
    // are not written, and the table argument is not used: the statements name their tables. False
    // when a statement failed or the connection was not open on this thread (nothing written then).
    bool updateTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
        const QString& table, const QString& name, const QString& musclegroup, const QString& primaryMuscle,
        const QString& secondaryMuscle, const QString& icon, const QString& image, const QString& video,
        const QString& description, const QString& skillLevel, const QString& id);

    // Every built-in exercise in order (1 to 70, the exercise pack, 300 to 436), its texts looked up
    // just before its update. False when it ended at a failure.
    bool updateAllExercises();

private:
    bool isOpenHere() const;

    DBConnection& m_connection;
};
