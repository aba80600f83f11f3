/*
 * Checks the exercise list's data class against a newly created database that the fixture seeds
 * with eight exercises. A test loads a muscle group and then searches its rows, picks from them,
 * saves the picks to a workout or deletes an exercise. Where a step touches both memory and
 * tables, the result is read through the object's accessors and through raw SELECTs, so one
 * changing without the other shows up. DBConnection's hooks make an open or a statement fail, to
 * reach the paths that undo work.
 */
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "catalogue/ExerciseListData.h"
#include "core/db/DBConnection.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"

#include <QDir>
#include <QFile>

using namespace platform;
using tolvane::test::execute;
using tolvane::test::tableRows;

// The seed rows are picked for their edges: a lower-case name, an accented one, an arm exercise
// without a primary muscle, and an id that is the plain text "id". They go in out of name order,
// so a sorted result cannot come from insertion order.
class ExerciseListDataTest : public tolvane::test::PlatformTest
{
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so no test runs on a
    // half-filled catalogue.
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(tolvane::test::createCurrentDatabase());
        // name, group, primary muscle, id
        const QStringList catalogue[] = {
            {"Zottman Curl", "Arms", "", "100201"},
            {"Dips", "Arms", "Triceps Brachii", "100202"},
            {"cable curl", "Arms", "Biceps Brachii", "100203"},
            {"Wrist Curl", "Arms", "Brachioradialis", "100204"},
            {"Barbell Curl", "Arms", "Biceps Brachii", "100205"},
            {"Écarté", "Chest", "Pectoralis Major", "100206"},
            {"Bench Press", "Chest", "Pectoralis Major", "100207"},
            {"Squat", "Legs", "Quadriceps Femoris", "id"},
        };
        // The INSERT names no columns, so its ten values must follow the table's order, with the
        // secondary muscle fixed and the id bound last. A column added to EXERCISE breaks this
        // statement.
        for (const QStringList& e : catalogue)
            ASSERT_TRUE(execute("INSERT INTO EXERCISE VALUES (?, ?, ?, 'Forearms', ?, 'image', 'video', "
                                "'description', 'skill', ?)",
                                {e[0], e[1], e[2], e[0] + "-icon", e[3]}));
    }
    // ASSERT_TRUE needs a void function and leaves only this helper: after a failed statement the
    // test is marked failed but its body runs on.
    static void exec(const QString& sql, const QVariantList& binds = {})
    {
        ASSERT_TRUE(execute(sql, binds)) << sql.toStdString();
    }
    // Keeps the order of its input, so a comparison with the result checks the sorting as well as
    // the content.
    static QStringList names(const QList<Exercise>& exercises)
    {
        QStringList out;
        for (const Exercise& e : exercises)
            out << e.name;
        return out;
    }
    // Looks among the rows last read and matches the name exactly. Without a match it returns an
    // empty Exercise rather than failing, so a misspelt name would reach togglePick as a pick
    // without a name.
    static Exercise listed(const ExerciseListData& data, const QString& name)
    {
        for (const Exercise& e : data.exerciseListArray())
            if (e.name == name)
                return e;
        return {};
    }
};

