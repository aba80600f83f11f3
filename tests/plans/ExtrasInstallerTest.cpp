/*
 * Installs a small plan of known content, and the program's own extras, into a new database and
 * checks the rows and the order of statements that come out. A plan registered for an id with
 * setPlanForTesting goes through installExtra and the writers to a DBConnection, and the tests
 * read the tables back with tableRows. Hooks on DBConnection record statements or make them fail.
 * Overrides, hooks and the shared installer outlive a single test, so a hook is taken off in the
 * test that set it and the overrides go in TearDown.
 */
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "core/db/DBConnection.h"
#include "core/shell/GestureHints.h"
#include "plans/ExtraContent.h"
#include "plans/ExtrasInstaller.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

using namespace tolvane::test;
using Row = PlanDefinition::Row;

namespace {

// A plan of the test's own: a cardio machine without description and an exercise with one, a day
// separator from the "UI" table, entries with repetitions, minutes and no target.
PlanDefinition testPlan()
{
    PlanDefinition plan;
    plan.extraId = QStringLiteral("routine1");
    plan.consoleLine = QStringLiteral("insert Test Plan");
    // Name, description and the header row's order number. The description is repeated on all rows
    // of the workout, the number goes to the header row alone.
    plan.workouts = {{QStringLiteral("Test Plan"), QStringLiteral("For the tests."), QStringLiteral("0")}};
    plan.exercises = {{"10003", "crunches", "Abdominals", "Rectus Abdominis", "External Oblique"},
                      {"100065", "Treadmill", "Cardio", "Quadriceps Femoris", "Gluteus Maximus", true}};
    // A separator's format is filled from its arguments, so "%@: %@" becomes "Monday: Chest". In
    // an entry the placeholder stands for the unit: "12 %@" is stored as "12 reps.", "20 %@" with
    // Min as "20 Min.", and an empty target stays empty.
    plan.rows = {Row::separator("1", "%@: %@", {"Monday", "Chest"}),
                 Row::entry("2", "crunches", "Abdominals", "2", "12 %@", "10003"),
                 Row::entry("3", "Treadmill", "Cardio", "", "20 %@", "100065", PlanDefinition::RepsUnit::Min),
                 Row::entry("4", "crunches", "Abdominals", "", "", "10003")};
    return plan;
}

// The expected rows below list their values in this column order. Sorting by workout_id gives the
// order of insertion, which order_nr could not, since it starts again with each installation.
const QString kWorkoutRows = QStringLiteral(
    "SELECT workout_name, workout_exercise_name, order_nr, is_separator, exercise_musclegroup, target_set_nr, "
    "target_reps_nr, exercise_id, workout_description, last_weight, last_reps, last_note, superset FROM WORKOUT "
    "ORDER BY workout_id");

// Every data statement of the test plan's installation, in order, as the statement hook sees them.
int kStatementsOfTestPlan = 2 * 3 + 2 + 1 + 4; // updates (three each), inserts, header, rows

} // namespace

class ExtrasInstallerTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The tests count and compare whole tables, so they depend on starting with no workouts,
        // exercises or log entries.
        ASSERT_TRUE(createCurrentDatabase());
    }
    void TearDown() override
    {
        // An empty function takes an override away. Without this a later test that installs the
        // real "routine1" would get the test plan instead.
        for (const QString& id : ExtrasInstaller::extraIds())
            ExtrasInstaller::setPlanForTesting(id, {});
        PlatformTest::TearDown();
    }

    static bool infoHintSeen()
    {
        // A missing entry counts as seen. The checks for false therefore pass only if the
        // installer has stored an explicit false, not if it has merely dropped the entry or the
        // dictionary.
        return platform::UserDefaults::standard()
            .dictionaryForKey(QLatin1String(kTippsDictionary))
            .value(QLatin1String(kGestureClickWorkoutInfo), true)
            .toBool();
    }
    static void setInfoHintSeen()
    {
        // The pencil hint is the control: it shows that an installation changes one entry and
        // leaves the rest of the dictionary alone.
        platform::UserDefaults::standard().setObject(QLatin1String(kTippsDictionary),
                                                     QVariantMap {{QLatin1String(kGestureClickWorkoutInfo), true},
                                                                  {QLatin1String(kGestureClickPencil), true}});
    }
};

