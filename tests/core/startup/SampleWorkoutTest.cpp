/*
 * Checks the writer that puts a demonstration workout into the WORKOUT and EXERCISE tables of a
 * test database. The fixture creates the current schema without a launch, and the tests then
 * compare the stored rows as text, take the bundle's texts away, and make one insert fail. The
 * writer has to be repeatable: a second call adds no rows, and a call that fails midway leaves
 * both tables empty, so that the next call can write the whole sample.
 */
#include "StartupTestSupport.h"

#include "core/startup/SampleWorkoutWriter.h"

#include "platform/foundation/Bundle.h"

using namespace platform;

class SampleWorkoutTest : public StartupTest
{
protected:
    // The base set-up has to come first. After it the tables exist but hold no rows, so what the
    // tests read back comes from the writer alone.
    void SetUp() override
    {
        StartupTest::SetUp();
        createCurrentSchema();
    }
};

TEST_F(SampleWorkoutTest, WritesThirteenWorkoutRowsAndNineExercisesOnce)
{
    SampleWorkoutWriter writer(*m_connection);
    writer.demoWorkout();
    writer.demoWorkout(); // a step run again writes nothing more

    const QString w = "|3-Day Split|";
    const QString d = "|Three training days a week, one muscle group each.|";
    // One exercise row as dump() prints it, fields parted by bars. The bar that ends d and the
    // three in "|||NO" enclose three empty fields, and NO is the last column.
    auto entry = [&](int id, const char* name, const char* order, const char* group, const char* exerciseId) {
        return QString::number(id) + w + name + '|' + order + "|NO|" + group + "|4|15 reps.|" + exerciseId + d + "|||NO";
    };
    // A day heading is stored as a row of the same table: its title stands in the exercise name
    // column, is_separator is YES, and the group and exercise id columns hold the plain words
    // musclegroup and id.
    auto separator = [&](int id, const char* title, const char* order, const char* sets, const char* reps) {
        return QString::number(id) + w + title + '|' + order + "|YES|musclegroup|" + sets + '|' + reps + "|id" + d + "|||NO";
    };
    // Ids follow the order of writing, order_nr the order within the workout. Row 5 is written
    // after exercises 2 to 4 but has order 0 against their 1 to 3, so sorting by order_nr puts the
    // heading first. In row 1, chopped(1) drops the closing bar of d so that exactly four NULL
    // fields follow the description.
    EXPECT_EQ(dump("WORKOUT"),
              (QStringList {"1" + w + "NULL|0|NO|NULL|NULL|NULL|NULL" + d.chopped(1) + "|NULL|NULL|NULL|NULL",
                            entry(2, "Dumbbell Shoulder Press", "1", "Shoulders", "100048"),
                            entry(3, "Barbell Upright Rows", "2", "Shoulders", "100043"),
                            entry(4, "Side Lateral Raise", "3", "Shoulders", "100052"),
                            separator(5, "Monday - Shoulders", "0", "4", "0"),
                            entry(6, "Dumbbell Bench Press", "5", "Chest", "100030"),
                            entry(7, "Decline Dumbbell Bench Press", "6", "Chest", "100028"),
                            entry(8, "Butterfly", "7", "Chest", "100026"),
                            separator(9, "Wednesday - Chest", "4", "", ""),
                            entry(10, "Leg Extensions", "9", "Legs", "100060"),
                            entry(11, "Barbell Squat", "10", "Legs", "100059"),
                            entry(12, "Thigh Abductor", "11", "Legs", "100062"),
                            separator(13, "Friday - Legs", "8", "", "")}));
    // The last field of an exercise is the id that its WORKOUT row carries, which is what ties the
    // two tables together.
    EXPECT_EQ(dump("EXERCISE"),
              (QStringList {
                  "Dumbbell Shoulder Press|Shoulders|Deltoid|Trapezius|Dumbbell-Shoulder-Press|Dumbbell-Shoulder-Press|"
                  "video|How the dumbbell shoulder press is done.|skill|100048",
                  "Barbell Upright Rows|Shoulders|Deltoid|Trapezius|barbell-upright-rows|barbell-upright-rows|video|"
                  "How the barbell upright rows is done.|skill|100043",
                  "Side Lateral Raise|Shoulders|Deltoid|Trapezius|Side-Lateral-Raise|Side-Lateral-Raise|video|"
                  "How the side lateral raise is done.|skill|100052",
                  "Dumbbell Bench Press|Chest|Pectoralis Major|Triceps Brachii|Dumbbell-Bench-Press|Dumbbell-Bench-Press|"
                  "video|How the dumbbell bench press is done.|skill|100030",
                  "Decline Dumbbell Bench Press|Chest|Pectoralis Major|Triceps Brachii|Decline-Dumbbell-Bench-Press|"
                  "Decline-Dumbbell-Bench-Press|video|How the decline dumbbell bench press is done.|skill|100028",
                  "Butterfly|Chest|Pectoralis Major|Pectoralis Major|Butterfly|Butterfly|video|How the butterfly is done.|"
                  "skill|100026",
                  "Leg Extensions|Legs|Quadriceps Femoris|Gastrocnemius|Leg-Extensions|Leg-Extensions|video|"
                  "How the leg extensions is done.|skill|100060",
                  "Barbell Squat|Legs|Quadriceps Femoris|Gluteus Maximus|Barbell-Squat|Barbell-Squat|video|"
                  "How the barbell squat is done.|skill|100059",
                  "Thigh Abductor|Legs|Gluteus Maximus|Quadriceps Femoris|Thigh-Abductor|Thigh-Abductor|video|"
                  "How the thigh abductor is done.|skill|100062"}));
}

TEST_F(SampleWorkoutTest, WithoutItsTextsTheSampleCarriesItsKeys)
{
    // With no resource directories a text lookup finds nothing and yields its key, so the rows are
    // still written, with keys such as ButterflyD in place of the description.
    Bundle::main().setResourceDirectoriesForTesting({});
    SampleWorkoutWriter(*m_connection).demoWorkout();
    EXPECT_EQ(scalar("SELECT workout_name || '/' || workout_description FROM WORKOUT WHERE workout_id = 1"),
              "SampleWorkoutName/SampleWorkoutDescription");
    EXPECT_EQ(scalar("SELECT workout_exercise_name FROM WORKOUT WHERE workout_id = 2"), "Dumbbell-Shoulder-PressN");
    EXPECT_EQ(scalar("SELECT description FROM EXERCISE WHERE id = '100026'"), "ButterflyD");
}

TEST_F(SampleWorkoutTest, AFailedStatementLeavesNoHalfSampleAndTheRepeatWritesItOnce)
{
    int inserts = 0;
    // Returning false makes a statement fail. The counter moves on WORKOUT inserts alone, so three
    // rows go in and the fourth of thirteen is refused, in the middle of the sample.
    DBConnection::setStatementHookForTesting(
        [&](const QString& sql) { return !(sql.startsWith("INSERT OR REPLACE INTO WORKOUT") && ++inserts == 4); });
    EXPECT_FALSE(SampleWorkoutWriter(*m_connection).demoWorkout());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM WORKOUT"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE"), "0");
    EXPECT_FALSE(m_connection->isOpen());

    // The hook refers to the local counter, so it has to be gone before the test returns. The
    // retry starts with the connection closed, and the writer must cope with that.
    DBConnection::setStatementHookForTesting({});
    EXPECT_TRUE(SampleWorkoutWriter(*m_connection).demoWorkout());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM WORKOUT"), "13");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE"), "9");
}