// Arms is split by primary muscle: biceps first, triceps second, the rest third. Wrist Curl
// (Brachioradialis) and Zottman Curl (no muscle) both land in the third section, so a missing
// muscle does not hide an exercise.
TEST_F(ExerciseListDataTest, AGroupReadsInNameOrderAndArmsInThreeSections)
{
    const struct
    {
        QString group;
        QList<QStringList> sections;
    } cases[] = {
        // a to z without case; a name that starts with another letter comes after them.
        {"Arms", {{"Barbell Curl", "cable curl"}, {"Dips"}, {"Wrist Curl", "Zottman Curl"}}},
        {"Chest", {{"Bench Press", "Écarté"}}},
        {"All", {{"Barbell Curl", "Bench Press", "cable curl", "Dips", "Squat", "Wrist Curl", "Zottman Curl", "Écarté"}}},
        {"Cardio", {{}}},
    };
    ExerciseListData data;
    // One object serves the cases in turn, so a read has to replace the rows before it. Cardio
    // follows All for that reason: its single empty section shows that the eight earlier rows are
    // gone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group.toStdString());
        ASSERT_TRUE(data.getAllRowsFromTableExerciseWithMusclegroup(c.group));
        QList<QStringList> sections;
        for (const QList<Exercise>& section : data.sections())
            sections << names(section);
        EXPECT_EQ(sections, c.sections);
    }
    ASSERT_TRUE(data.getAllRowsFromTableExerciseWithMusclegroup("Arms"));
    // A list row carries six texts, in the order name, group, icon, id, primary and secondary
    // muscle. This differs from the ten-column record read below.
    EXPECT_EQ(data.exerciseListArray().first().texts(),
              (QStringList {"Barbell Curl", "Arms", "Barbell Curl-icon", "100205", "Biceps Brachii", "Forearms"}));
    EXPECT_EQ(data.exerciseListArray().size(), 5);

    // One whole exercise for the editor, in column order; none for a name not in the catalogue.
    const auto record = data.getExerciseFromTableExerciseWithName("Squat");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->texts(), (QStringList {"Squat", "Legs", "Quadriceps Femoris", "Forearms", "Squat-icon", "image",
                                             "video", "description", "skill", "id"}));
    // The lookup by name is exact about case, unlike the search.
    EXPECT_FALSE(data.getExerciseFromTableExerciseWithName("squat"));

    // A catalogue that cannot be read leaves the list empty.
    DBConnection::setOpenHookForTesting([] { return false; });
    // The read before this one left five Arms rows in the object, so the empty list proves that a
    // failed read clears old rows instead of keeping them.
    EXPECT_FALSE(data.getAllRowsFromTableExerciseWithMusclegroup("Arms"));
    EXPECT_TRUE(data.exerciseListArray().isEmpty());
    // The number of sections depends on the group, not on the rows: Arms keeps its three even when
    // they are empty.
    EXPECT_EQ(data.sections(), (QList<QList<Exercise>> {{}, {}, {}}));
    EXPECT_TRUE(ConsoleLog::recentLines().contains("Database failed to open."));
}

TEST_F(ExerciseListDataTest, SearchCoversTheWholeGroupIgnoringCaseButNotAccents)
{
    // The text may match in the middle of a name, as "ips" does in "Dips". An empty text finds
    // nothing rather than everything, and case is ignored for accented letters too, so "ÉCARTÉ"
    // finds "Écarté" while "ecarte" does not.
    const struct
    {
        QString group;
        QString text;
        QStringList found;
    } cases[] = {
        {"Arms", "curl", {"Barbell Curl", "cable curl", "Wrist Curl", "Zottman Curl"}}, // all three sections
        {"Arms", "CURL", {"Barbell Curl", "cable curl", "Wrist Curl", "Zottman Curl"}},
        {"Arms", "ips", {"Dips"}},
        {"Arms", "", {}},
        {"Arms", "Squat", {}}, // another group
        {"All", "écarté", {"Écarté"}},
        {"All", "ÉCARTÉ", {"Écarté"}},
        {"All", "ecarte", {}},
    };
    ExerciseListData data;
    for (const auto& c : cases) {
        SCOPED_TRACE((c.group + ": " + c.text).toStdString());
        // The search works on the rows last read, so the group has to be loaded first; that is
        // also why "Squat" is not found from Arms.
        ASSERT_TRUE(data.getAllRowsFromTableExerciseWithMusclegroup(c.group));
        EXPECT_EQ(names(data.filteredExercises(c.text)), c.found);
    }
}

