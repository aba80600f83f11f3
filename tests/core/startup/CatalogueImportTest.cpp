/*
 * Runs the importer WBCSVParser on a database with the current schema and reads the EXERCISE,
 * WORKOUT and LOG tables back with plain SQL. The tests choose the resources and the language
 * first, then call the parser, then compare rows and console lines. The id ties a catalogue line
 * to its row and to the workouts and log entries that name the exercise, so most tests change
 * names or rows and check what still follows the id.
 */
#include "StartupTestSupport.h"

#include "core/db/DatabaseLock.h"
#include "core/startup/CatalogueCSV.h"
#include "core/startup/WBCSVParser.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

using namespace platform;

namespace {

// Used for reading and for inserting alike. The ten columns stand in the order of a table line's
// fields, so an expected row reads like its line, with the id last.
const QString kExerciseColumns =
    QStringLiteral("name, musclegroup, primary_muscle, secondary_muscle, icon, image, video, description, skill_level, id");

} // namespace

class CatalogueImportTest : public StartupTest
{
protected:
    // Only the schema is made here. EXERCISE stays empty until a test imports or inserts
    // something, and several counts below rely on that.
    void SetUp() override
    {
        StartupTest::SetUp();
        createCurrentSchema();
    }
    QStringList exercises() { return selectRows("SELECT " + kExerciseColumns + " FROM EXERCISE ORDER BY id, name"); }
    // Gives each row as one string, its columns joined by "|". It uses a connection of its own, so
    // it sees what the parser has written to the database and not the parser's own state.
    QStringList selectRows(const QString& sql)
    {
        QStringList out;
        DBConnection c;
        DBScope scope(c);
        c.query(sql, {}, [&](const DBRow& row) { out << row.texts().join('|'); });
        return out;
    }
    void importAll()
    {
        WBCSVParser parser;
        parser.insertBasicExercises();
        parser.insertProExercises();
        parser.insertProExercisesNew();
    }
    // The order matters: the language is picked when the resources are set, so the default has to
    // be written before.
    static void useLanguage(const QString& code)
    {
        UserDefaults::standard().setObject("AppleLanguages", QStringList {code});
        useResources(); // the interface language is chosen again
    }
};

TEST_F(CatalogueImportTest, FieldRulesOfACatalogueTable)
{
    useResources("parser");
    WBCSVParser().insertBasicExercises();
    // Quotes and spaces are kept, a ";" always splits, only the id loses its line breaks, a missing
    // key is stored as the key, a short line and the empty line are skipped and fields past the tenth dropped.
    EXPECT_EQ(exercises(), (QStringList {
                               " Spaced-Row-N |Back| Latissimus Dorsi |Biceps Brachii|s-icon|s-image|video|Row it.|skill| 200002 ",
                               "Farmer's \"Curl\"|Arms|\"Biceps\" Brachii|Brachioradialis|q-icon|q-image|video|Curl; then lower.|skill|200001",
                               "Missing-Key-N|Legs|Quadriceps Femoris|Gluteus Maximus|m-icon|m-image|video|Missing-Key-D|skill|200005",
                               "Last One|Cardio|Quadriceps Femoris|Gluteus Maximus|l-icon|l-image|video|The last line.|skill|200006",
                               "Split|Press-N|Chest|Pectoralis Major|Triceps Brachii|p-icon|p-image|video|Press-D|skill",
                           }));
    EXPECT_TRUE(ConsoleLog::recentLines().contains("Skipped line 5: 3 of 10 fields"));
    EXPECT_TRUE(ConsoleLog::recentLines().contains("inserted basic exercises"));
    // Zero means that each lock taken during the import was given back, also for the skipped
    // lines.
    EXPECT_EQ(DatabaseLock::instance().depth(), 0);
}

