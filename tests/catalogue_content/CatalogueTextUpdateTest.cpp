/*
 * Runs the text update against a real test database and reads back what it left in EXERCISE,
 * WORKOUT and LOG. Each test seeds rows with storeEdited(), runs the update over a DBConnection,
 * and compares the names found by namesOf(), or a full snapshot from everything(), with the
 * records the catalogue rows form. updateErrors() adds what the update wrote to the console. That
 * log and the statement hook are shared by the whole process, so they are cleared around the runs
 * that depend on them.
 */
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "catalogue_content/BuiltInExerciseRows.h"
#include "catalogue_content/CatalogueTextUpdate.h"
#include "core/db/DBConnection.h"

#include "platform/foundation/ConsoleLog.h"

#include <QRegularExpression>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

using namespace tolvane::test;
using platform::ConsoleLog;

namespace {

// The expected texts come from the same rows the update reads, so they follow the language in
// force. An unknown number is recorded as a failure and gives an empty record.
ExerciseRecord recordOf(int number)
{
    for (const BuiltInExerciseRow& r : BuiltInExerciseRows::catalogueUpdate())
        if (r.catalogueNumber == number)
            return r.exerciseRecord();
    ADD_FAILURE() << "no row " << number;
    return {};
}

// Joins text and adds nothing up: 3 gives "10003" and 48 gives "100048".
QString idOf(int number) { return QStringLiteral("1000") + QString::number(number); }

// An exercise row as a user may have left it, with a workout entry and a logged set under the name.
void storeEdited(int number, const QString& name)
{
    // For exercise 3 these values all differ from the catalogue's, so a column the update
    // overwrites can be told from one it keeps. A failed ASSERT leaves this helper but not the
    // test that called it.
    ASSERT_TRUE(execute("INSERT INTO EXERCISE VALUES (?, 'Stretch', 'p', 's', 'my-icon', 'my-image', 'v', 'mine', "
                        "'s', ?)",
                        {name, idOf(number)}));
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, exercise_id) VALUES ('Mine', ?, ?)",
                        {name, idOf(number)}));
    ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, exercise_id) VALUES (?, 'Mine', ?)",
                        {name, idOf(number)}));
}

// The names an id carries in EXERCISE, WORKOUT and LOG ("-" where it has no row).
QStringList namesOf(const QString& id)
{
    QStringList names;
    for (const char* sql : {"SELECT name FROM EXERCISE WHERE id = ?", "SELECT workout_exercise_name FROM WORKOUT WHERE exercise_id = ?",
                            "SELECT exercise_name FROM LOG WHERE exercise_id = ?"}) {
        // Reads the first row alone, which is enough because the tests store at most one row per
        // id in each table.
        const QList<QStringList> rows = tableRows(sql, {id});
        names << (rows.isEmpty() ? QStringLiteral("-") : rows.first().first());
    }
    return names;
}

// The fixed sort orders make two snapshots equal whenever the contents are, however the database
// happens to return the rows.
QList<QStringList> everything()
{
    return tableRows("SELECT * FROM EXERCISE ORDER BY name") + tableRows("SELECT * FROM WORKOUT ORDER BY workout_id")
        + tableRows("SELECT * FROM LOG ORDER BY log_id");
}

QStringList updateErrors()
{
    return ConsoleLog::recentLines().filter(QRegularExpression("^Error updating table"));
}

class CatalogueTextUpdateTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(createCurrentDatabase());
        // Comes last, so that lines written while the database was created do not count as output
        // of the update.
        ConsoleLog::clearForTesting();
    }

    // As the invoker runs it: the connection opened before and closed after.
    bool runUpdate()
    {
        DBConnection connection(DBConnection::OpenReport::None);
        EXPECT_TRUE(connection.openDB());
        const bool done = CatalogueTextUpdate(connection).updateAllExercises();
        connection.closeDB();
        return done;
    }
};

} // namespace

