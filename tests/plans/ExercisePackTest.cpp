/*
 * Installs the extra called "exercises" and compares the EXERCISE table with the program's
 * built-in pack rows. The rows are stored one by one under their names, and what was written
 * before a failure stays. So a repeated install restores rows that still have their name, puts a
 * fresh one beside a renamed copy and completes a broken-off pack. The tests bring these states
 * about with direct SQL, a temporary string table and hooks on the database connection.
 */
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "catalogue_content/BuiltInExerciseRows.h"
#include "core/db/DBConnection.h"
#include "plans/ExtrasInstaller.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tolvane::test;
using platform::Bundle;

namespace {

// An unknown number is recorded as a failure, but the first row is still returned, because the
// reference must point at a row; the test runs on and is reported as failed.
const BuiltInExerciseRow& packRow(int number)
{
    for (const BuiltInExerciseRow& r : BuiltInExerciseRows::exercisePack())
        if (r.catalogueNumber == number)
            return r;
    ADD_FAILURE() << "no pack row " << number;
    return BuiltInExerciseRows::exercisePack().front();
}

// The texts stand in the column order of SELECT *, so the first is the name, by which the tests
// find the stored row.
QStringList recordOf(int number) { return packRow(number).exerciseRecord().texts(); }

// A list, because an id is not unique: a renamed exercise and the pack's own row can share one.
QList<QStringList> storedWithId(const QString& id)
{
    return tableRows("SELECT * FROM EXERCISE WHERE id = ? ORDER BY name", {id});
}

bool install() { return ExtrasInstaller::sharedManager().installExtra(QStringLiteral("exercises")); }

class ExercisePackTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(createCurrentDatabase());
    }
};

} // namespace

TEST_F(ExercisePackTest, InstallingWritesEveryPackRowInTheLanguageInForceAndNoOtherTable)
{
    // An exercise outside the pack, which must survive. The next two statements store the pack's
    // id 100071 under an old name in WORKOUT and LOG, so an install that carried names over to
    // those tables would be noticed.
    ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, id) VALUES ('Crunches', '10003')"));
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, exercise_id) VALUES ('Mine', "
                        "'Old Shrug', '100071')"));
    ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, exercise_id) VALUES ('Old Shrug', 'Mine', "
                        "'100071')"));
    const QList<QStringList> workouts = tableRows("SELECT * FROM WORKOUT");
    const QList<QStringList> log = tableRows("SELECT * FROM LOG");
    platform::ConsoleLog::clearForTesting();

    EXPECT_TRUE(install());

    EXPECT_TRUE(platform::ConsoleLog::recentLines().contains("insertExercisesPart2"));
    QList<QStringList> expected;
    for (const BuiltInExerciseRow& r : BuiltInExerciseRows::exercisePack())
        expected << r.exerciseRecord().texts();
    std::sort(expected.begin(), expected.end(), [](const QStringList& a, const QStringList& b) { return a[0] < b[0]; });
    EXPECT_EQ(tableRows("SELECT * FROM EXERCISE WHERE id <> '10003' ORDER BY name"), expected);
    EXPECT_EQ(expected.size(), 202);
    // The id is "1000" followed by the catalogue number, so 125 gives "1000125". The two values
    // from index 4 are the picture columns.
    EXPECT_EQ(storedWithId("1000125").value(0).mid(4, 2), QStringList({"Chest-Dips", "Chest-Dips"}))
        << "125 shows the picture of 97";
    EXPECT_EQ(tableRows("SELECT name FROM EXERCISE WHERE id = '10003'"), QList<QStringList> {{"Crunches"}});
    EXPECT_EQ(tableRows("SELECT * FROM WORKOUT"), workouts);
    EXPECT_EQ(tableRows("SELECT * FROM LOG"), log);
}