TEST_F(ExerciseListDataTest, DeletingAnExerciseRemovesItsEntriesOnlyAndDropsItFromThePicks)
{
    // Dips appears as an entry in two workouts and once as a separator title. The delete should
    // take the two entries and leave the title, the NULL-named row and Barbell Curl: three rows of
    // five.
    exec("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator) VALUES "
         "('Arms Day', NULL, '0', 'NO'), ('Arms Day', 'Dips', '1', 'NO'), ('Arms Day', 'Dips', '2', 'YES'), "
         "('Push', 'Dips', '1', 'NO'), ('Push', 'Barbell Curl', '2', 'NO')");
    exec("INSERT INTO LOG (exercise_name, workout_name, date) VALUES ('Dips', 'Push', '2026-03-01 10:00:00 +0000')");
    ExerciseListData data;
    ASSERT_TRUE(data.getAllRowsFromTableExerciseWithMusclegroup("Arms"));
    data.togglePick(listed(data, "Dips"));
    data.togglePick(listed(data, "Barbell Curl"));
    // A full copy of the table, to prove after the failed delete that no column of any row has
    // changed.
    const auto workoutBefore = tableRows("SELECT * FROM WORKOUT ORDER BY workout_id");

    // A failing statement undoes the whole delete and says so.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("DELETE FROM WORKOUT"); });
    EXPECT_FALSE(data.deleteExerciseFromTableExerciseAndTableWorkoutWithName("Dips"));
    // The hook has to go before the next delete, which would fail on the same statement.
    DBConnection::setStatementHookForTesting({});
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE WHERE name = 'Dips'"), QList<QStringList> {{"1"}});
    EXPECT_EQ(tableRows("SELECT * FROM WORKOUT ORDER BY workout_id"), workoutBefore);
    // The pick is dropped only once the database work has succeeded, so after an undone delete
    // memory and tables still agree.
    EXPECT_TRUE(data.isPicked("Dips"));

    ASSERT_TRUE(data.deleteExerciseFromTableExerciseAndTableWorkoutWithName("Dips"));
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE WHERE name = 'Dips'"), QList<QStringList> {{"0"}});
    // The NULL exercise name reads back as an empty string here.
    EXPECT_EQ(tableRows("SELECT workout_name, workout_exercise_name, is_separator FROM WORKOUT ORDER BY workout_id"),
              (QList<QStringList> {{"Arms Day", "", "NO"}, {"Arms Day", "Dips", "YES"}, {"Push", "Barbell Curl", "NO"}}));
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM LOG"), QList<QStringList> {{"1"}}); // its sets stay in the history
    // Gone from every array and from the picks, so Save never appends it.
    EXPECT_EQ(names(data.exerciseListArray()), (QStringList {"Barbell Curl", "cable curl", "Wrist Curl", "Zottman Curl"}));
    // Dips was the one triceps exercise in the seed, so its section's array becomes empty.
    EXPECT_TRUE(data.tricepsObjectsArray().isEmpty());
    EXPECT_TRUE(data.filteredExercises("Dips").isEmpty());
    EXPECT_EQ(data.exercisesToSave(), QStringList {"Barbell Curl"});
    EXPECT_EQ(data.exercisesIDsToSave(), QStringList {"100205"});

    // A name that is not in the catalogue still takes its entries along.
    exec("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator) VALUES ('Push', 'Ghost', '3', 'NO')");
    EXPECT_TRUE(data.deleteExerciseFromTableExerciseAndTableWorkoutWithName("Ghost"));
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM WORKOUT WHERE workout_exercise_name = 'Ghost'"), QList<QStringList> {{"0"}});

    // Deleted through another list (the create-while-picking chain's, the other tab's) while still
    // ticked here: Save enters the other picks and numbers on without a gap.
    ExerciseListData other;
    // This object has rows and picks of its own; the two share nothing but the database.
    ASSERT_TRUE(other.getAllRowsFromTableExerciseWithMusclegroup("All"));
    ASSERT_TRUE(other.deleteExerciseFromTableExerciseAndTableWorkoutWithName("Barbell Curl"));
    data.togglePick(listed(data, "cable curl"));
    data.togglePick(listed(data, "Wrist Curl"));
    // The first object has not been read again, so it still lists Barbell Curl as a pick. Only the
    // database can tell the Save that the exercise is gone.
    ASSERT_EQ(data.exercisesToSave(), (QStringList {"Barbell Curl", "cable curl", "Wrist Curl"}));
    // By now the deletes have removed the Push rows of Dips, Ghost and Barbell Curl. Numbering
    // therefore starts at 0, and the skipped pick uses up no number: cable curl gets 0 and Wrist
    // Curl 1.
    ASSERT_TRUE(data.insertExercisesToSaveIntoWorkout("Push"));
    EXPECT_EQ(tableRows("SELECT workout_exercise_name, order_nr FROM WORKOUT WHERE workout_name = 'Push' "
                        "ORDER BY workout_id"),
              (QList<QStringList> {{"cable curl", "0"}, {"Wrist Curl", "1"}}));
}

