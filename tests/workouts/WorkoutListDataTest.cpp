/*
 * Exercises WorkoutListData on a database set up before each test, then reads the WORKOUT and LOG
 * tables with separate SQL, so that a wrong row shows even when the returned value looks right.
 * Workouts and logged sets are written straight to the tables by addWorkout and logSet. Failures
 * are forced through two DBConnection hooks, one refusing chosen statements and the other refusing
 * to open the database. A hook stays in force until it is set again, so an empty function has to
 * clear it before a step that must succeed.
 */
#include "support/TestEnvironment.h"
#include "workouts/WorkoutListTestSupport.h"

#include "core/db/DBConnection.h"
#include "workouts/WorkoutListData.h"

#include "platform/foundation/ConsoleLog.h"

using namespace platform;
using namespace tolvane::test;

class WorkoutListDataTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(createCurrentDatabase());
    }
    // The hook answers false, meaning refused, for SQL that begins with the prefix. The match is
    // case-sensitive, so "UPDATE LOG" refuses the update of LOG and lets the one of WORKOUT
    // through. The prefix is captured by copy because the hook runs after this function has
    // returned.
    static void failStatements(const QString& prefix)
    {
        DBConnection::setStatementHookForTesting([prefix](const QString& sql) { return !sql.startsWith(prefix); });
    }
};

TEST_F(WorkoutListDataTest, WorkoutsAreListedByTheirNumberAndKeepADraggedOrder)
{
    // The order numbers are text, chosen so that the two ways of sorting differ: as numbers they
    // run 0, 1, 2, 10, but as text 0, 1, 10, 2, which would put Arms before Legs.
    addWorkout({"Legs", "2", {"1", "2"}});
    addWorkout({"Arms", "10"});
    addWorkout({"Sample Workout", "0", {"1", "2", "3"}});
    addWorkout({"Back", "1"});
    WorkoutListData list;
    EXPECT_EQ(list.getAllWorkoutsFromTableWorkout(), (QStringList {"Sample Workout", "Back", "Legs", "Arms"}));

    // writeOrder numbers the names by their place in the list, starting at 1, so Arms goes from 10
    // to 1 and Legs from 2 to 4. That leaves 0 free for a new workout, which then comes first
    // without the others being renumbered.
    ASSERT_TRUE(list.writeOrder({"Arms", "Sample Workout", "Back", "Legs"}));
    EXPECT_EQ(tableRows("SELECT workout_name, order_nr FROM WORKOUT WHERE workout_exercise_name IS NULL ORDER BY 2"),
              (QList<QStringList> {{"Arms", "1"}, {"Sample Workout", "2"}, {"Back", "3"}, {"Legs", "4"}}));
    // The rows inside a workout keep their numbers.
    EXPECT_EQ(tableRows("SELECT order_nr FROM WORKOUT WHERE workout_name = 'Legs' AND workout_exercise_name IS NOT NULL"),
              (QList<QStringList> {{"1"}, {"2"}}));
    addWorkout({"New", "0"});
    EXPECT_EQ(WorkoutListData().getAllWorkoutsFromTableWorkout(),
              (QStringList {"New", "Arms", "Sample Workout", "Back", "Legs"}));

    // A write that fails stops the renumbering and says so; the ones before it stay written.
    int updates = 0;
    // The && lets only UPDATE statements raise the counter, and the second of them is refused.
    // Five names are passed but the counter ends at 2, so the three names after the failure are
    // not tried.
    DBConnection::setStatementHookForTesting([&](const QString& sql) { return !(sql.startsWith("UPDATE") && ++updates == 2); });
    EXPECT_FALSE(list.writeOrder({"Legs", "Back", "Sample Workout", "Arms", "New"}));
    EXPECT_EQ(updates, 2);
    failStatements("SELECT");
    EXPECT_EQ(list.getAllWorkoutsFromTableWorkout(), std::nullopt);
}

