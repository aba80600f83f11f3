/*
 * Checks that a failing DatabaseSchema::createIndexes costs neither log rows nor graph points, and
 * that a later call makes up for it. The test puts the data root on a small mounted file system,
 * fills the log, and keeps its rows and the graph's weights as the reference. Each case makes the
 * file unwritable, tries the index, compares, makes the file writable and tries again. It drops
 * the index at its end, so that the next case starts without one.
 */
#include "support/SmallFileSystem.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "core/db/DBConnection.h"
#include "core/db/DatabaseSchema.h"
#include "core/graph/ExerciseGraphData.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"

#include <functional>

using namespace platform;
using tolvane::test::execute;
using tolvane::test::tableRows;

class GraphIndexTest : public tolvane::test::PlatformTest
{
protected:
    static QString graphIndexes()
    {
        // Without a row the result is an empty text, which matches neither "0" nor "1".
        return tableRows("SELECT COUNT(*) FROM sqlite_master WHERE name = 'log_name_date'").value(0).value(0);
    }
    static QList<float> graphWeights()
    {
        QList<float> weights;
        for (const auto& point : ExerciseGraphData().pointsForExercise("Squat").points)
            weights << point->yValue().value_or(-1);
        return weights;
    }
};

// A real full disk, and the file system turned read-only, when the indexes are made: the graph's
// index is left for a later time, as any index that fails is; the log and the graph's read stay as
// they were; once the file can be written, the index is made.
TEST_F(GraphIndexTest, AFullDiskOrAReadOnlyFileLeavesTheLogAsItWasAndTheIndexForLater)
{
    tolvane::test::SmallFileSystem disk(4 * 1024 * 1024);
    if (!disk.isMounted())
        GTEST_SKIP() << "no right to mount a small file system here";
    FileLocations::setDataRootForTesting(disk.path());
    ASSERT_TRUE(tolvane::test::createCurrentDatabase());
    ASSERT_TRUE(execute("DROP INDEX log_name_date"));
    // The counter i runs from 0 to 2999, and every third row is a Squat, hence the 1000 weights
    // asserted below. (i * 7919) % 3000 scatters the hours, so that the dates do not follow the
    // row order: i = 1 gives hour 1919, i = 2 gives 838. As 7919 and 3000 share no factor, no hour
    // comes twice.
    ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, "
                        "exercise_musclegroup, exercise_id, superset, workout_time, calories) "
                        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                        "SELECT CASE WHEN i % 3 = 0 THEN 'Squat' ELSE 'Lunge' END, 'Legs day', '1', "
                        "printf('%d,5', 60 + i % 40), '8', 'a note of some length', "
                        "strftime('%Y-%m-%d %H:%M:%S +0000', '2020-01-01', '+' || ((i * 7919) % 3000) || ' hours'), "
                        "'Legs', '100061', 'NO', '00:01:30', '12' FROM n"));
    const QList<QStringList> log = tableRows("SELECT * FROM LOG ORDER BY log_id");
    const QList<float> weights = graphWeights();
    ASSERT_EQ(weights.size(), 1000);

    struct Case
    {
        const char* what;
        std::function<bool()> unwritable;
        std::function<bool()> writable;
    } cases[] = {
        {"a full disk", [&] { return disk.fill(8 * 1024); }, [&] { disk.free(); return true; }},
        {"a read-only file", [&] { return disk.setReadOnly(true); }, [&] { return disk.setReadOnly(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.unwritable());
        // Drops the lines of the case before, whose failure message would otherwise satisfy the
        // check below.
        ConsoleLog::clearForTesting();
        DBConnection connection;
        DatabaseSchema::createIndexes(connection);
        EXPECT_EQ(graphIndexes(), "0");
        EXPECT_TRUE(ConsoleLog::recentLines().join('\n').contains("Statement failed: CREATE INDEX IF NOT EXISTS "
                                                                  "'log_name_date'"));
        EXPECT_EQ(tableRows("SELECT * FROM LOG ORDER BY log_id"), log);
        EXPECT_EQ(tableRows("PRAGMA quick_check"), QList<QStringList> {{"ok"}});
        EXPECT_EQ(graphWeights(), weights);

        ASSERT_TRUE(c.writable());
        DatabaseSchema::createIndexes(connection);
        EXPECT_EQ(graphIndexes(), "1");
        EXPECT_EQ(graphWeights(), weights);
        ASSERT_TRUE(execute("DROP INDEX log_name_date"));
    }
    // Points back to the fixture's own data root, since disk ends with this test.
    FileLocations::setDataRootForTesting(dataRoot());
}