TEST_F(ExtrasInstallerTest, APlanIsWrittenByTheFixedRulesUpdatesFirstAndAppendedAgainOnASecondInstallation)
{
    // A user's renamed copy of the crunches, with an entry and a logged set under its id.
    ASSERT_TRUE(execute("INSERT INTO EXERCISE VALUES ('My Crunches', 'Abdominals', 'x', 'y', 'i', 'i', 'v', 'd', 's', "
                        "'10003')"));
    // This becomes the first row of WORKOUT, which is why the queries for the plan's rows below
    // skip one.
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, exercise_id) VALUES ('Mine', "
                        "'My Crunches', '10003')"));
    ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, exercise_id) VALUES ('My Crunches', 'Mine', "
                        "'10003')"));

    QStringList statements;
    // Returning true lets the statement run. Three words are enough to tell the kinds apart: the
    // updates keep their table name, and the header row is the one INSERT OR IGNORE among the
    // inserts.
    DBConnection::setStatementHookForTesting([&](const QString& sql) {
        statements << sql.section(QLatin1Char(' '), 0, 2);
        return true;
    });
    ExtrasInstaller::setPlanForTesting("routine1", testPlan);
    EXPECT_TRUE(ExtrasInstaller::sharedManager().installExtra("routine1"));
    // The hook holds a reference to the local list, so it must be gone before the test returns.
    DBConnection::setStatementHookForTesting({});

    // Thirteen data statements between BEGIN and COMMIT: three updates for each of two exercises,
    // two exercise inserts, one header and four rows. With the updates first, a user's renamed
    // exercise already has its catalogue name when the inserts replace it.
    const QStringList expected {"BEGIN IMMEDIATE",        "UPDATE EXERCISE SET", "UPDATE WORKOUT SET",
                                "UPDATE LOG SET",         "UPDATE EXERCISE SET", "UPDATE WORKOUT SET",
                                "UPDATE LOG SET",         "INSERT OR REPLACE",   "INSERT OR REPLACE",
                                "INSERT OR IGNORE",       "INSERT OR REPLACE",   "INSERT OR REPLACE",
                                "INSERT OR REPLACE",      "INSERT OR REPLACE",   "COMMIT"};
    EXPECT_EQ(statements, expected) << "all updates by id before all inserts, one commit";

    // Read from the same text table as the installer's description, so a change of wording does
    // not break the test.
    const QString crunchesText = platform::defaultTableText("crunchesD");
    EXPECT_EQ(tableRows("SELECT * FROM EXERCISE ORDER BY id"),
              (QList<QStringList> {
                  {"Crunches", "Abdominals", "Rectus Abdominis", "External Oblique", "crunches", "crunches", "video",
                   crunchesText, "skill", "10003"},
                  {"Treadmill", "Cardio", "Quadriceps Femoris", "Gluteus Maximus", "Treadmill", "Treadmill", "video", "",
                   "skill", "100065"},
              }))
        << "the renamed copy is the plan's exercise again, replaced whole";
    // The entry and the log refer to the exercise by name as well as by id. Had the update not
    // reached all three tables, they would still name "My Crunches", which no longer exists.
    EXPECT_EQ(tableRows("SELECT workout_exercise_name FROM WORKOUT WHERE workout_name = 'Mine'"),
              (QList<QStringList> {{"Crunches"}}));
    EXPECT_EQ(tableRows("SELECT exercise_name FROM LOG"), (QList<QStringList> {{"Crunches"}}));

    // The separator carries the literal words "musclegroup" and "id" where an entry has its muscle
    // group and exercise id. NULL is read back as an empty string, so the header's NULL columns
    // need the query of their own below.
    const QList<QStringList> planRows {
        {"Test Plan", "", "0", "NO", "", "", "", "", "For the tests.", "", "", "", "NO"},
        {"Test Plan", "Monday: Chest", "1", "YES", "musclegroup", "", "", "id", "For the tests.", "", "", "", "NO"},
        {"Test Plan", "Crunches", "2", "NO", "Abdominals", "2", "12 reps.", "10003", "For the tests.", "", "", "", "NO"},
        {"Test Plan", "Treadmill", "3", "NO", "Cardio", "", "20 Min.", "100065", "For the tests.", "", "", "", "NO"},
        {"Test Plan", "Crunches", "4", "NO", "Abdominals", "", "", "10003", "For the tests.", "", "", "", "NO"},
    };
    // SQLite accepts OFFSET only after a LIMIT, and -1 means no limit. The skipped row is the one
    // of "Mine".
    EXPECT_EQ(tableRows(kWorkoutRows + " LIMIT -1 OFFSET 1"), planRows);
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM WORKOUT WHERE workout_name = 'Test Plan' AND workout_exercise_name IS "
                        "NULL AND exercise_id IS NULL"),
              (QList<QStringList> {{"1"}}))
        << "the header row leaves the exercise columns NULL";

    // Again: the exercises rewritten in place, every workout row appended once more.
    EXPECT_TRUE(ExtrasInstaller::sharedManager().installExtra("routine1"));
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE"), (QList<QStringList> {{"2"}}));
    // Six rows are skipped: the one of "Mine" and the five of the first installation. What remains
    // must equal the first five exactly.
    EXPECT_EQ(tableRows(kWorkoutRows + " LIMIT -1 OFFSET 6"), planRows);
}

