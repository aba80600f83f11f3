/*
 * Tests the data side of the exercise editor without a screen: listing names, inserting a new
 * exercise and updating an existing one across EXERCISE, LOG and WORKOUT. Each test starts from
 * the small catalogue made in SetUp(), calls ExerciseEditorData and compares its result and the
 * rows afterwards. Failures are forced through hooks in DBConnection that reject chosen statements
 * or the opening of the database. Where nothing may change, a snapshot of the three tables from
 * before the call is compared with one taken after it.
 */
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "catalogue/ExerciseEditorData.h"
#include "core/db/DBConnection.h"

using tolvane::test::execute;
using tolvane::test::tableRows;
using SaveResult = ExerciseEditorData::SaveResult;

// A catalogue of two exercises, "Dips" logged and entered in a workout that also has a header
// titled "Dips".
class ExerciseEditorDataTest : public tolvane::test::PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(tolvane::test::createCurrentDatabase());
        // The insert names no columns, so the values must follow the order of the table: name,
        // group, primary muscle, secondary muscle, icon, image, video, description, skill level,
        // id.
        ASSERT_TRUE(execute("INSERT INTO EXERCISE VALUES ('Dips', 'Arms', 'Triceps Brachii', 'PMMMMM', 'dips-icon', "
                            "'dips', 'video', 'Push up.', 'skill', '100202')"));
        ASSERT_TRUE(execute("INSERT INTO EXERCISE VALUES ('Squat', 'Legs', 'Quadriceps Femoris', 'SMMMMM', 'icon', "
                            "'image', 'video', 'Sit.', 'skill', 'id')"));
        // Four rows: one without an exercise at order 0, a header (is_separator 'YES') whose title
        // happens to be "Dips", and two real entries for the exercise in two workouts. The header
        // is what a rename could wrongly catch if it went by the text alone.
        ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                            "exercise_musclegroup, exercise_id) VALUES ('Push', NULL, '0', 'NO', NULL, NULL), "
                            "('Push', 'Dips', '1', 'YES', NULL, 'id'), ('Push', 'Dips', '2', 'NO', 'Arms', '100202'), "
                            "('Legs', 'Dips', '1', 'NO', 'Arms', '100202')"));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, "
                                "exercise_musclegroup, exercise_id) VALUES ('Dips', 'Push', ?, '20', '10', '', "
                                "'2026-12-01 10:00:00 +0000', 'Arms', '100202')",
                                {QString::number(i + 1)}));
    }
    void TearDown() override
    {
        // The hook is static and outlives a test; the insert test ends with its hook still set. An
        // empty function takes it away, so that it cannot reject statements of the base class's
        // teardown or of the next test.
        DBConnection::setStatementHookForTesting({});
        PlatformTest::TearDown();
    }
    static QList<QStringList> everything()
    {
        // Each query has a fixed order, so two snapshots are equal exactly when the rows of the
        // three tables are.
        return tableRows("SELECT * FROM EXERCISE ORDER BY name") + tableRows("SELECT * FROM WORKOUT ORDER BY workout_id")
            + tableRows("SELECT * FROM LOG ORDER BY log_id");
    }
    static ExerciseRecord record(const QString& name, const QString& group)
    {
        // The icon text "ignored" must not turn up in the table after an update: the stored icon
        // is kept, and the rename test looks for "dips-icon".
        return {name, group, "Latissimus Dorsi", "Trapezius", "ignored", "dips", "video", "New text.", "skill", "100202"};
    }
};

TEST_F(ExerciseEditorDataTest, ANewExerciseIsStoredAsGivenWithTheOwnIdAndATakenNameWritesNothing)
{
    ExerciseEditorData data;
    // The name passed in is left out of the list, so an exercise being edited does not clash with
    // itself. A null name leaves out nothing and both exercises come back.
    EXPECT_EQ(data.getAllExerciseNamesFromTableExercise("Dips"), QStringList {"Squat"});
    EXPECT_EQ(data.getAllExerciseNamesFromTableExercise(QString())->size(), 2);

    struct Case
    {
        QString name;
        SaveResult result;
    };
    const Case cases[] = {
        {"Dips", SaveResult::NameTaken}, // another exercise's name: the plain insert replaces nothing
        {"dips", SaveResult::Saved},     // letter case counts
        {"   ", SaveResult::Saved},      // spaces only
        {"O'Brien's \"Row\"; DROP TABLE LOG", SaveResult::Saved},
    };
    for (const Case& c : cases) {
        const QList<QStringList> before = everything();
        // The id given here is not stored. A new exercise always gets the text 'id', as the
        // comparison below shows, while the other nine fields go in as they are.
        ExerciseRecord row {c.name, "Back", "PMMMMM", "SMMMMM", "icon", "image", "video", "Add description here...",
                            "skill", "ignored"};
        EXPECT_EQ(data.insertRecordIntoTableExercise(row), c.result) << c.name.toStdString();
        if (c.result == SaveResult::NameTaken) {
            EXPECT_EQ(everything(), before);
            continue;
        }
        EXPECT_EQ(tableRows("SELECT name, musclegroup, primary_muscle, secondary_muscle, icon, image, video, description, "
                            "skill_level, id FROM EXERCISE WHERE name = ?",
                            {c.name}),
                  (QList<QStringList> {{c.name, "Back", "PMMMMM", "SMMMMM", "icon", "image", "video",
                                        "Add description here...", "skill", "id"}}));
    }
    // The LOG table is still there with its three sets, so the quotes and the SQL in the last name
    // were stored as plain text.
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM LOG"), QList<QStringList> {{"3"}});

    // A failed insert says so and stores nothing.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("INSERT"); });
    const QList<QStringList> before = everything();
    EXPECT_EQ(data.insertRecordIntoTableExercise(record("Rows", "Back")), SaveResult::Failed);
    EXPECT_EQ(everything(), before);
}

