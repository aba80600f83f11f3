/*
 * Launches the program once on an empty installation, takes a snapshot of the exercise, workout
 * and log tables, and then has two other writers go over the same content. After the pack's
 * installation and after the text update the tables must equal that snapshot. The user rows go in
 * before the snapshot, so they take part in both comparisons.
 */
#include "support/LaunchedProgramTest.h"
#include "support/TestDatabase.h"

#include "app/Tolvane2AppDelegate.h"
#include "plans/ExtrasInstaller.h"

#include "platform/foundation/ConsoleLog.h"

using namespace tolvane::test;

namespace {

// Each table is sorted by a column of its own, so two snapshots compare equal whatever order the
// rows were written in.
QList<QStringList> everything()
{
    return tableRows("SELECT * FROM EXERCISE ORDER BY name") + tableRows("SELECT * FROM WORKOUT ORDER BY workout_id")
        + tableRows("SELECT * FROM LOG ORDER BY log_id");
}

class BuiltInContentTest : public LaunchedProgramTest
{
};

} // namespace

// The installation that the program makes at its first launch, with the whole catalogue: the pack
// and the text update write what the import wrote, and the update brings an edited exercise back.
TEST_F(BuiltInContentTest, ThePackAndTheTextUpdateAgreeWithTheImportedCatalogue)
{
    startWithoutDefaultsOrHealthStore();
    ASSERT_TRUE(launchProgram());
    Tolvane2AppDelegate* delegate = programDelegate();
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, exercise_id) VALUES ('Mine', "
                        "'Crunches', '10003')"));
    ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, exercise_id) VALUES ('Crunches', 'Mine', "
                        "'10003')"));
    const QList<QStringList> landed = everything();
    // Without this count, an import that wrote no exercises could still agree with itself below.
    ASSERT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE"), (QList<QStringList> {{"408"}}));

    EXPECT_TRUE(ExtrasInstaller::sharedManager().installExtra("exercises"));
    EXPECT_EQ(everything(), landed) << "the pack is the imported pack";

    // The name is held three times, in the exercise and as a copy in each workout and log row, so
    // the edit changes all three and the last comparison demands all three back.
    ASSERT_TRUE(execute("UPDATE EXERCISE SET name = 'My Crunches', primary_muscle = 'x' WHERE id = '10003'"));
    ASSERT_TRUE(execute("UPDATE WORKOUT SET workout_exercise_name = 'My Crunches' WHERE exercise_id = '10003'"));
    ASSERT_TRUE(execute("UPDATE LOG SET exercise_name = 'My Crunches' WHERE exercise_id = '10003'"));
    delegate->updateAllExercises();
    EXPECT_EQ(tableRows("SELECT name FROM EXERCISE WHERE id = '10003'"), (QList<QStringList> {{"My Crunches"}}))
        << "nothing without the invoker's open";

    // Drops whatever the call without a connection logged, so the search for errors below sees
    // only the second update.
    platform::ConsoleLog::clearForTesting();
    ASSERT_TRUE(delegate->openDB());
    delegate->updateAllExercises();
    delegate->closeDB();
    EXPECT_EQ(everything(), landed) << "every text as imported, the edit undone";
    EXPECT_TRUE(platform::ConsoleLog::recentLines().filter("Error updating").isEmpty());
    EXPECT_FALSE(delegate->connection().isOpen());
}
