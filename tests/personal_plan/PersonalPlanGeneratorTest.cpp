/*
 * Takes the making of personal plans from the answers in the defaults to what they leave behind:
 * WORKOUT rows, a keychain record and counter, an event and a banner. Expected rows are not typed
 * in; the stored record is read back and run through PersonalPlanLayout with a recording writer,
 * so record and table have to agree. A fixed random sequence makes the drawn indexes repeatable.
 * Failure tests break the writing at a chosen statement through the database hooks, and rebuild
 * tests empty WORKOUT and work from the keychain records alone.
 */
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "core/db/DBConnection.h"
#include "core/db/PlanRowWriter.h"
#include "core/widgets/SharedStatusBarMessage.h"
#include "personal_plan/PersonalPlanAnswers.h"
#include "personal_plan/PersonalPlanGenerator.h"
#include "personal_plan/PersonalPlanKeychain.h"
#include "personal_plan/PersonalPlanLayout.h"
#include "personal_plan/PlanCandidateLists.h"
#include "personal_plan/PlanRandomSource.h"
#include "personal_plan/StoredPersonalPlan.h"
#include "plans/ExtrasInstaller.h"
#include "plans/ExtrasViewController.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/StatusBarMessage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tolvane::test;
using platform::StatusBarMessage;
using platform::UserDefaults;
using platform::defaultTableText;

namespace {

// The rows a plan's layout gives, as WORKOUT holds them.
struct RecordingWriter : PlanRowWriter
{
    QList<QStringList> rows;
    // The exercise writes are accepted and forgotten, because only WORKOUT rows are compared here;
    // returning false would stop the layout before it reaches them.
    bool updateExerciseById(const ExerciseRecord&) override { return true; }
    bool insertOrReplaceExercise(const ExerciseRecord&) override { return true; }
    // Puts the plan's own row into the same nine places as the day rows. The columns the table
    // leaves NULL are empty texts here, to match what kRowColumns reads.
    bool insertWorkoutHeader(const QString& name, const QString& description, const QString& order) override
    {
        rows << QStringList {name, "", order, "NO", "", "", "", "", description};
        return true;
    }
    // The order of these nine values must stay that of kRowColumns, since the two lists are
    // compared cell by cell.
    bool insertWorkoutRow(const QString& name, const QString& exercise, const QString& order, const QString& separator,
                          const QString& group, const QString& sets, const QString& reps, const QString& id,
                          const QString& description) override
    {
        rows << QStringList {name, exercise, order, separator, group, sets, reps, id, description};
        return true;
    }
};

// Lays the plan out from its stored form only, so an answer or index lost in storing shows up as a
// difference in the rows.
QList<QStringList> layoutRows(const StoredPersonalPlan& plan)
{
    RecordingWriter writer;
    EXPECT_TRUE(PersonalPlanLayout::write(writer, plan.layoutInput()));
    return writer.rows;
}

// IFNULL turns the missing values of a plan's own row into empty texts, the form RecordingWriter
// gives them.
const char* kRowColumns = "workout_name, IFNULL(workout_exercise_name, ''), order_nr, is_separator, "
                          "IFNULL(exercise_musclegroup, ''), IFNULL(target_set_nr, ''), IFNULL(target_reps_nr, ''), "
                          "IFNULL(exercise_id, ''), workout_description";

// Sorting by workout_id gives the order of insertion, so a comparison with layoutRows() checks the
// sequence as well as the contents.
QList<QStringList> storedRows(const QString& planName)
{
    return tableRows(QStringLiteral("SELECT %1 FROM WORKOUT WHERE workout_name = ? ORDER BY workout_id").arg(kRowColumns),
                     {planName});
}

} // namespace

