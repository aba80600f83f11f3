/*
 * Exercises WorkoutRowsData, which reads and changes the entries and separators inside one
 * workout, for each of its three owners: the rows screen, the separator sheet and the targets
 * sheet. Rows go into WORKOUT, EXERCISE and LOG by plain SQL, the class under test works on them,
 * and the results are compared with its own reads or with further SQL. Many expectations rest on
 * workout_id, which counts up from 1 in the order of insertion, so moving a row in the test data
 * changes the ids that later calls use. DBConnection hooks force failures and must be cleared
 * before a step that should succeed.
 */
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "core/db/DBConnection.h"
#include "workouts/WorkoutRowsData.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"

using namespace platform;
using tolvane::test::execute;
using tolvane::test::tableRows;

namespace {

const QString kSample = "Sample Workout";

// A row of WORKOUT: name (NULL for the workout's own row), order, separator flag, muscle group,
// target sets, target repetitions, exercise id.
struct Row
{
    // The QVariant fields can tell NULL from empty text: {} is stored as NULL and "" as an empty
    // string. Only a null name makes addRows treat the row as the workout's own, so a separator
    // without a title needs "" here.
    QVariant name;
    QString order;
    QString separator;
    QVariant group;
    QVariant sets;
    QVariant reps;
    QVariant exerciseId;
};

} // namespace

class WorkoutRowsDataTest : public tolvane::test::PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(tolvane::test::createCurrentDatabase());
        // The day of a logged set depends on the time zone. A fixed one keeps the split between
        // today's and yesterday's sets the same on each machine.
        CurrentLocale::setTimeZoneForTesting(QTimeZone::utc());
    }

    // Inserts the rows in the order given, which also sets their ids. The workout's own row gets
    // NULL for the last values and the superset flag, the others empty text and NO. A failed
    // assertion leaves only this helper, not the calling test, which then goes on with fewer rows.
    static void addRows(const QString& workout, const QList<Row>& rows)
    {
        for (const Row& r : rows) {
            const bool own = r.name.isNull();
            ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                                  "exercise_musclegroup, target_set_nr, target_reps_nr, exercise_id, "
                                  "workout_description, last_weight, last_reps, last_note, superset) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'A three-day split', ?, ?, ?, ?)",
                                  {workout, r.name, r.order, r.separator, r.group, r.sets, r.reps, r.exerciseId,
                                   own ? QVariant() : QVariant(""), own ? QVariant() : QVariant(""),
                                   own ? QVariant() : QVariant(""), own ? QVariant() : QVariant("NO")}));
        }
    }
    static void addExercise(const QString& name, const QString& group, const QString& id)
    {
        ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, musclegroup, icon, id) VALUES (?, ?, ?, ?)",
                              {name, group, name + "-icon", id}));
    }
    // The sample workout as start-up writes it, with one exercise gone from the catalogue.
    void addSampleWorkout()
    {
        const QString reps = "15 reps.";
        // The rows are deliberately not in display order. Their ids run from 1 for the workout's
        // own row to 11 for the last separator, so Monday - Shoulders has id 5 but order number 0
        // and must be read first. Order numbers 7 and 9 are unused, and 111 lies far above the
        // rest.
        addRows(kSample, {
                             {QVariant(), "0", "NO", {}, {}, {}, {}},
                             {"Dumbbell Shoulder Press", "1", "NO", "Shoulders", "4", reps, "100048"},
                             {"Barbell Upright Rows", "2", "NO", "Shoulders", "4", reps, "100043"},
                             {"Side Lateral Raise", "3", "NO", "Shoulders", "4", reps, "100052"},
                             {"Monday - Shoulders", "0", "YES", "musclegroup", "4", "0", "id"},
                             {"Dumbbell Bench Press", "5", "NO", "Chest", "4", reps, "100030"},
                             {"Butterfly", "6", "NO", "Chest", "4", reps, "100026"},
                             {"Wednesday - Chest", "4", "YES", "musclegroup", "", "", "id"},
                             {"Barbell Squat", "10", "NO", "Legs", "4", reps, "100059"},
                             {"Friday - Legs", "8", "YES", "musclegroup", "", "", "id"},
                             {"Barbell Squat", "111", "YES", "musclegroup", "", "", {}}, // titled like an exercise
                         });
        // Butterfly is left out, which makes its row the broken one. The separators are missing
        // too, but they are no exercises and need no entry.
        const QStringList catalogue[] = {{"Dumbbell Shoulder Press", "Shoulders", "100048"},
                                         {"Barbell Upright Rows", "Shoulders", "100043"},
                                         {"Side Lateral Raise", "Shoulders", "100052"},
                                         {"Dumbbell Bench Press", "Chest", "100030"},
                                         {"Barbell Squat", "Legs", "100059"}};
        for (const QStringList& e : catalogue)
            addExercise(e[0], e[1], e[2]);
    }
    static void logSet(const QString& exercise, const QString& workout, const QString& date)
    {
        ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, date) VALUES (?, ?, ?)",
                              {exercise, workout, date}));
    }
    static QStringList names(const QList<WorkoutEntryRow>& rows)
    {
        QStringList out;
        for (const WorkoutEntryRow& r : rows)
            out << r.name;
        return out;
    }
};