TEST_F(ExerciseListDataTest, APictureNamedAfterTheExerciseGoesOnlyWhenTheNameIsAPlainFileName)
{
    const QDir documents(FileLocations::documentsDirectory());
    // The picture's file is the name plus ".png", so the name "." gives "..png". That is an
    // ordinary file inside Documents, yet it stays, because the test is on the name and not on the
    // resulting path.
    const struct
    {
        QString name;
        QString file; // relative to Documents
        bool removed;
    } cases[] = {
        {"Dips", "Dips.png", true},
        {"Dips (my own)", "Dips (my own).png", true},
        {"../outside", "../outside.png", false},
        {"sub/curl", "sub/curl.png", false},
        {"..", "...png", false},
        {".", "..png", false},
        {"back\\slash", "back\\slash.png", false},
    };
    ExerciseListData data;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = documents.filePath(c.file);
        // Creates the parent folder first, which "sub/curl.png" needs before the file can be
        // opened for writing.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        // OR REPLACE because Dips is already in the seed; the other names are new.
        exec("INSERT OR REPLACE INTO EXERCISE (name, musclegroup) VALUES (?, 'Arms')", {c.name});
        // The delete succeeds for a refused name as well: the row goes and just the file is left
        // alone.
        ASSERT_TRUE(data.deleteExerciseFromTableExerciseAndTableWorkoutWithName(c.name));
        EXPECT_EQ(QFile::exists(path), !c.removed);
        EXPECT_EQ(ExerciseListData::isPlainFileName(c.name), c.removed);
    }
    // No picture at all: a console line and nothing else.
    ConsoleLog::clearForTesting();
    // Squat was given no file above. The missing picture does not turn the delete into a failure,
    // and the log was cleared first so that the single error line can be counted.
    ASSERT_TRUE(data.deleteExerciseFromTableExerciseAndTableWorkoutWithName("Squat"));
    EXPECT_TRUE(ConsoleLog::recentLines().filter("Error: ").size() == 1);
}