// A row is matched by its name alone.
TEST_F(ExercisePackTest, AnotherInstallRewritesByNameAndLeavesRenamedCopiesBeside)
{
    ASSERT_TRUE(install());
    // One row for each kind of change: edited fields, a new name, a deletion, a changed id, and a
    // name that two catalogue numbers share.
    const QString reset = recordOf(72).first(), renamed = recordOf(73).first(), deleted = recordOf(74).first(),
                  own = recordOf(75).first(), shared = recordOf(230).first();
    ASSERT_TRUE(execute("UPDATE EXERCISE SET musclegroup = 'Stretch', primary_muscle = 'a', secondary_muscle = 'b', "
                        "icon = 'mine', image = 'mine', description = 'edited' WHERE name = ?",
                        {reset}));
    ASSERT_TRUE(execute("UPDATE EXERCISE SET name = 'My Cable Shrug' WHERE name = ?", {renamed}));
    ASSERT_TRUE(execute("DELETE FROM EXERCISE WHERE name = ?", {deleted}));
    // The id no longer matches the pack but the name does, so the next install must put the pack's
    // id back.
    ASSERT_TRUE(execute("UPDATE EXERCISE SET id = 'id', musclegroup = 'Arms' WHERE name = ?", {own}));
    // The exercise of number 60 stored under the name that 230 shares with it.
    ASSERT_TRUE(execute("UPDATE EXERCISE SET id = '100060', secondary_muscle = 'Tibialis Anterior' WHERE name = ?",
                        {shared}));

    EXPECT_TRUE(install());

    // 73 is missing here because its renamed copy makes two rows, which are checked separately
    // below.
    for (int n : {72, 74, 75, 230})
        EXPECT_EQ(tableRows("SELECT * FROM EXERCISE WHERE name = ?", {recordOf(n).first()}),
                  QList<QStringList> {recordOf(n)})
            << n;
    QStringList mine = recordOf(73);
    mine[0] = "My Cable Shrug";
    EXPECT_EQ(storedWithId("100073"), (QList<QStringList> {recordOf(73), mine}))
        << "the renamed one stays, the pack's row comes beside it with the same id";
    EXPECT_TRUE(storedWithId("100060").isEmpty());
    EXPECT_TRUE(storedWithId("id").isEmpty());
    // The 202 pack rows and the one renamed copy. The equal distinct count shows that no name is
    // stored twice.
    EXPECT_EQ(tableRows("SELECT COUNT(*), COUNT(DISTINCT name) FROM EXERCISE"), (QList<QStringList> {{"203", "203"}}));
}

// Texts come from the default table of the language in force: a key without an entry is stored as
// the key, an empty entry as the empty text, and of two rows that come out under one name the one
// written later remains.
TEST_F(ExercisePackTest, TextsComeFromTheStringTableInForce)
{
    QTemporaryDir resources;
    ASSERT_TRUE(QDir(resources.path()).mkpath("en.lproj"));
    const QString key71 = packRow(71).textKey, key72 = packRow(72).textKey, key73 = packRow(73).textKey;
    QFile strings(resources.filePath("en.lproj/Localizable.strings"));
    ASSERT_TRUE(strings.open(QIODevice::WriteOnly));
    // Gives 71 and 73 the same name and 72 an empty description. The name of 72 and the
    // description of 73 get no entry, so their keys must be stored instead.
    strings.write(QStringLiteral("\"%1N\" = \"Shrug\";\n\"%1D\" = \"First.\";\n\"%2D\" = \"\";\n\"%3N\" = \"Shrug\";\n")
                      .arg(key71, key72, key73)
                      .toUtf8());
    strings.close();
    QFile ui(resources.filePath("en.lproj/UI.strings"));
    ASSERT_TRUE(ui.open(QIODevice::WriteOnly));
    ui.close();
    Bundle::main().setResourceDirectoriesForTesting({resources.path()});

    EXPECT_TRUE(install());

    // Row 71 is asked for by id as well as by name, so its absence from the result shows that 73
    // replaced it.
    EXPECT_EQ(tableRows("SELECT name, description, id FROM EXERCISE WHERE name = 'Shrug' OR id IN ('100071', "
                        "'100072') ORDER BY id"),
              (QList<QStringList> {{key72 + "N", "", "100072"}, {"Shrug", key73 + "D", "100073"}}))
        << "73 is written after 71 and takes the name";
    // One less than the pack's 202, because 71 and 73 end up as one row.
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE"), (QList<QStringList> {{"201"}}));
}

TEST_F(ExercisePackTest, AFailureEndsThePackKeepingTheRowsBeforeItAndIsReported)
{
    int inserts = 0;
    // The counter moves only for exercise inserts, since || skips it for any other statement.
    // Returning false makes the 100th insert fail and lets everything else through.
    DBConnection::setStatementHookForTesting(
        [&](const QString& sql) { return !sql.startsWith("INSERT OR REPLACE INTO EXERCISE") || ++inserts != 100; });
    EXPECT_FALSE(install());
    DBConnection::setStatementHookForTesting({});
    EXPECT_EQ(inserts, 100) << "no row after the failed one";
    QList<QStringList> written;
    for (const BuiltInExerciseRow& r : BuiltInExerciseRows::exercisePack().first(99))
        written << QStringList {r.id()};
    // Ids are sorted as text on both sides, where "1000125" comes before "100071".
    std::sort(written.begin(), written.end());
    EXPECT_EQ(tableRows("SELECT id FROM EXERCISE ORDER BY id"), written);

    DBConnection::setOpenHookForTesting([] { return false; });
    EXPECT_FALSE(install()) << "a database that cannot be opened";
    DBConnection::setOpenHookForTesting({});
    // Still the 99 rows of the broken-off pack: an install that cannot open the database changes
    // nothing.
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE"), (QList<QStringList> {{"99"}}));

    // The 99 rows already there are replaced by name and the missing 103 added, so the count is
    // 202 again.
    EXPECT_TRUE(install()) << "the next install writes the whole pack";
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE"), (QList<QStringList> {{"202"}}));
}