TEST_F(CatalogueTextUpdateTest, BuiltInExercisesGetTheirTextsBackByIdAndTheRestIsLeftAlone)
{
    storeEdited(3, "My Crunches");
    // An exercise of the user's own, and an id that has entries and sets but no catalogue row.
    ASSERT_TRUE(execute("INSERT INTO EXERCISE VALUES ('Own Press', 'Chest', 'a', 'b', 'i', 'i', 'v', 'd', 's', 'id')"));
    // 'id' matches no catalogue id, so its rows must stay. '100048' belongs to exercise 48 but has
    // no row in EXERCISE: its entry and its set must still be renamed, as those tables are matched
    // by id on their own.
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, exercise_id) VALUES "
                        "('Mine', 'Own Press', 'id'), ('Mine', 'Old Press', '100048')"));
    ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, exercise_id) VALUES ('Old Press', 'Mine', "
                        "'100048')"));

    // Most catalogue exercises have no row in this database, so this also shows that an update
    // which matches no row does not count as a failure.
    EXPECT_TRUE(runUpdate());

    const ExerciseRecord crunches = recordOf(3);
    EXPECT_EQ(tableRows("SELECT * FROM EXERCISE WHERE id = '10003'"),
              (QList<QStringList> {{crunches.name, "Stretch", crunches.primaryMuscle, crunches.secondaryMuscle, "my-icon",
                                    "my-image", "v", crunches.description, "s", "10003"}}))
        << "name, muscles and description again; group, pictures, video and skill level kept";
    EXPECT_EQ(namesOf("10003"), QStringList({crunches.name, crunches.name, crunches.name}));
    EXPECT_EQ(namesOf("100048"), QStringList({"-", recordOf(48).name, recordOf(48).name}));
    EXPECT_EQ(tableRows("SELECT * FROM EXERCISE WHERE id = 'id'"),
              (QList<QStringList> {{"Own Press", "Chest", "a", "b", "i", "i", "v", "d", "s", "id"}}));
    EXPECT_EQ(namesOf("id"), QStringList({"Own Press", "Own Press", "-"}));
    EXPECT_TRUE(updateErrors().isEmpty()) << updateErrors().join('\n').toStdString();

    const QList<QStringList> once = everything();
    EXPECT_TRUE(runUpdate());
    EXPECT_EQ(everything(), once) << "a second run changes nothing";
}

TEST_F(CatalogueTextUpdateTest, TheUpdateByIdStoresQuotesExactlyAndNeverPutsTheTableNameIntoTheStatement)
{
    storeEdited(3, "My Crunches");
    // The single quote would end a quoted SQL literal if the name were pasted into the statement;
    // reading the same text back shows that it travelled as a value.
    const QString name = QStringLiteral("Farmer's \"Walk\"'); DROP TABLE LOG; --");
    const QString description = QStringLiteral("Don't drop it: ' \" ` \\");
    DBConnection connection(DBConnection::OpenReport::None);
    ASSERT_TRUE(connection.openDB());
    EXPECT_TRUE(
        CatalogueTextUpdate(connection)
            .updateTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
                "LOG; DROP TABLE EXERCISE; --", name, "Arms", "Deltoid", "Trapezius", "icon", "image", "video",
                description, "skill", "10003"));
    connection.closeDB();
    // The call passed "Arms" and "icon", yet the row keeps "Stretch" and "my-icon": group and icon
    // are accepted as arguments but not written.
    EXPECT_EQ(tableRows("SELECT name, musclegroup, primary_muscle, secondary_muscle, icon, description FROM EXERCISE"),
              (QList<QStringList> {{name, "Stretch", "Deltoid", "Trapezius", "my-icon", description}}));
    EXPECT_EQ(namesOf("10003"), QStringList({name, name, name})) << "all three tables are still there";
}

// Never opened, opened by another thread, or closed by an earlier failure: nothing is written and
// nothing is said.
TEST_F(CatalogueTextUpdateTest, WithoutAConnectionOpenOnItsThreadNothingChanges)
{
    storeEdited(3, "My Crunches");
    const QList<QStringList> before = everything();
    DBConnection connection(DBConnection::OpenReport::None);
    EXPECT_FALSE(CatalogueTextUpdate(connection).updateAllExercises());

    std::mutex mutex;
    std::condition_variable changed;
    bool opened = false, done = false;
    std::thread other([&] {
        connection.openDB();
        std::unique_lock lock(mutex);
        opened = true;
        changed.notify_all();
        // Keeps the connection open on this thread while the main thread tries its update, and
        // then closes it on the thread that opened it. The flag is tested under the lock, so
        // neither an early notification nor a spurious wake-up can end the wait too soon.
        changed.wait(lock, [&] { return done; });
        connection.closeDB();
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return opened; });
    }
    EXPECT_FALSE(CatalogueTextUpdate(connection).updateAllExercises());
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    changed.notify_all();
    other.join();

    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(updateErrors().isEmpty());
}