class PersonalPlanGeneratorTest : public PlatformTest
{
protected:
    // Events, banners and the random sequence live in static state and would carry over from test
    // to test. The sequence of a single 0 makes every draw pick the first entry of its list.
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(createCurrentDatabase());
        platform::Analytics::clearForTesting();
        StatusBarMessage::resetForTesting();
        PlanRandomSource::setSequenceForTesting({0});
    }
    // The hooks may hold lambdas that refer to a finished test's locals, for instance after a
    // failed assertion, so they go before the base takes the environment down.
    void TearDown() override
    {
        PlanRandomSource::setSequenceForTesting({});
        DBConnection::setStatementHookForTesting({});
        DBConnection::setOpenHookForTesting({});
        PlatformTest::TearDown();
    }

    // Writes one integer per question under the key of the same position, which is where the
    // generator picks the answers up.
    static void answer(const PersonalPlanAnswers::Values& values)
    {
        UserDefaults& defaults = UserDefaults::standard();
        for (int q = 0; q < PersonalPlanAnswers::kQuestionCount; ++q)
            defaults.setInteger(PersonalPlanAnswers::keys().at(q), values[q]);
        defaults.synchronize();
    }
    // Counts the keys that are present whatever their value, so an answer of 0 counts as left.
    static int answersLeft()
    {
        int left = 0;
        for (const QString& key : PersonalPlanAnswers::keys())
            left += UserDefaults::standard().hasObjectForKey(key);
        return left;
    }
    // Enters through the installer and not through PersonalPlanGenerator, so that writing,
    // storing, counting and announcing are all covered.
    static bool newPlan() { return ExtrasInstaller::sharedManager().installExtra("personalworkout"); }
    // An absent counter is an empty optional, which the tests keep apart from a stored text such
    // as "0".
    static std::optional<QString> counter() { return PersonalPlanKeychain::text(PersonalPlanKeychain::kCounterKey); }
    static std::optional<QStringList> record(qint64 n) { return PersonalPlanKeychain::list(PersonalPlanKeychain::recordKey(n)); }
    // A missing record fails the test here. Texts that do not parse give a default plan instead,
    // which the comparisons in the tests then show.
    static StoredPersonalPlan storedPlan(qint64 n)
    {
        const std::optional<QStringList> texts = record(n);
        EXPECT_TRUE(texts.has_value()) << n;
        return StoredPersonalPlan::fromTexts(texts.value_or(QStringList())).value_or(StoredPersonalPlan());
    }
    // A plan's own row has order 0, but so has the first day's separator. Only the missing
    // exercise name tells them apart.
    static QStringList headerNames()
    {
        QStringList names;
        for (const QStringList& r : tableRows("SELECT workout_name FROM WORKOUT WHERE order_nr = '0' AND "
                                              "workout_exercise_name IS NULL ORDER BY workout_id"))
            names << r.value(0);
        return names;
    }
};