TEST_F(WorkoutRowsDataTest, TheSampleWorkoutReadsInOrderWithSeparatorsTargetsTodaysLogsAndBrokenMarks)
{
    addSampleWorkout();
    logSet("Barbell Squat", kSample, "2026-03-02 08:10:00 +0000");
    logSet("Barbell Squat", kSample, "2026-03-02 08:15:00 +0000");
    logSet("Butterfly", kSample, "2026-03-02 08:30:00 +0000");
    logSet("Side Lateral Raise", "Other Workout", "2026-03-02 08:30:00 +0000");
    logSet("Dumbbell Bench Press", kSample, "2026-03-01 08:30:00 +0000");

    WorkoutRowsData data;
    const WorkoutRowsData::Contents contents = data.readWorkout(kSample);
    ASSERT_TRUE(contents.read);
    QList<QStringList> texts;
    for (const WorkoutEntryRow& row : contents.rows)
        texts << row.texts();
    // Each line starts with the row's id and has its order number third. Sorting is by number, so
    // 10 comes after 8 and 111 is last. The workout's own row, id 1, is not listed. Butterfly has
    // no catalogue entry, so the warning icon and id_broken take the place of its icon and its
    // stored 100026. The last separator was stored with a NULL exercise id and still reads as
    // "id".
    const QList<QStringList> expected {
        {"5", "Monday - Shoulders", "0", "YES", "musclegroup", "4", "0", "separator icon", "id", "", "", ""},
        {"2", "Dumbbell Shoulder Press", "1", "NO", "Shoulders", "4", "15 reps.", "Dumbbell Shoulder Press-icon", "100048", "", "", ""},
        {"3", "Barbell Upright Rows", "2", "NO", "Shoulders", "4", "15 reps.", "Barbell Upright Rows-icon", "100043", "", "", ""},
        {"4", "Side Lateral Raise", "3", "NO", "Shoulders", "4", "15 reps.", "Side Lateral Raise-icon", "100052", "", "", ""},
        {"8", "Wednesday - Chest", "4", "YES", "musclegroup", "", "", "separator icon", "id", "", "", ""},
        {"6", "Dumbbell Bench Press", "5", "NO", "Chest", "4", "15 reps.", "Dumbbell Bench Press-icon", "100030", "", "", ""},
        {"7", "Butterfly", "6", "NO", "Chest", "4", "15 reps.", "791-warning-1", "id_broken", "", "", ""},
        {"10", "Friday - Legs", "8", "YES", "musclegroup", "", "", "separator icon", "id", "", "", ""},
        {"9", "Barbell Squat", "10", "NO", "Legs", "4", "15 reps.", "Barbell Squat-icon", "100059", "", "", ""},
        {"11", "Barbell Squat", "111", "YES", "musclegroup", "", "", "separator icon", "id", "", "", ""},
    };
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(contents.broken);
    // Index 6 is Butterfly. Index 9 is the separator titled Barbell Squat, which has no exercise
    // id of its own and still must not count as broken, because separators are not looked up in
    // the catalogue.
    EXPECT_TRUE(contents.rows[6].isBroken());
    EXPECT_FALSE(contents.rows[9].isBroken());
    EXPECT_EQ(contents.rows[1].targetsText(), "4 x 15 reps.");
    EXPECT_EQ(contents.rows[4].targetsText(), "");
    EXPECT_EQ(contents.rows[0].key(), 5);
    // Logged today in this workout, each once; yesterday's and another workout's sets do not count.
    QStringList today = contents.todayLogs;
    today.sort();
    EXPECT_EQ(today, (QStringList {"Barbell Squat", "Butterfly"}));

    const WorkoutRowsData::Contents none = data.readWorkout("No Such Workout");
    EXPECT_TRUE(none.read);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_FALSE(none.broken);

    // Refuses only the query that begins with SELECT WORKOUT. The result has no rows, just as for
    // an unknown workout, so callers must look at the read flag to tell a failure from an empty
    // workout.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("SELECT WORKOUT"); });
    const WorkoutRowsData::Contents unreadable = data.readWorkout(kSample);
    EXPECT_FALSE(unreadable.read);
    EXPECT_TRUE(unreadable.rows.isEmpty());
}