TEST_F(WorkoutListDataTest, ADeleteTakesTheWorkoutWithItsRowsAndKeepsItsLoggedSets)
{
    addWorkout({"Legs", "1", {"1", "2", "3"}});
    addWorkout({"Arms", "2", {"1"}});
    logSet("Entry 1", "Legs");
    WorkoutListData list;

    failStatements("DELETE");
    EXPECT_FALSE(list.deleteWorkoutFromTableWorkoutWithName("Legs"));
    DBConnection::setStatementHookForTesting({});
    DBConnection::setOpenHookForTesting([] { return false; });
    EXPECT_FALSE(list.deleteWorkoutFromTableWorkoutWithName("Legs"));
    DBConnection::setOpenHookForTesting({});
    EXPECT_EQ(namesInTables(), (QList<QStringList> {{"LOG", "Legs", "1"}, {"WORKOUT", "Arms", "2"}, {"WORKOUT", "Legs", "4"}}));

    EXPECT_TRUE(list.deleteWorkoutFromTableWorkoutWithName("Legs"));
    EXPECT_EQ(namesInTables(), (QList<QStringList> {{"LOG", "Legs", "1"}, {"WORKOUT", "Arms", "2"}}));
    // Deleting no rows counts as success, so false stands for a statement or an opening that
    // failed, not for a missing workout.
    EXPECT_TRUE(list.deleteWorkoutFromTableWorkoutWithName("Legs")); // gone already
}

TEST_F(WorkoutListDataTest, AnExerciseIsAppendedAfterEveryRowOfAWorkoutThatIsStillThere)
{
    // A new row gets the highest order number inside the workout plus one. With 1, 2, 10 that is
    // 11, where a text comparison would pick 2 and give 3. The highest number counts even when it
    // was not written last, so 111, 3 gives 112. With no rows inside, numbering starts at 0.
    const struct
    {
        const char* workout;
        QStringList rowOrders;
        QString first; // the order number of the first append; the second follows it
    } cases[] = {
        {"Empty", {}, "0"},
        {"Numbers compared as numbers", {"1", "2", "10"}, "11"},
        {"Added from the detail before", {"111", "3"}, "112"},
    };
    WorkoutListData list;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workout);
        // The workout's own row sits at 5 and must not count towards the highest number, or the
        // empty workout would start at 6 instead of 0.
        addWorkout({c.workout, "5", c.rowOrders});
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(list.insertExerciseIntoWorkoutWithNameWithWorkoutExerciseNameWithExerciseMusclegroupAndExerciseID(
                          c.workout, "Barbell Squat", "Legs", "100059"),
                      WorkoutListData::AddResult::Added);
        const QString second = QString::number(c.first.toInt() + 1);
        EXPECT_EQ(tableRows("SELECT order_nr, is_separator, exercise_musclegroup, target_set_nr, target_reps_nr, "
                            "exercise_id, last_weight, last_reps, last_note, superset, workout_description IS NULL "
                            "FROM WORKOUT WHERE workout_name = ? AND workout_exercise_name = 'Barbell Squat'",
                            {c.workout}),
                  (QList<QStringList> {{c.first, "NO", "Legs", "", "", "100059", "", "", "", "NO", "1"},
                                       {second, "NO", "Legs", "", "", "100059", "", "", "", "NO", "1"}}));
        EXPECT_EQ(tableRows("SELECT order_nr FROM WORKOUT WHERE workout_name = ? AND workout_exercise_name IS NULL",
                            {c.workout}),
                  QList<QStringList> {{"5"}});
    }

    // A workout deleted since the list was read gets nothing, not even a row of its name; a
    // failing insert writes nothing and says so.
    const QList<QStringList> before = namesInTables();
    EXPECT_EQ(list.insertExerciseIntoWorkoutWithNameWithWorkoutExerciseNameWithExerciseMusclegroupAndExerciseID(
                  "Gone", "Barbell Squat", "Legs", "100059"),
              WorkoutListData::AddResult::WorkoutMissing);
    // Empty does exist, so this must be Failed and not WorkoutMissing; the same goes for a
    // database that does not open.
    failStatements("INSERT");
    EXPECT_EQ(list.insertExerciseIntoWorkoutWithNameWithWorkoutExerciseNameWithExerciseMusclegroupAndExerciseID(
                  "Empty", "Barbell Squat", "Legs", "100059"),
              WorkoutListData::AddResult::Failed);
    DBConnection::setStatementHookForTesting({});
    DBConnection::setOpenHookForTesting([] { return false; });
    EXPECT_EQ(list.insertExerciseIntoWorkoutWithNameWithWorkoutExerciseNameWithExerciseMusclegroupAndExerciseID(
                  "Empty", "Barbell Squat", "Legs", "100059"),
              WorkoutListData::AddResult::Failed);
    DBConnection::setOpenHookForTesting({});
    EXPECT_EQ(namesInTables(), before);
}