TEST_F(PersonalPlanGeneratorTest, ANewPlanIsWrittenCountedStoredAndAnnouncedAndTheNextGetsTheNextNumber)
{
    // The six numbers answer gender, age, level, goal, place and days a week, in that order.
    answer({0, 2, 0, 0, 1, 0});
    ASSERT_FALSE(counter().has_value());
    ASSERT_TRUE(newPlan());

    // The record: name, description, the answers and sixteen zeros, as the stored form holds it.
    EXPECT_EQ(counter(), "1");
    const std::optional<QStringList> texts = record(1);
    ASSERT_TRUE(texts.has_value());
    // 2 texts, 6 answers and 16 indexes make 24 entries. A record of another length is not read as
    // a plan.
    ASSERT_EQ(texts->size(), 24);
    EXPECT_EQ(texts->mid(2), QStringList({"0", "2", "0", "0", "1", "0"}) + QStringList(16, "0"));
    EXPECT_TRUE(texts->at(0).startsWith("Personal Plan ")) << texts->at(0).toStdString();
    EXPECT_TRUE(QFile::exists(platform::Keychain::itemPath("org.tolvane.Tolvane.PWcount")));
    // In the keychain the record is one text, its entries joined by this separator; stored plans
    // can be read back only while it stays the same.
    EXPECT_EQ(platform::Keychain::string("org.tolvane.Tolvane.Workout-1"), texts->join("-|-"));

    // The rows that the layout gives for that record, in that order.
    const StoredPersonalPlan plan = storedPlan(1);
    const QList<QStringList> expected = layoutRows(plan);
    EXPECT_EQ(storedRows(plan.name), expected);

    // A plan that succeeds uses its answers up, so the next one has to be answered anew.
    EXPECT_EQ(answersLeft(), 0);
    EXPECT_EQ(platform::Analytics::recordedEvents(), QStringList {"Personal Workout"});
    EXPECT_EQ(StatusBarMessage::shownMessages(), QStringList {"Your personal plan is in the Workouts list."});
    EXPECT_EQ(StatusBarMessage::lastStyleName(), SharedStatusBarMessage::kStyleName);

    // The name carries the time to the second and the rows are looked up by name. Without this
    // step both plans could share a name and their rows would mix.
    clock().advance(60'000);
    answer({1, 5, 2, 2, 0, 3});
    PlanRandomSource::setSequenceForTesting({5, 1000, 7});
    ASSERT_TRUE(newPlan());
    EXPECT_EQ(counter(), "2");
    const StoredPersonalPlan second = storedPlan(2);
    // The second draw belongs to this list. 1000 lies far beyond its 27 entries and is brought
    // into range by the remainder: 1000 - 37 * 27 = 1.
    EXPECT_EQ(second.indexes[PlanCandidateLists::AbsHome], 1000 % 27);
    EXPECT_EQ(storedRows(second.name), layoutRows(second));
    // The second plan is added after the first, which stays in the table untouched.
    EXPECT_EQ(headerNames(), QStringList({plan.name, second.name}));

    // A counter lost or damaged never hands out the number of a stored plan.
    for (const char* damaged : {"", "two", "-5"}) {
        ASSERT_TRUE(PersonalPlanKeychain::setText(PersonalPlanKeychain::kCounterKey, damaged));
        // Records 1 and 2 exist, so the next free number is 3 whatever the counter says. Asking
        // the generator alone stores nothing, which is why each round gets 3 again.
        EXPECT_EQ(PersonalPlanGenerator::newPlan().number, 3) << damaged;
    }
    ASSERT_TRUE(platform::Keychain::remove(PersonalPlanKeychain::itemName(PersonalPlanKeychain::kCounterKey)));
    EXPECT_EQ(PersonalPlanGenerator::newPlan().number, 3);
}

TEST_F(PersonalPlanGeneratorTest, TheNameShowsTheLocalDayAndTimeAndTheDescriptionTheAnswersAndNotes)
{
    platform::CurrentLocale::setTimeZoneForTesting(QTimeZone("Europe/Berlin"));
    platform::CurrentLocale::setLocaleForTesting(QLocale(QLocale::German, QLocale::Germany));
    // 22:30 UTC on a winter day is 23:30 in Berlin, an hour ahead. The name below has to show the
    // local time, with the date in the German short form.
    clock().setNow(QDateTime(QDate(2026, 12, 31), QTime(22, 30), QTimeZone::utc()));
    answer({1, 5, 2, 2, 0, 3});
    ASSERT_TRUE(newPlan());
    const StoredPersonalPlan plan = storedPlan(1);
    EXPECT_EQ(plan.name, "Personal Plan 31.12.26 23:30:00");
    // One line of answers, an empty line, the heading and four notes: seven lines, each compared
    // by itself.
    EXPECT_EQ(plan.description.split('\n'),
              QStringList({"Your answers: Female, >40 years, Expert, Gain strength, At a gym, 5 days a week.", "", "Notes:",
                           defaultTableText("PWNote1"), defaultTableText("PWNote2"), defaultTableText("PWNote3"),
                           defaultTableText("PWNote4")}));
    // DISTINCT with a single result shows that the plan's own row and all its day rows carry the
    // same description.
    EXPECT_EQ(tableRows("SELECT DISTINCT workout_description FROM WORKOUT WHERE workout_name = ?", {plan.name}),
              (QList<QStringList> {{plan.description}}));

    // Answers from the defaults outside their options read as empty texts.
    EXPECT_TRUE(PersonalPlanGenerator::description({7, -1, 3, 9, 1, 4}).startsWith("Your answers: ,  years, , , At home, ."));
    // Here gender 7 and frequency 4 are outside their options and give empty values, while age 4
    // is still an option, though the same 4 is not one for the frequency.
    const QVariantMap parameters = PersonalPlanGenerator::analyticsParameters({7, 4, 0, 1, 1, 4});
    EXPECT_EQ(parameters.value("Gender").toString(), "");
    EXPECT_EQ(parameters.value("Age").toString(), "35-40");
    EXPECT_EQ(parameters.value("Goal").toString(), "GainbMuscle");
    EXPECT_EQ(parameters.value("Frequency").toString(), "");
}

// A plan that is not written whole is not made: no banner, no event, the answers stay for another
// try, and neither the counter nor any record moves.
TEST_F(PersonalPlanGeneratorTest, APlanNotWrittenWholeIsNotMadeAndNothingIsWrittenAfterTheFailure)
{
    // One good plan comes first, so that the failures below have a counter, a record and catalogue
    // rows that they could wrongly change.
    answer({0, 0, 1, 1, 0, 1});
    ASSERT_TRUE(newPlan());
    const QStringList firstRecord = record(1).value();
    // Both counts are taken after the good plan; every case below is measured against them.
    const int rowsBefore = tableRows("SELECT COUNT(*) FROM WORKOUT").value(0).value(0).toInt();
    const int exercisesBefore = tableRows("SELECT COUNT(*) FROM EXERCISE").value(0).value(0).toInt();

    struct Case
    {
        const char* what;
        int failingStatement; // 0: the database does not open
        int rowsWritten;      // WORKOUT rows that stay
    };
    // 44 renames by id (EXERCISE, WORKOUT, LOG), 44 inserts, the plan's row, the days' rows.
    const Case cases[] = {{"the database does not open", 0, 0},
                          {"the first update", 1, 0},
                          {"an insert into the catalogue", 150, 0},
                          {"the plan's own row", 177, 0},
                          {"the fourth day row", 181, 4}};
    // 44 * 3 = 132 updates and 44 inserts make 176 statements. So 150 falls among the inserts, 177
    // is the plan's row, and 181 is the fourth day row, with the plan's row and three days before
    // it: 4 rows stay.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Analytics::clearForTesting();
        StatusBarMessage::resetForTesting();
        // The good plan used the answers up, so they are set again; a failed attempt must then
        // leave all six.
        answer({0, 0, 1, 1, 0, 1});
        int statement = 0;
        QStringList after;
        if (c.failingStatement == 0) {
            DBConnection::setOpenHookForTesting([] { return false; });
        } else {
            // Only writing statements are counted. Reads pass without a number, so the positions
            // in the table of cases do not shift when a query is added.
            DBConnection::setStatementHookForTesting([&](const QString& sql) {
                if (!sql.startsWith("UPDATE") && !sql.startsWith("INSERT"))
                    return true;
                if (++statement > c.failingStatement)
                    after << sql;
                // Refuses exactly one statement and would let later ones through. A writer that
                // went on after the failure would therefore be seen in the list of statements that
                // followed.
                return statement != c.failingStatement;
            });
        }
        EXPECT_FALSE(newPlan());
        // Both hooks go before the checks, whose own queries would otherwise be refused or
        // counted.
        DBConnection::setStatementHookForTesting({});
        DBConnection::setOpenHookForTesting({});

        EXPECT_EQ(after, QStringList()) << "nothing runs after the failure";
        EXPECT_EQ(tableRows("SELECT COUNT(*) FROM WORKOUT").value(0).value(0).toInt(), rowsBefore + c.rowsWritten)
            << "what went before stays";
        // In the third case 17 inserts run before the 18th is refused. They replace rows that the
        // good plan already put there, so the number of exercises does not move.
        EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE").value(0).value(0).toInt(), exercisesBefore);
        EXPECT_EQ(counter(), "1");
        EXPECT_EQ(record(1), firstRecord);
        EXPECT_FALSE(record(2).has_value());
        EXPECT_EQ(answersLeft(), 6);
        EXPECT_EQ(StatusBarMessage::shownMessages(), QStringList());
        EXPECT_EQ(platform::Analytics::recordedEvents(), QStringList());
        // What was written of a broken plan goes again, so that the counts above hold for the next case.
        ASSERT_TRUE(execute("DELETE FROM WORKOUT WHERE workout_id > (SELECT MAX(workout_id) FROM WORKOUT) - ?", {c.rowsWritten}));
    }
    EXPECT_TRUE(newPlan()) << "the kept answers make the plan once the database takes it";
    // Five failed attempts lie between the two plans, and none of them used up a number.
    EXPECT_EQ(counter(), "2");
}