// The first statement that fails writes its line and closes the connection: the rows before it
// stay updated, the rows after it change nothing.
TEST_F(CatalogueTextUpdateTest, TheFirstFailureEndsTheUpdate)
{
    const QString legExtensions = recordOf(60).name;
    // 60 and 230 share a text key and so a name. The second and third case depend on that clash,
    // hence the stop if it is gone.
    ASSERT_EQ(legExtensions, recordOf(230).name);
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        std::function<bool(const QString& sql)> statements; // none: every statement runs
        QString line;
        std::vector<int> updated, unchanged;
        int failing;
        QStringList failingNames; // in EXERCISE, WORKOUT, LOG
    };
    // Each counter serves one case and counts just the statements of its own table, since || skips
    // the increment for others. Exercise 1 brings it to 1 and runs; exercise 2 brings it to 2, and
    // the hook refuses that statement.
    int workoutStatements = 0, logStatements = 0;
    // The tables are updated in the order EXERCISE, WORKOUT, LOG, and what succeeded before a
    // failure is not rolled back. When the entries of 2 fail, its name in EXERCISE is already new
    // while the other two keep "Old 2"; when the sets fail, LOG alone is behind.
    const std::vector<Case> cases {
        {"an own exercise holds the new name of 5",
         [&] {
             ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, id) VALUES (?, 'id')", {recordOf(5).name}));
             storeEdited(5, "Old 5");
         },
         {}, "Error updating table EXERCISE with exercise " + recordOf(5).name, {1, 4}, {6, 71, 300}, 5,
         {"Old 5", "Old 5", "Old 5"}},
        {"230 holds the common name, so 60 fails",
         [&] {
             storeEdited(230, legExtensions);
             storeEdited(60, "Old 60");
         },
         {}, "Error updating table EXERCISE with exercise " + legExtensions, {1, 59}, {61, 71, 230, 300}, 60,
         {"Old 60", "Old 60", "Old 60"}},
        {"60 takes the common name, so 230 fails",
         [&] {
             storeEdited(60, "Old 60");
             storeEdited(230, "Old 230");
         },
         {}, "Error updating table EXERCISE with exercise " + legExtensions, {1, 60, 71, 229}, {231, 300}, 230,
         {"Old 230", "Old 230", "Old 230"}},
        {"the entries of 2 cannot be renamed", [] {},
         [&](const QString& sql) { return !sql.startsWith("UPDATE WORKOUT") || ++workoutStatements != 2; },
         "Error updating table WORKOUT.", {1}, {3, 300}, 2, {recordOf(2).name, "Old 2", "Old 2"}},
        {"the sets of 2 cannot be renamed", [] {},
         [&](const QString& sql) { return !sql.startsWith("UPDATE LOG") || ++logStatements != 2; },
         "Error updating table LOG.", {1}, {3, 300}, 2, {recordOf(2).name, recordOf(2).name, "Old 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each starts from empty tables.
        for (const char* table : {"EXERCISE", "WORKOUT", "LOG"})
            ASSERT_TRUE(execute(QStringLiteral("DELETE FROM %1").arg(table)));
        // 5, 60 and 230 are missing here because the cases that need them store them under names
        // of their own. 229 and 231 enclose 230 in number, but 229 is written much earlier, in the
        // first part of the pack's order.
        for (int n : {1, 2, 3, 4, 6, 59, 61, 71, 229, 231, 300})
            storeEdited(n, "Old " + QString::number(n));
        c.setUp();
        ConsoleLog::clearForTesting();
        DBConnection::setStatementHookForTesting(c.statements);

        DBConnection connection(DBConnection::OpenReport::None);
        ASSERT_TRUE(connection.openDB());
        EXPECT_FALSE(CatalogueTextUpdate(connection).updateAllExercises());
        // Has to be asked before closeDB() below, which would make it true whatever the update
        // did.
        EXPECT_FALSE(connection.isOpen()) << "the failure closed it";
        connection.closeDB();
        DBConnection::setStatementHookForTesting({});

        // Exactly one line, so nothing after the first failure was reported. For EXERCISE it ends
        // with the new name, not the one stored.
        EXPECT_EQ(updateErrors(), QStringList {c.line});
        EXPECT_EQ(namesOf(idOf(c.failing)), c.failingNames);
        for (int n : c.updated) {
            const QString name = recordOf(n).name;
            EXPECT_EQ(namesOf(idOf(n)), QStringList({name, name, name})) << n;
        }
        for (int n : c.unchanged) {
            // 230 is listed as unchanged just in the case that stored it under the common name, so
            // that name is its old one.
            const QString old = n == 230 ? legExtensions : "Old " + QString::number(n);
            EXPECT_EQ(namesOf(idOf(n)), QStringList({old, old, old})) << n;
        }
    }
}