TEST_F(WorkoutListDataTest, TheFormReadsNamesAndTheDescriptionAndInsertsUniqueNamesFirstInTheList)
{
    addWorkout({"Legs", "3", {"1"}, "Heavy legs"});
    // Legs now has two own rows, at 3 and 7, yet its name must be listed once.
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, order_nr, workout_description) VALUES ('Legs', '7', 'Later row')"));
    addWorkout({"Arms", "1", {}, ""});
    WorkoutListData form(WorkoutListData::Owner::WorkoutAddViewController);
    QStringList names = form.getAllWorkoutNamesFromTableWorkout().value();
    names.sort();
    EXPECT_EQ(names, (QStringList {"Arms", "Legs"}));
    EXPECT_EQ(form.getWorkoutDescriptionFromTableWorkout("Legs"), "Later row") << "the last of the workout's own rows";
    EXPECT_EQ(form.getWorkoutDescriptionFromTableWorkout("Arms"), "");
    // An unknown workout reads like one with an empty description; nullopt is kept for a read that
    // failed, as checked below.
    EXPECT_EQ(form.getWorkoutDescriptionFromTableWorkout("Nowhere"), "");

    using Result = WorkoutListData::SaveResult;
    EXPECT_EQ(form.insertRecordIntoTableWorkoutWithNameAndDescription("Legs", "x"), Result::NameTaken);
    EXPECT_EQ(form.insertRecordIntoTableWorkoutWithNameAndDescription("Push", "Chest and shoulders"), Result::Saved);
    EXPECT_EQ(tableRows("SELECT workout_name, workout_description, order_nr, is_separator, workout_exercise_name IS NULL, "
                        "exercise_musclegroup IS NULL, target_set_nr IS NULL, exercise_id IS NULL, superset IS NULL "
                        "FROM WORKOUT WHERE workout_name = 'Push'"),
              (QList<QStringList> {{"Push", "Chest and shoulders", "0", "NO", "1", "1", "1", "1", "1"}}));
    EXPECT_EQ(WorkoutListData().getAllWorkoutsFromTableWorkout()->first(), "Push");

    const QList<QStringList> before = namesInTables();
    failStatements("INSERT");
    EXPECT_EQ(form.insertRecordIntoTableWorkoutWithNameAndDescription("Pull", ""), Result::Failed);
    // The insert has to read first to learn whether the name is taken. If that read fails the
    // result is Failed, and no row is written under a name that could not be checked.
    failStatements("SELECT");
    EXPECT_EQ(form.insertRecordIntoTableWorkoutWithNameAndDescription("Pull", ""), Result::Failed);
    EXPECT_EQ(form.getWorkoutDescriptionFromTableWorkout("Legs"), std::nullopt);
    EXPECT_EQ(form.getAllWorkoutNamesFromTableWorkout(), std::nullopt);
    DBConnection::setStatementHookForTesting({});
    EXPECT_EQ(namesInTables(), before);
}

