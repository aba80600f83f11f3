#include "StartupTestSupport.h"

#include "core/graph/ExerciseGraphData.h"

#include "platform/foundation/UserDefaults.h"

using namespace platform;

// The index the progress graph reads is made where every launch makes the indexes, so an
// installation of the landed program gets it at its next start, with no step and no new version.
class GraphIndexLaunchTest : public StartupTest
{
protected:
    void launchAgain()
    {
        UserDefaults::resetForTesting(); // what the program finds on disk
        relaunchObjects();
        launch();
    }
    QString graphIndexes() { return scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'log_name_date'"); }
    // An installation as the landed program leaves it: at the final version, without the index.
    void useTheLandedProgram()
    {
        launch();
        ASSERT_EQ(UserDefaults::standard().integerForKey("DBversion"), 28);
        exec("DROP INDEX log_name_date");
        for (int i = 0; i < 40; ++i)
            exec("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, "
                 "exercise_musclegroup, exercise_id, superset, workout_time, calories) VALUES ('Butterfly', 'Sample', "
                 "'1', ?, '12', '', ?, 'Chest', '100026', 'NO', '95', '12')",
                 {QString::number(40 + i % 7), QString("2026-03-%1 18:00:00 +0000").arg(28 - i % 27, 2, 10, QChar('0'))});
    }
    QList<float> graphWeights()
    {
        QList<float> weights;
        for (const auto& point : ExerciseGraphData().pointsForExercise("Butterfly").points)
            weights << point->yValue().value_or(-1);
        return weights;
    }
};

TEST_F(GraphIndexLaunchTest, AnInstallationOfTheLandedProgramGetsTheIndexAtItsNextLaunch)
{
    useTheLandedProgram();
    ASSERT_EQ(graphIndexes(), "0");
    const QStringList log = dump("LOG");
    const QList<float> weights = graphWeights();
    ASSERT_EQ(weights.size(), 40);

    launchAgain();
    EXPECT_EQ(graphIndexes(), "1");
    EXPECT_EQ(dump("LOG"), log);
    EXPECT_EQ(graphWeights(), weights);
    EXPECT_EQ(scalar("PRAGMA user_version"), "28") << "no new version";
    EXPECT_EQ(UserDefaults::standard().integerForKey("DBversion"), 28);
    EXPECT_TRUE(m_host->alerts.isEmpty());
}

// The disk is full (or the file read-only) just when the index would be made: the statement fails
// as any other index's does; the launch goes on, the log stays as it was, the graph reads it as
// before, and the next launch with room makes the index.
TEST_F(GraphIndexLaunchTest, AnIndexThatCannotBeMadeNowIsMadeAtALaterLaunch)
{
    useTheLandedProgram();
    const QStringList log = dump("LOG");
    const QList<float> weights = graphWeights();

    DBConnection::setStatementHookForTesting(
        [](const QString& sql) { return !sql.startsWith("CREATE INDEX IF NOT EXISTS 'log_name_date'"); });
    launchAgain();
    DBConnection::setStatementHookForTesting({});
    EXPECT_EQ(graphIndexes(), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN ('log_date', "
                     "'log_exercise_workout_date', 'log_exercise_id_name')"),
              "3")
        << "the other indexes are there";
    EXPECT_EQ(UserDefaults::standard().integerForKey("DBversion"), 28);
    EXPECT_TRUE(m_host->alerts.isEmpty());
    EXPECT_EQ(dump("LOG"), log);
    EXPECT_EQ(graphWeights(), weights);

    launchAgain();
    EXPECT_EQ(graphIndexes(), "1");
    EXPECT_EQ(dump("LOG"), log);
    EXPECT_EQ(graphWeights(), weights);
}