TEST_F(PersonalPlanGeneratorTest, TheRebuildWritesEveryStoredPlanAgainNewestFirstAndChangesNothingElse)
{
    ExtrasInstaller& installer = ExtrasInstaller::sharedManager();
    // The first round leaves the counter absent and the second stores "0"; in both there is
    // nothing to rebuild and the table stays empty.
    for (const char* stored : {"", "0"}) {
        if (*stored) {
            ASSERT_TRUE(PersonalPlanKeychain::setText(PersonalPlanKeychain::kCounterKey, stored));
        }
        installer.personalWorkoutRESTORE();
        EXPECT_EQ(tableRows("SELECT COUNT(*) FROM WORKOUT"), (QList<QStringList> {{"0"}})) << stored;
    }

    // Three plans that differ in every answer or nearly so, so that rows rebuilt under the wrong
    // plan cannot match by chance.
    const PersonalPlanAnswers::Values answers[] = {{0, 0, 2, 2, 0, 2}, {1, 3, 0, 0, 1, 0}, {0, 1, 1, 1, 0, 3}};
    QList<QList<QStringList>> generated;
    for (int i = 0; i < 3; ++i) {
        // More than a minute apart, which gives each plan a name of its own for storedRows() to
        // look up.
        clock().advance(61'000);
        answer(answers[i]);
        PlanRandomSource::setSequenceForTesting({quint32(i * 7 + 3), 11u, 100u});
        ASSERT_TRUE(newPlan());
        // The rows as first written are kept, because the table is emptied below and the rebuilt
        // rows are compared with these.
        generated << storedRows(storedPlan(i + 1).name);
    }
    QList<QStringList> records;
    for (int n = 1; n <= 3; ++n)
        records << record(n).value();
    ASSERT_TRUE(execute("DELETE FROM WORKOUT"));
    platform::Analytics::clearForTesting();
    StatusBarMessage::resetForTesting();
    platform::ConsoleLog::clearForTesting();
    // Answers of a plan not yet made are waiting. The rebuild must take its rows from the records
    // and not from these, and they are gone afterwards.
    answer({1, 1, 1, 1, 1, 1});

    installer.personalWorkoutRESTORE();
    // The headers come in order of insertion, so 3, 2, 1 means that the newest plan was written
    // first.
    EXPECT_EQ(headerNames(), QStringList({storedPlan(3).name, storedPlan(2).name, storedPlan(1).name}));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(storedRows(storedPlan(n).name), generated.at(n - 1)) << n << ": the same rows, targets included";
    const QStringList lines = platform::ConsoleLog::recentLines();
    EXPECT_TRUE(lines.contains("restoring PW count = 3"));
    // Both lines must exist in this order; a missing line for plan 3 is caught by the header check
    // above.
    EXPECT_GT(lines.indexOf("restoring PW Nr.: 1"), lines.indexOf("restoring PW Nr.: 3"));
    EXPECT_EQ(counter(), "3");
    // The records are read again after the rebuild, to show that it only reads them and adds no
    // fourth.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(record(n), records.at(n - 1));
    EXPECT_FALSE(record(4).has_value());
    EXPECT_EQ(platform::Analytics::recordedEvents(), QStringList());
    EXPECT_EQ(StatusBarMessage::shownMessages(), QStringList());
    EXPECT_EQ(answersLeft(), 0);
}

TEST_F(PersonalPlanGeneratorTest, ARebuildAfterAChangeOfLanguageReadsItsExercisesInTheNewOneUnderTheOldName)
{
    answer({0, 0, 1, 1, 0, 0});
    ASSERT_TRUE(newPlan());
    const StoredPersonalPlan plan = storedPlan(1);
    // All indexes are 0 and the fifth answer, 0, means a gym, so the first chest exercise of the
    // gym list is sure to be among the picks.
    const ExerciseRecord pick = PlanCandidateLists::form()[PlanCandidateLists::ChestGym][0];
    const QString key = pick.icon + "N"; // the picture name is the text key
    ASSERT_NE(tableRows("SELECT COUNT(*) FROM WORKOUT WHERE exercise_id = ?", {pick.id}).value(0).value(0), "0");

    // The directory is removed when this object goes, so it has to live until the last text has
    // been read from it.
    QTemporaryDir german;
    ASSERT_TRUE(QDir(german.path()).mkpath("de.lproj"));
    QFile strings(german.filePath("de.lproj/Localizable.strings"));
    ASSERT_TRUE(strings.open(QIODevice::WriteOnly));
    // Only this one name gets a German text, enough to see which language the rebuild reads.
    strings.write(QStringLiteral("\"%1\" = \"Bankdrücken\";\n").arg(key).toUtf8());
    strings.close();
    // The German directory is added behind the existing ones, so all other resources are still
    // found.
    platform::Bundle::main().setResourceDirectoriesForTesting(platform::Bundle::main().resourceDirectories() << german.path());
    UserDefaults::standard().setObject("AppleLanguages", QStringList {"de"});
    // Checked before the rebuild: without the switch of language the comparisons below would fail
    // for a reason unrelated to the plan.
    ASSERT_EQ(platform::Bundle::main().interfaceLanguage(), "de");
    ASSERT_TRUE(execute("DELETE FROM WORKOUT"));

    // Goes in through the view controller this time; the other rebuild tests call the installer.
    ExtrasViewController::personalWorkoutRESTORE();
    EXPECT_EQ(headerNames(), QStringList {plan.name});
    // The exercise name follows the new language, while plan name and description are stored texts
    // and stay as they were.
    EXPECT_EQ(tableRows("SELECT DISTINCT workout_exercise_name, workout_description FROM WORKOUT WHERE exercise_id = ?",
                        {pick.id}),
              (QList<QStringList> {{"Bankdrücken", plan.description}}));
    // The catalogue row with the same id is renamed along with the plan's row.
    EXPECT_EQ(tableRows("SELECT name FROM EXERCISE WHERE id = ?", {pick.id}), (QList<QStringList> {{"Bankdrücken"}}));
}

TEST_F(PersonalPlanGeneratorTest, ADamagedRecordIsSkippedAndTheOtherPlansAreRebuilt)
{
    answer({0, 0, 1, 1, 0, 0});
    ASSERT_TRUE(newPlan());
    const StoredPersonalPlan good = storedPlan(1);
    // Each damaged record starts from the good one and gets its own name, so a record rebuilt by
    // mistake would show up by name in the headers.
    QStringList texts = good.texts();
    texts[0] = "Short";
    // One entry short of the 24.
    ASSERT_TRUE(PersonalPlanKeychain::setList(PersonalPlanKeychain::recordKey(3), texts.mid(0, 23)));
    texts[0] = "Not a number";
    // Entries 8 to 23 are the indexes, so entry 10 is the third of them, the one for the BackGym
    // list.
    texts[10] = "x2";
    ASSERT_TRUE(PersonalPlanKeychain::setList(PersonalPlanKeychain::recordKey(4), texts));
    texts[0] = "Outside";
    // The size is one past the last valid index, the smallest value that is out of range.
    texts[10] = QString::number(PlanCandidateLists::size(PlanCandidateLists::BackGym));
    ASSERT_TRUE(PersonalPlanKeychain::setList(PersonalPlanKeychain::recordKey(5), texts));
    texts[0] = "Too long";
    // The index is made valid again, so that the 25th entry is the only thing wrong with this
    // record.
    texts[10] = "0";
    ASSERT_TRUE(PersonalPlanKeychain::setList(PersonalPlanKeychain::recordKey(6), texts << "0"));
    ASSERT_TRUE(PersonalPlanKeychain::setText(PersonalPlanKeychain::kCounterKey, "6")); // 2 has no record
    ASSERT_TRUE(execute("DELETE FROM WORKOUT"));
    platform::ConsoleLog::clearForTesting();

    ExtrasInstaller::sharedManager().personalWorkoutRESTORE();
    EXPECT_EQ(headerNames(), QStringList {good.name});
    EXPECT_EQ(storedRows(good.name), layoutRows(good));
    int skipped = 0;
    for (const QString& line : platform::ConsoleLog::recentLines())
        skipped += line.contains("is not rebuilt");
    // Numbers 2 to 6 are skipped, one for having no record and four for being damaged, and the
    // rebuild goes on to number 1 after them.
    EXPECT_EQ(skipped, 5);
}

TEST_F(PersonalPlanGeneratorTest, ARecordIsReadBackWholeLineBreaksAndOtherScriptsIncluded)
{
    StoredPersonalPlan plan;
    plan.name = "Persönlicher Plan 31.12.26 23:30:00";
    // Line breaks of both kinds, quotes, a backslash and several scripts: characters that a text
    // format may need to escape.
    plan.description = "Ваши ответы: 男性, 16-20\n\nNotes:\n• Wärm dich auf.\r\nZeile \"zwei\" \\ drei";
    plan.answers = {1, 5, 2, 2, 1, 3};
    // The last entry of each list is the highest index that the reading accepts.
    for (int p = 0; p < 16; ++p)
        plan.indexes[p] = PlanCandidateLists::size(p) - 1;
    ASSERT_TRUE(PersonalPlanKeychain::setList(PersonalPlanKeychain::recordKey(12), plan.texts()));
    const std::optional<QStringList> back = PersonalPlanKeychain::list(PersonalPlanKeychain::recordKey(12));
    ASSERT_TRUE(back.has_value());
    // Compared as texts first and as a plan after, which tells a fault of the keychain from one of
    // the parsing.
    EXPECT_EQ(*back, plan.texts());
    const std::optional<StoredPersonalPlan> read = StoredPersonalPlan::fromTexts(*back);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->name, plan.name);
    EXPECT_EQ(read->description, plan.description);
    EXPECT_EQ(read->answers, plan.answers);
    EXPECT_EQ(read->indexes, plan.indexes);

    // A text holding the separator would come back as other entries: it is not stored at all.
    plan.name = "A -|- B";
    EXPECT_FALSE(PersonalPlanKeychain::setList(PersonalPlanKeychain::recordKey(12), plan.texts()));
    // The refused write leaves the earlier record under that number as it was.
    EXPECT_EQ(PersonalPlanKeychain::list(PersonalPlanKeychain::recordKey(12)), back);
}