TEST_F(WorkoutRowsDataTest, AReorderWritesOrderNumbersThatSurviveARelaunch)
{
    addSampleWorkout();
    // The workout's own row gets a number that the reorder also hands out, so the check below can
    // show that this row was passed over.
    ASSERT_TRUE(execute("UPDATE WORKOUT SET order_nr = '3' WHERE workout_exercise_name IS NULL"));
    QList<WorkoutEntryRow> rows;
    {
        WorkoutRowsData screen;
        rows = screen.readWorkout(kSample).rows;
        // The dragged separator has the same title as an exercise entry, so writing by title alone
        // would give both the same number. The ten rows had 0 to 6, 8, 10 and 111; they are
        // renumbered by their place in the list, from 0 to 9, which closes the gaps.
        rows.move(rows.size() - 1, 0); // the last row dragged to the top
        ASSERT_TRUE(screen.writeOrder(rows));
    }
    WorkoutRowsData relaunched;
    const auto reread = relaunched.readWorkout(kSample).rows;
    EXPECT_EQ(names(reread), names(rows));
    QStringList orders;
    for (const WorkoutEntryRow& r : reread)
        orders << r.orderNr;
    EXPECT_EQ(orders, (QStringList {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(tableRows("SELECT order_nr FROM WORKOUT WHERE workout_exercise_name IS NULL"), QList<QStringList> {{"3"}});

    // A write that fails is told; the rows before it keep their new numbers.
    int updates = 0;
    // Only UPDATE statements raise the counter, and the third is refused. It stays at 3 although
    // ten rows were passed, so writing stops at the first failure.
    DBConnection::setStatementHookForTesting([&](const QString& sql) { return !(sql.startsWith("UPDATE") && ++updates == 3); });
    rows.move(0, rows.size() - 1);
    EXPECT_FALSE(relaunched.writeOrder(rows));
    EXPECT_EQ(updates, 3);
}

TEST_F(WorkoutRowsDataTest, ADeleteRemovesOnlyThatRowAndAFailedDeleteSaysSo)
{
    addRows("Legs", {{"Barbell Squat", "1", "NO", "Legs", "", "", "100059"},
                     {"Barbell Squat", "2", "NO", "Legs", "", "", "100059"},
                     {"Lunges", "3", "NO", "Legs", "", "", "100061"}});
    logSet("Barbell Squat", "Legs", "2026-03-02 08:10:00 +0000");
    WorkoutRowsData data;
    const auto rows = data.readWorkout("Legs").rows;

    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("DELETE"); });
    // Two rows share this name, so the id has to pick the one to delete. The statement and then
    // the opening are made to fail, and the rows must read back unchanged after both.
    EXPECT_FALSE(data.deleteExerciseFromTableWorkoutwithNameWorkoutID(rows[0].name, *rows[0].key()));
    DBConnection::setStatementHookForTesting({});
    DBConnection::setOpenHookForTesting([] { return false; });
    EXPECT_FALSE(data.deleteExerciseFromTableWorkoutwithNameWorkoutID(rows[0].name, *rows[0].key()));
    DBConnection::setOpenHookForTesting({});
    EXPECT_EQ(data.readWorkout("Legs").rows, rows);

    EXPECT_TRUE(data.deleteExerciseFromTableWorkoutwithNameWorkoutID(rows[0].name, *rows[0].key()));
    EXPECT_EQ(data.readWorkout("Legs").rows, rows.mid(1)); // the same exercise's other entry stays
    EXPECT_TRUE(data.deleteExerciseFromTableWorkoutwithNameWorkoutID(rows[0].name, *rows[0].key())); // gone already
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM LOG"), QList<QStringList> {{"1"}});
}

TEST_F(WorkoutRowsDataTest, ANewSeparatorComesAfterEveryRowOfTheWorkout)
{
    // The new number is the first whole number above the highest in the workout: 10 gives 11
    // although 2 is greater as text, and 2.5 gives 3. Text that is no number does not get in the
    // way, so abc and 0 give 1. A workout without entries starts at 0.
    const struct
    {
        const char* what;
        QStringList orders; // of the workout's entries and separators
        QString first;      // the first new separator's order number; the second follows it
    } cases[] = {
        {"an empty workout", {}, "0"},
        {"numbers compared as numbers", {"1", "2", "10"}, "11"},
        {"an entry added from the exercise detail", {"111", "3"}, "112"},
        {"a fraction", {"2.5"}, "3"},
        {"text that is no number", {"abc", "0"}, "1"},
    };
    WorkoutRowsData sheet(WorkoutRowsData::Owner::SeparatorAddViewController);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString workout = c.what;
        // At 40 the own row would win in the cases up to 11 if it were counted, and the empty
        // workout would start at 41 instead of 0.
        QList<Row> rows {{QVariant(), "40", "NO", {}, {}, {}, {}}}; // the workout's own row and its place
        for (const QString& order : c.orders)
            rows << Row {"Entry " + order, order, "NO", "Legs", "", "", "1"};
        addRows(workout, rows);
        // The apostrophe has to arrive in the table unchanged, so the title cannot simply be
        // pasted into the SQL text. The empty title after it is accepted as well.
        ASSERT_TRUE(sheet.insertSeparatorInWorkout(workout, "Tuesday's block"));
        ASSERT_TRUE(sheet.insertSeparatorInWorkout(workout, ""));
        const auto added = tableRows("SELECT order_nr, workout_exercise_name, is_separator, exercise_musclegroup, "
                                 "target_set_nr, target_reps_nr, exercise_id IS NULL, last_weight, last_reps, "
                                 "last_note, superset FROM WORKOUT WHERE workout_name = ? AND is_separator = 'YES' "
                                 "ORDER BY workout_id",
                                 {workout});
        const QString second = QString::number(c.first.toInt() + 1);
        EXPECT_EQ(added, (QList<QStringList> {{c.first, "Tuesday's block", "YES", "musclegroup", "", "", "1", "", "", "", "NO"},
                                              {second, "", "YES", "musclegroup", "", "", "1", "", "", "", "NO"}}));
        EXPECT_EQ(tableRows("SELECT order_nr FROM WORKOUT WHERE workout_name = ? AND workout_exercise_name IS NULL", {workout}),
                  QList<QStringList> {{"40"}});
    }
}