TEST_F(ExerciseListDataTest, PicksAreAppendedInPickOrderAfterEveryRowOfTheWorkout)
{
    // The order numbers are text and must be compared as numbers: the highest is 10, so the next
    // row gets 11. Compared as text, "7" would win and give 8. The highest number sits on a
    // separator and not on the last row, so both shortcuts would show.
    exec("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator) VALUES "
         "('Arms Day', NULL, '7', 'NO'), ('Arms Day', 'Dips', '0', 'NO'), ('Arms Day', 'Warm-up', '10', 'YES'), "
         "('Arms Day', 'Dips', '2', 'NO')");
    // The four rows above have ids 1 to 4, so this reads what was added since. It filters by id
    // and not by workout, so a row written to a wrong workout would be seen too.
    const auto appended = [&] {
        return tableRows("SELECT workout_exercise_name, order_nr, is_separator, exercise_musclegroup, target_set_nr, "
                     "target_reps_nr, exercise_id, last_weight, last_reps, last_note, superset FROM WORKOUT "
                     "WHERE workout_id > 4 ORDER BY workout_id");
    };
    ExerciseListData arms;
    ASSERT_TRUE(arms.getAllRowsFromTableExerciseWithMusclegroup("Arms"));
    EXPECT_TRUE(arms.insertExercisesToSaveIntoWorkout("Arms Day")); // nothing ticked: nothing written
    EXPECT_TRUE(appended().isEmpty());

    EXPECT_TRUE(arms.togglePick(listed(arms, "Wrist Curl")));
    EXPECT_TRUE(arms.togglePick(listed(arms, "Dips")));
    EXPECT_TRUE(arms.togglePick(listed(arms, "Barbell Curl")));
    // Unticking takes Dips out of the middle and ticking it again puts it at the end: Wrist Curl,
    // Dips, Barbell Curl becomes Wrist Curl, Barbell Curl, Dips.
    EXPECT_FALSE(arms.togglePick(listed(arms, "Dips"))); // unticked
    EXPECT_TRUE(arms.togglePick(listed(arms, "Dips")));
    ASSERT_TRUE(arms.getAllRowsFromTableExerciseWithMusclegroup("Arms")); // ticks survive a re-read
    EXPECT_EQ(arms.exercisesToSave(), (QStringList {"Wrist Curl", "Barbell Curl", "Dips"}));
    EXPECT_EQ(arms.exercisesIDsToSave(), (QStringList {"100204", "100205", "100202"}));
    ASSERT_TRUE(arms.insertExercisesToSaveIntoWorkout("Arms Day"));

    // A second list saved in the same visit of the menu numbers after the first one's rows. An
    // exercise that is not among the rows read gets no muscle group.
    ExerciseListData chest;
    ASSERT_TRUE(chest.getAllRowsFromTableExerciseWithMusclegroup("Chest"));
    chest.togglePick(listed(chest, "Écarté"));
    // The pick itself says "Legs", but the group is looked up among the Chest rows read, where
    // Squat is missing, so the column stays empty.
    chest.togglePick(Exercise {"Squat", "Legs", "Squat-icon", "id", "", ""});
    ASSERT_TRUE(chest.insertExercisesToSaveIntoWorkout("Arms Day"));

    EXPECT_EQ(appended(), (QList<QStringList> {{"Wrist Curl", "11", "NO", "Arms", "", "", "100204", "", "", "", "NO"},
                                               {"Barbell Curl", "12", "NO", "Arms", "", "", "100205", "", "", "", "NO"},
                                               {"Dips", "13", "NO", "Arms", "", "", "100202", "", "", "", "NO"},
                                               {"Écarté", "14", "NO", "Chest", "", "", "100206", "", "", "", "NO"},
                                               {"Squat", "15", "NO", "", "", "", "id", "", "", "", "NO"}}));
    EXPECT_EQ(tableRows("SELECT order_nr FROM WORKOUT WHERE workout_id = 1"), QList<QStringList> {{"7"}});

    // A failed insert is told and takes the inserts before it back; no workout name writes nothing.
    int inserts = 0;
    // The counter moves only for INSERT statements, thanks to the short-circuit, and the second
    // one fails. Wrist Curl has been inserted by then and must be taken back.
    DBConnection::setStatementHookForTesting([&](const QString& sql) { return !(sql.startsWith("INSERT") && ++inserts == 2); });
    // This needs the three picks to have outlived the successful Save above; with none left it
    // would return true and write nothing.
    EXPECT_FALSE(arms.insertExercisesToSaveIntoWorkout("Arms Day"));
    DBConnection::setStatementHookForTesting({});
    // A missing workout name counts as a failure, whereas an empty set of picks counts as success.
    EXPECT_FALSE(arms.insertExercisesToSaveIntoWorkout(QString()));
    EXPECT_EQ(appended().size(), 5);
    EXPECT_EQ(arms.exercisesToSave().size(), 3) << "the picks stay for another Save";
}