TEST_F(ExtrasInstallerTest, SeveralWorkoutsWriteAllTheirHeaderRowsBeforeTheirRows)
{
    PlanDefinition plan = testPlan();
    // The header's order number is taken from the plan as it is, so it need not be 0 or follow the
    // first workout's.
    plan.workouts << PlanDefinition::Workout {"Test Plan 2", "Second.", "11112"};
    plan.rows = {Row::entry("1", "crunches", "Abdominals", "2", "15 %@", "10003"),
                 Row::entry("1", "crunches", "Abdominals", "2", "5 %@", "10003")};
    // An index into the plan's workouts. The first row keeps the default and lands in "Test Plan";
    // this one goes to "Test Plan 2" and also takes over that workout's description.
    plan.rows[1].workout = 1;
    // The plan is handed over directly, so no override is registered and no id is looked up.
    ASSERT_TRUE(ExtrasInstaller::sharedManager().writePlan(plan));
    // Both headers come first by workout_id, then the two entries. Order numbers may repeat across
    // workouts: both entries have 1.
    EXPECT_EQ(tableRows("SELECT workout_name, order_nr, workout_exercise_name, target_reps_nr, workout_description "
                        "FROM WORKOUT ORDER BY workout_id"),
              (QList<QStringList> {{"Test Plan", "0", "", "", "For the tests."},
                                   {"Test Plan 2", "11112", "", "", "Second."},
                                   {"Test Plan", "1", "Crunches", "15 reps.", "For the tests."},
                                   {"Test Plan 2", "1", "Crunches", "5 reps.", "Second."}}));
}