TEST_F(ExerciseEditorDataTest, ARenameCarriesNameAndGroupIntoSetsAndEntriesButNotIntoAHeaderOfTheSameTitle)
{
    ExerciseEditorData data;
    ASSERT_EQ(data.updateTableExercisewithName("Dips", record("Bench Dips", "Chest")), SaveResult::Saved);
    EXPECT_EQ(tableRows("SELECT name, musclegroup, primary_muscle, secondary_muscle, icon, image, description, id "
                        "FROM EXERCISE ORDER BY name"),
              (QList<QStringList> {{"Bench Dips", "Chest", "Latissimus Dorsi", "Trapezius", "dips-icon", "dips",
                                    "New text.", "100202"},
                                   {"Squat", "Legs", "Quadriceps Femoris", "SMMMMM", "icon", "image", "Sit.", "id"}}))
        << "the icon stays";
    // Grouping folds equal rows together: a single row with the count 3 shows that all three sets
    // carry the new name and group, and that their id stayed.
    EXPECT_EQ(tableRows("SELECT exercise_name, exercise_musclegroup, exercise_id, COUNT(*) FROM LOG GROUP BY 1, 2, 3"),
              (QList<QStringList> {{"Bench Dips", "Chest", "100202", "3"}}));
    // The header keeps its title, its empty group and its id. The entry in 'Legs' changes too, so
    // a rename is not confined to one workout.
    EXPECT_EQ(tableRows("SELECT workout_name, workout_exercise_name, is_separator, exercise_musclegroup, exercise_id "
                        "FROM WORKOUT ORDER BY workout_id"),
              (QList<QStringList> {{"Push", "", "NO", "", ""},
                                   {"Push", "Dips", "YES", "", "id"},
                                   {"Push", "Bench Dips", "NO", "Chest", "100202"},
                                   {"Legs", "Bench Dips", "NO", "Chest", "100202"}}));

    // The same name still rewrites the group of its sets and entries.
    ASSERT_EQ(data.updateTableExercisewithName("Bench Dips", record("Bench Dips", "Arms")), SaveResult::Saved);
    EXPECT_EQ(tableRows("SELECT DISTINCT exercise_musclegroup FROM LOG"), QList<QStringList> {{"Arms"}});
    EXPECT_EQ(tableRows("SELECT exercise_musclegroup FROM WORKOUT WHERE is_separator = 'NO' AND workout_exercise_name "
                        "IS NOT NULL"),
              (QList<QStringList> {{"Arms"}, {"Arms"}}));

    // Another exercise's name, or an exercise deleted meanwhile: nothing changes.
    const QList<QStringList> before = everything();
    EXPECT_EQ(data.updateTableExercisewithName("Bench Dips", record("Squat", "Legs")), SaveResult::NameTaken);
    EXPECT_EQ(data.updateTableExercisewithName("Gone", record("Gone Too", "Legs")), SaveResult::Failed);
    EXPECT_EQ(everything(), before);
}

TEST_F(ExerciseEditorDataTest, AFailureInAnyOfTheThreeUpdatesLeavesAllThreeTablesAsTheyWere)
{
    ExerciseEditorData data;
    const QList<QStringList> before = everything();
    // Each round rejects the statements that begin with the given text. With "COMMIT" all three
    // updates have already run, so this round shows that a failure at the very end undoes them as
    // well.
    for (const char* failing : {"UPDATE EXERCISE", "UPDATE LOG", "UPDATE WORKOUT", "COMMIT"}) {
        DBConnection::setStatementHookForTesting([failing](const QString& sql) { return !sql.startsWith(failing); });
        EXPECT_EQ(data.updateTableExercisewithName("Dips", record("Bench Dips", "Chest")), SaveResult::Failed) << failing;
        // The hook is removed before the tables are read, and before the next round sets its own.
        DBConnection::setStatementHookForTesting({});
        EXPECT_EQ(everything(), before) << failing;
    }
    DBConnection::setOpenHookForTesting([] { return false; });
    EXPECT_EQ(data.updateTableExercisewithName("Dips", record("Bench Dips", "Chest")), SaveResult::Failed);
    DBConnection::setOpenHookForTesting({});
    EXPECT_EQ(everything(), before);
}