TEST_F(CatalogueImportTest, AnUnreadableTableWritesNothingAndTheNextTableIsStillHandled)
{
    struct Case
    {
        const char* name;
        // Being optional keeps a missing file apart from an empty one: the first is reported as an
        // error, the second is a readable table without lines.
        std::optional<QByteArray> basicTable; // nothing: the file is missing
        bool readable;
    };
    const QByteArray header = "name;musclegroup;primary_muscle;secondary_muscle;icon;image;video;description;skill;id\n";
    const QByteArray line = "A-N;Arms;B;C;i;i;video;A-D;skill;300001\n";
    // The truncated case has a complete line, 300001, before the broken end, and that line must
    // not be written either: one bad sequence refuses the whole table, not just its own line.
    const Case cases[] = {
        {"invalid byte", header + "A-N;Arms;\xff;C;i;i;video;A-D;skill;1\n", false},
        {"truncated sequence at the end", header + line + "\xc3", false},
        {"overlong encoding", header + "\xc0\xaf;Arms;B;C;i;i;video;A-D;skill;1\n", false},
        {"encoded surrogate", header + "\xed\xa0\x80;Arms;B;C;i;i;video;A-D;skill;1\n", false},
        {"missing file", std::nullopt, false},
        {"header only", header, true},
        {"empty file", QByteArray(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows and console lines of the round before are removed, so they cannot satisfy the
        // checks of this one.
        exec("DELETE FROM EXERCISE");
        ConsoleLog::clearForTesting();
        QTemporaryDir resources;
        if (c.basicTable) {
            QFile basic(QDir(resources.path()).filePath("Exercises70.csv"));
            ASSERT_TRUE(basic.open(QIODevice::WriteOnly));
            basic.write(*c.basicTable);
        }
        QFile pro(QDir(resources.path()).filePath("ExercisesPro.csv"));
        ASSERT_TRUE(pro.open(QIODevice::WriteOnly));
        pro.write(header + "Pro-N;Legs;B;C;i;i;video;Pro-D;skill;300002\n");
        // Closed by hand, because this file object lives until the end of the round and its text
        // must be on disk before the parser reads it. The basic table's object ends with its
        // block, which closes it.
        pro.close();
        Bundle::main().setResourceDirectoriesForTesting({resources.path()});

        WBCSVParser parser;
        parser.insertBasicExercises();
        parser.insertProExercises();
        // The row comes from the second table. It must be there in every case, as a failure in the
        // first table does not stop the next call on the same parser.
        EXPECT_EQ(selectRows("SELECT id FROM EXERCISE"), QStringList {"300002"});
        const bool reported = !ConsoleLog::recentLines().filter("Error reading file: Exercises70.csv").isEmpty();
        EXPECT_EQ(reported, !c.readable);
        EXPECT_EQ(DatabaseLock::instance().depth(), 0);
        EXPECT_FALSE(parser.connection().isOpen());
    }
}

TEST_F(CatalogueImportTest, ReLocalizationRenamesByIdEverywhereAndLeavesTheRestAlone)
{
    importAll();
    // The user edited a catalogue exercise's group and picture, owns an exercise of their own, and
    // has both in a workout and in the log; one old row carries no exercise id.
    exec("UPDATE EXERCISE SET musclegroup = 'Arms', icon = 'my-icon', description = 'edited' WHERE id = '100048'");
    // The user's own exercise has the text "id" as its id, which matches no catalogue line, so the
    // update must pass it by.
    exec("INSERT INTO EXERCISE (" + kExerciseColumns + ") VALUES ('My Press', 'Shoulders', 'Deltoid', 'Deltoid', "
         "'icon', 'image', 'video', 'mine', 'skill', 'id')");
    exec("INSERT INTO WORKOUT (workout_name, workout_exercise_name, exercise_id) VALUES "
         "('Mine', 'Dumbbell Shoulder Press', '100048'), ('Mine', 'My Press', 'id'), ('Mine', 'Old Name', NULL)");
    exec("INSERT INTO LOG (exercise_name, workout_name, exercise_id) VALUES "
         "('Dumbbell Shoulder Press', 'Mine', '100048'), ('My Press', 'Mine', 'id')");

    useLanguage("tr");
    WBCSVParser().updateExercises();

    // Name and description are replaced, even the description the user had edited, while the group
    // "Arms" and the icon "my-icon" stay as the user left them.
    EXPECT_EQ(selectRows("SELECT " + kExerciseColumns + " FROM EXERCISE WHERE id IN ('100048', 'id') ORDER BY id"),
              (QStringList {"Dambıl Omuz Presi|Arms|Deltoid|Trapezius|my-icon|Dumbbell-Shoulder-Press|video|"
                            "Dambıl Omuz Presi nasıl yapılır.|skill|100048",
                            "My Press|Shoulders|Deltoid|Deltoid|icon|image|video|mine|skill|id"}));
    // "Old Name" stays because its row has no id, and the update finds rows by id and not by name.
    EXPECT_EQ(selectRows("SELECT workout_exercise_name FROM WORKOUT WHERE workout_name = 'Mine' ORDER BY workout_id"),
              (QStringList {"Dambıl Omuz Presi", "My Press", "Old Name"}));
    EXPECT_EQ(selectRows("SELECT exercise_name FROM LOG ORDER BY log_id"), (QStringList {"Dambıl Omuz Presi", "My Press"}));
    // Exercises without a Turkish text read English; nothing was added or lost.
    EXPECT_EQ(scalar("SELECT name FROM EXERCISE WHERE id = '10001'"), "Exercise 1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE"), "409");
    EXPECT_TRUE(ConsoleLog::recentLines().contains("Updating exercises ..."));
}

TEST_F(CatalogueImportTest, AReImportAfterALanguageChangeAddsRowsBesideTheOldOnes)
{
    WBCSVParser().insertBasicExercises();
    useLanguage("tr");
    WBCSVParser().insertBasicExercises();
    EXPECT_EQ(selectRows("SELECT name FROM EXERCISE WHERE id = '100048' ORDER BY name"),
              (QStringList {"Dambıl Omuz Presi", "Dumbbell Shoulder Press"}));
    // A row whose name is the same in both languages is replaced, not doubled. Only a changed name
    // makes a second row with the same id: 70 + 9 = 79.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE"), "79"); // 70 and the nine with Turkish names
}

TEST_F(CatalogueImportTest, PreparingExercisesForAPlanLeavesOneCurrentRowPerId)
{
    // This row has a catalogue id but an outdated name and muscles, so it must be updated in
    // place. The other id asked for below has no row yet and must be inserted.
    exec("INSERT INTO EXERCISE (" + kExerciseColumns + ") VALUES ('Old Press', 'Shoulders', 'x', 'y', 'i', 'i', "
         "'video', 'old', 'skill', '100048')");
    exec("INSERT INTO WORKOUT (workout_name, workout_exercise_name, exercise_id) VALUES ('Plan', 'Old Press', '100048')");
    WBCSVParser().prepareExercisesForWorkoutWithIDS({"100048", "1000300"});
    // Ids are text and sort character by character, so 1000300 comes before 100048: the first four
    // are equal, then 3 is less than 4.
    EXPECT_EQ(selectRows("SELECT name, primary_muscle, id FROM EXERCISE ORDER BY id"),
              (QStringList {"Exercise 300|Deltoid|1000300", "Dumbbell Shoulder Press|Deltoid|100048"}));
    EXPECT_EQ(scalar("SELECT workout_exercise_name FROM WORKOUT"), "Dumbbell Shoulder Press");
    const QStringList log = ConsoleLog::recentLines();
    EXPECT_TRUE(log.contains("prepare exercises"));
    EXPECT_TRUE(log.contains("UPDATE Exercise Name: Dumbbell Shoulder Press and id 100048"));
    EXPECT_TRUE(log.contains("INSERT Exercise Name: Exercise 300 and id 1000300"));
}

TEST_F(CatalogueImportTest, TheWorkoutEntryWriterWritesOneRowPerTableThatHoldsTheId)
{
    WBCSVParser parser;
    parser.insertWorkoutwithExerciseIDOrderNumberTargetSetsTargetRepsWorkoutNameWorkoutDescription(
        "100026", "3", "4", "15", "Chest Day", "All chest");
    parser.insertWorkoutwithExerciseIDOrderNumberTargetSetsTargetRepsWorkoutNameWorkoutDescription(
        "999999", "4", "4", "15", "Chest Day", "All chest");
    // Name and group are looked up by the id in the tables, and the number of repetitions is
    // stored as text, "15" as "15 reps.". The second call adds nothing, as 999999 is in none of
    // them.
    EXPECT_EQ(dump("WORKOUT"), QStringList {"1|Chest Day|Butterfly|3|NO|Chest|4|15 reps.|100026|All chest||||NO"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE"), "0"); // it never looks at the catalogue
}

TEST_F(CatalogueImportTest, AFailedStatementEndsItsLineAndTheLinesAfterItAreHandled)
{
    // The hook refuses a statement by returning false, here the thirtieth insert. The counter goes
    // up only for inserts into EXERCISE, since the right side of the && is not evaluated for other
    // statements.
    int inserts = 0;
    DBConnection::setStatementHookForTesting([&](const QString& sql) {
        return !(sql.startsWith("INSERT OR REPLACE INTO EXERCISE") && ++inserts == 30);
    });
    WBCSVParser().insertBasicExercises();
    // Taken out again at once: the hook would otherwise meet the statements below and, after the
    // test, refer to a counter that no longer exists.
    DBConnection::setStatementHookForTesting({});
    // One of the 70 lines is lost. The missing id 100030 shows that it was the thirtieth, and
    // 100070 that the import ran on to the last line.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE"), "69");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE WHERE id = '100030'"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE WHERE id = '100070'"), "1");

    // A new name that another exercise holds already: that exercise keeps its name, its references
    // stay, and the next lines are localized.
    exec("UPDATE EXERCISE SET name = 'Renamed' WHERE id = '10005'");
    // Occupies the name that the update wants to give to 10005, so that one statement fails.
    exec("INSERT INTO EXERCISE (" + kExerciseColumns + ") VALUES ('Exercise 5', 'Arms', 'x', 'y', 'i', 'image', "
         "'video', 'mine', 'skill', 'id')");
    exec("INSERT INTO WORKOUT (workout_name, workout_exercise_name, exercise_id) VALUES "
         "('W', 'Renamed', '10005'), ('W', 'Stale', '10006')");
    WBCSVParser().updateExercises();
    EXPECT_EQ(scalar("SELECT name FROM EXERCISE WHERE id = '10005'"), "Renamed");
    EXPECT_EQ(scalar("SELECT description FROM EXERCISE WHERE id = 'id'"), "mine");
    // The workout entry for 10005 keeps "Renamed", in step with its exercise, while the one for
    // 10006 gets its current name although the line before it failed.
    EXPECT_EQ(selectRows("SELECT workout_exercise_name FROM WORKOUT ORDER BY workout_id"),
              (QStringList {"Renamed", "Exercise 6"}));
    EXPECT_TRUE(ConsoleLog::recentLines().contains("Error updating table EXERCISE with exercise Exercise 5"));
}

TEST(CatalogueCSVTest, OnlyLineBreaksAreTrimmedFromTheId)
{
    // The paragraph separator and the next-line character count as line breaks too, at either end
    // and in any mixture.
    EXPECT_EQ(CatalogueCSV::trimmedId(QString::fromUtf8("\r\n\u2029100048\u0085\r")), "100048");
    // A space or a tab stays part of the id, which is why the field rules above expect " 200002 "
    // with its spaces.
    EXPECT_EQ(CatalogueCSV::trimmedId(" 100048\t"), " 100048\t");
    EXPECT_EQ(CatalogueCSV::trimmedId("\r\n"), "");
}