TEST_F(WorkoutRowsDataTest, TheSheetsStatementsChangeOnlyTheirRowAndTellWhenTheyDidNot)
{
    // The ids used below follow from this order: 1 to 4 for the rows of Legs and 5 for the one of
    // Arms. Titles repeat within and across the workouts, so a change made by title would reach
    // more than one row.
    addRows("Legs", {{"Warm-up", "0", "YES", "musclegroup", "", "", {}},
                     {"Barbell Squat", "1", "NO", "Legs", "", "", "100059"},
                     {"Barbell Squat", "2", "NO", "Legs", "", "", "100059"},
                     {"Warm-up", "3", "YES", "musclegroup", "", "", {}}});
    addRows("Arms", {{"Warm-up", "0", "YES", "musclegroup", "", "", {}}});
    WorkoutRowsData separators(WorkoutRowsData::Owner::SeparatorAddViewController);
    WorkoutRowsData targets(WorkoutRowsData::Owner::TargetSetsRepsViewController);
    const auto rowTexts = [&] { return tableRows("SELECT workout_exercise_name, target_set_nr, target_reps_nr FROM WORKOUT ORDER BY workout_id"); };

    EXPECT_TRUE(separators.updateSeparatorAndID("Legs", "Legs' finisher", 4));
    EXPECT_TRUE(targets.setSetsRepsinTableWorkoutForExercise_withSetsAndRepsWithID("4", "10", 3));
    const QList<QStringList> changed {
        {"Warm-up", "", ""}, {"Barbell Squat", "", ""}, {"Barbell Squat", "4", "10"}, {"Legs' finisher", "", ""}, {"Warm-up", "", ""}};
    EXPECT_EQ(rowTexts(), changed);

    // Nothing changes and each says so: no such row, a row of another workout, a failing
    // statement, a file that cannot be opened.
    EXPECT_FALSE(separators.updateSeparatorAndID("Legs", "Other", 99));
    // Row 5 exists but belongs to Arms, so the workout's name must match as well as the id. An
    // update that finds no row returns false, unlike a delete, where a row already gone counts as
    // success.
    EXPECT_FALSE(separators.updateSeparatorAndID("Legs", "Other", 5));
    EXPECT_FALSE(targets.setSetsRepsinTableWorkoutForExercise_withSetsAndRepsWithID("1", "1", 99));
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("UPDATE") && !sql.startsWith("INSERT"); });
    EXPECT_FALSE(separators.updateSeparatorAndID("Legs", "Other", 1));
    EXPECT_FALSE(separators.insertSeparatorInWorkout("Legs", "Other"));
    EXPECT_FALSE(targets.setSetsRepsinTableWorkoutForExercise_withSetsAndRepsWithID("1", "1", 2));
    DBConnection::setStatementHookForTesting({});
    // Emptied so that the count of 2 below comes from the two sheets alone, one line for each
    // failed opening.
    ConsoleLog::clearForTesting();
    DBConnection::setOpenHookForTesting([] { return false; });
    EXPECT_FALSE(separators.insertSeparatorInWorkout("Legs", "Other"));
    EXPECT_FALSE(targets.setSetsRepsinTableWorkoutForExercise_withSetsAndRepsWithID("", "", 2));
    EXPECT_EQ(ConsoleLog::recentLines().count("Database failed to open."), 2);
    WorkoutRowsData screen;
    EXPECT_FALSE(screen.readWorkout("Legs").read);
    EXPECT_EQ(ConsoleLog::recentLines().count("Database failed to open."), 2); // the rows screen reports nothing
    DBConnection::setOpenHookForTesting({});
    EXPECT_EQ(rowTexts(), changed);

    // Empty targets are stored empty.
    EXPECT_TRUE(targets.setSetsRepsinTableWorkoutForExercise_withSetsAndRepsWithID("", "", 3));
    // Index 2 is the row with id 3, which held 4 and 10 until now; clearing targets is a normal
    // save and returns true.
    EXPECT_EQ(rowTexts()[2], (QStringList {"Barbell Squat", "", ""}));

    EXPECT_EQ(screen.ownerClassName(), "WorkoutExerciseListViewController");
    EXPECT_EQ(separators.ownerClassName(), "SeparatorAddViewController");
    EXPECT_EQ(targets.ownerClassName(), "TargetSetsRepsViewController");
}