TEST_F(ExtrasInstallerTest, EveryExtraIdAndAnUnknownOneSetTheWorkoutInfoHintToShowAgain)
{
    QStringList ids = ExtrasInstaller::extraIds();
    // Two ids without a plan, one of them empty. They must return false and still reset the hint.
    ids << "no-such-extra" << "";
    const QStringList notYet {"no-such-extra", ""};
    for (const QString& id : ids) {
        // Needed on each pass, because the previous installation has left the hint unseen and the
        // check below would then prove nothing.
        setInfoHintSeen();
        const QList<QStringList> before = tableRows("SELECT COUNT(*) FROM WORKOUT");
        const bool installed = ExtrasInstaller::sharedManager().installExtra(id);
        EXPECT_EQ(installed, !notYet.contains(id)) << qPrintable(id) << ": every extra installs";
        // The id "exercises" is left out because it is not expected to add a workout.
        if (installed && id != "exercises") {
            EXPECT_NE(tableRows("SELECT COUNT(*) FROM WORKOUT"), before) << qPrintable(id) << ": a plan writes its workout";
        }
        EXPECT_FALSE(infoHintSeen()) << qPrintable(id);
        EXPECT_TRUE(platform::UserDefaults::standard()
                        .dictionaryForKey(QLatin1String(kTippsDictionary))
                        .value(QLatin1String(kGestureClickPencil))
                        .toBool())
            << "the other hints stay seen";
        // The installer has to write the changed hint out before it returns, not leave it for a
        // later synchronisation.
        EXPECT_FALSE(platform::UserDefaults::standard().hasUnsynchronizedChanges()) << "synchronized";
    }
    // The listed ids need only be a subset of these: an id may be installable without appearing in
    // the list.
    EXPECT_EQ(ExtrasInstaller::extraIds().size(), 15);
    for (const QString& listed : ExtraContent::listedExtraIds())
        EXPECT_TRUE(ExtrasInstaller::extraIds().contains(listed)) << qPrintable(listed);
}

// A failure at each statement in turn: what went before stays, nothing after it is written, the
// installation says it failed, and the next one succeeds.
TEST_F(ExtrasInstallerTest, AFailedStatementEndsTheInstallationKeepingWhatWentBefore)
{
    ExtrasInstaller::setPlanForTesting("routine1", testPlan);
    ExtrasInstaller& installer = ExtrasInstaller::sharedManager();
    for (int failing = 1; failing <= kStatementsOfTestPlan; ++failing) {
        SCOPED_TRACE(failing);
        // Both tables are emptied so that the counts below come from this pass alone, without rows
        // kept from the previous failure.
        ASSERT_TRUE(execute("DELETE FROM WORKOUT"));
        ASSERT_TRUE(execute("DELETE FROM EXERCISE"));
        QStringList seen;
        int data = 0;
        DBConnection::setStatementHookForTesting([&](const QString& sql) {
            // The transaction's own statements pass and are not counted. The closing statement
            // must get through, or the rows written before the failure could not be kept.
            if (sql == "BEGIN IMMEDIATE" || sql == "COMMIT" || sql == "ROLLBACK")
                return true;
            seen << sql;
            // False for exactly one statement. Later ones would be let through again, so an
            // installer that carried on after the failure would show up in the size of seen.
            return ++data != failing;
        });
        EXPECT_FALSE(installer.installExtra("routine1"));
        DBConnection::setStatementHookForTesting({});
        EXPECT_EQ(seen.size(), failing) << "no statement after the failed one";

        // Inserts are statements 7 and 8 (exercises), 9 (header), 10 to 13 (rows).
        const int exercises = std::clamp(failing - 7, 0, 2);
        // The failed statement itself writes nothing. With failing = 8 one exercise and no row
        // exist; with failing = 11 both exercises, the header and the separator, so two rows.
        const int workoutRows = std::clamp(failing - 9, 0, 5);
        EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE"), (QList<QStringList> {{QString::number(exercises)}}));
        EXPECT_EQ(tableRows("SELECT COUNT(*) FROM WORKOUT"), (QList<QStringList> {{QString::number(workoutRows)}}));
    }
    // The last pass failed at statement 13 and left four rows. The exercises may stay, since an
    // installation rewrites them in place.
    ASSERT_TRUE(execute("DELETE FROM WORKOUT"));
    EXPECT_TRUE(installer.installExtra("routine1")) << "the next installation succeeds";
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM WORKOUT"), (QList<QStringList> {{"5"}}));
}