TEST_F(WorkoutListDataTest, ARenameCarriesTheNameToEveryRowAndLoggedSetOrChangesNothing)
{
    addWorkout({"Legs", "3", {"1", "2", "3"}, "Old"});
    addWorkout({"Arms", "1", {"1"}, "Arms day"});
    logSet("Entry 1", "Legs");
    logSet("Entry 2", "Legs");
    logSet("Entry 1", "Arms");
    WorkoutListData form(WorkoutListData::Owner::WorkoutAddViewController);
    using Result = WorkoutListData::SaveResult;
    // Asking for both names lets one query find the rows before and after the rename. Sorting by
    // workout_id, which a rename leaves alone, keeps the two results comparable row by row.
    const auto legsRows = [] {
        return tableRows("SELECT workout_name, workout_exercise_name, order_nr, workout_description FROM WORKOUT "
                         "WHERE workout_name IN ('Legs', 'Leg Day') ORDER BY workout_id");
    };
    const QList<QStringList> before = namesInTables();
    const QList<QStringList> rowsBefore = legsRows();

    // Refused or failed: nothing changes, the two tables stay in step.
    EXPECT_EQ(form.updateTableWorkoutwithNameAndDescription("Legs", "Arms", QString("New")), Result::NameTaken);
    EXPECT_EQ(form.updateTableWorkoutwithNameAndDescription("Nowhere", "Leg Day", QString("New")),
              Result::WorkoutMissing);
    // Each statement of the transaction fails in turn. With COMMIT refused both updates have
    // already run, so unchanged tables mean they were rolled back. With BEGIN refused the save
    // must stop there, since updates made outside a transaction could not be undone together.
    for (const char* failing : {"UPDATE LOG", "UPDATE WORKOUT", "COMMIT", "BEGIN"}) {
        SCOPED_TRACE(failing);
        failStatements(failing);
        EXPECT_EQ(form.updateTableWorkoutwithNameAndDescription("Legs", "Leg Day", QString("New")), Result::Failed);
        DBConnection::setStatementHookForTesting({});
        EXPECT_EQ(namesInTables(), before);
        EXPECT_EQ(legsRows(), rowsBefore);
    }

    EXPECT_EQ(form.updateTableWorkoutwithNameAndDescription("Legs", "Leg Day", QString("New")), Result::Saved);
    EXPECT_EQ(namesInTables(), (QList<QStringList> {{"LOG", "Arms", "1"}, {"LOG", "Leg Day", "2"},
                                                    {"WORKOUT", "Arms", "2"}, {"WORKOUT", "Leg Day", "4"}}));
    QList<QStringList> renamed = rowsBefore;
    for (QStringList& row : renamed) {
        row[0] = "Leg Day";
        row[3] = "New";
    }
    EXPECT_EQ(legsRows(), renamed) << "order numbers stay";

    // The same name with another description; no description keeps every row's own.
    EXPECT_EQ(form.updateTableWorkoutwithNameAndDescription("Leg Day", "Leg Day", QString("Newer")), Result::Saved);
    ASSERT_TRUE(execute("UPDATE WORKOUT SET workout_description = 'Own' WHERE workout_exercise_name = 'Entry 1' "
                        "AND workout_name = 'Leg Day'"));
    // With nullopt the descriptions are not touched: one row still has Own and the other three
    // have Newer.
    EXPECT_EQ(form.updateTableWorkoutwithNameAndDescription("Leg Day", "Legs", std::nullopt), Result::Saved);
    EXPECT_EQ(tableRows("SELECT DISTINCT workout_description FROM WORKOUT WHERE workout_name = 'Legs' ORDER BY 1"),
              (QList<QStringList> {{"Newer"}, {"Own"}}));
}

TEST_F(WorkoutListDataTest, OnlyTheFormReportsAFileThatCannotBeOpened)
{
    DBConnection::setOpenHookForTesting([] { return false; });
    // Both owners get the same nullopt from the failed read. They differ only in the console line,
    // which the list leaves out and the form writes once.
    const struct
    {
        WorkoutListData::Owner owner;
        const char* className;
        int reports;
    } owners[] = {
        {WorkoutListData::Owner::WorkoutViewController, "WorkoutViewController", 0},
        {WorkoutListData::Owner::WorkoutAddViewController, "WorkoutAddViewController", 1},
    };
    for (const auto& o : owners) {
        SCOPED_TRACE(o.className);
        ConsoleLog::clearForTesting();
        WorkoutListData data(o.owner);
        EXPECT_EQ(data.ownerClassName(), o.className);
        EXPECT_EQ(data.getAllWorkoutsFromTableWorkout(), std::nullopt);
        EXPECT_EQ(ConsoleLog::recentLines().count("Database failed to open."), o.reports);
    }
}