TEST_F(ExtrasInstallerTest, ADatabaseThatCannotBeOpenedWritesNothingAndIsReported)
{
    ExtrasInstaller::setPlanForTesting("routine1", testPlan);
    // The connection now refuses to open, so the failure comes before any statement.
    DBConnection::setOpenHookForTesting([] { return false; });
    setInfoHintSeen();
    EXPECT_FALSE(ExtrasInstaller::sharedManager().installExtra("routine1"));
    DBConnection::setOpenHookForTesting({});
    EXPECT_FALSE(infoHintSeen()) << "the hint is reset all the same";
    // Read after the hook is gone, so that the query cannot be stopped by it.
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM WORKOUT"), (QList<QStringList> {{"0"}}));
    // The failed attempt must not leave the shared installer half open, or the installation that
    // follows would start from a wrong state.
    EXPECT_FALSE(ExtrasInstaller::sharedManager().connection().isOpen());
    EXPECT_TRUE(ExtrasInstaller::sharedManager().installExtra("routine1"));
}

TEST_F(ExtrasInstallerTest, TheWritersNeverTakeAnotherTableAndWriteNothingOutsideAnInstallation)
{
    ExtrasInstaller& installer = ExtrasInstaller::sharedManager();
    // The remaining arguments are valid and the same for all calls, so the outcome depends on the
    // table name and on whether an installation is open.
    const auto insert = [&](const QString& table) {
        return installer
            .insertRecordIntoTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
                table, "Name", "Chest", "p", "s", "i", "i", "video", "d", "skill", "1");
    };
    EXPECT_FALSE(insert("Exercise")) << "no installation open";
    ASSERT_TRUE(installer.openDB());
    EXPECT_FALSE(insert("WORKOUT; DROP TABLE LOG")) << "the table argument never reaches the statement";
    // One refused write makes all later ones fail until the next openDB, even when their arguments
    // are correct.
    EXPECT_FALSE(insert("Exercise")) << "the refusal ended the installation";
    // Closing returns the result of the whole installation, so a caller that ignored a writer's
    // false still learns of it here.
    EXPECT_FALSE(installer.closeDB());
    // The query would itself fail if the table had been dropped.
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM LOG"), (QList<QStringList> {{"0"}}));

    // Opening again clears the earlier failure.
    ASSERT_TRUE(installer.openDB());
    EXPECT_TRUE(insert("Exercise"));
    EXPECT_TRUE(installer.closeDB());
    EXPECT_EQ(tableRows("SELECT name FROM EXERCISE"), (QList<QStringList> {{"Name"}}));
}

TEST_F(ExtrasInstallerTest, AnUpdateByIdThatWouldDuplicateANameStopsTheInstallation)
{
    // The catalogue row of 10003 has another name while "Crunches" belongs to another row.
    ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, id) VALUES ('Old Crunches', '10003')"));
    // The update by id wants to rename "Old Crunches" to "Crunches", a name this row already
    // holds. A plain UPDATE fails on that, where INSERT OR REPLACE would have deleted this row
    // without a word.
    ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, id) VALUES ('Crunches', 'id')"));
    ExtrasInstaller::setPlanForTesting("routine1", testPlan);
    EXPECT_FALSE(ExtrasInstaller::sharedManager().installExtra("routine1"));
    // Neither row is renamed or lost, and because the updates come first, no workout row has been
    // written yet.
    EXPECT_EQ(tableRows("SELECT name FROM EXERCISE ORDER BY name"),
              (QList<QStringList> {{"Crunches"}, {"Old Crunches"}}));
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM WORKOUT"), (QList<QStringList> {{"0"}}));
}
