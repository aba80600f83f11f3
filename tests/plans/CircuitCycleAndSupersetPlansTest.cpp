/*
 * Installs three plans into a test database and compares the stored rows with an expectation
 * worked out separately from text fixtures. expectedPlan turns a fixture into exercise records,
 * workout rows and a list of SQL verbs, which the first test sets against the tables and against
 * the statements caught by a hook on the database connection. The other tests check literal
 * English texts, what the program's own list and row readers return, and what happens to catalogue
 * rows that were there before. A change to a plan therefore has to be made in its fixture, in the
 * hand-written sizes and in the literals that mention it.
 */
#include "PlanTableFixture.h"

#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "core/db/DBConnection.h"
#include "plans/ExtrasInstaller.h"
#include "workouts/WorkoutListData.h"
#include "workouts/WorkoutRowsData.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace tolvane::test;

// The fat-loss circuit, the four HST workouts and the superset week, installed through the dispatch
// and compared with their tables (tests/plans/fixtures), whose rows the test turns into database
// rows by the plans' rules on its own.
namespace {

QString text(const QString& key) { return platform::Bundle::main().localizedString(key, QString(), QString()); }
// Falls back to the key when the "UI" table has no entry, so a word or number without a
// translation comes out as itself.
QString ui(const QString& key) { return platform::Bundle::main().localizedString(key, key, QStringLiteral("UI")); }

// Each "%@" in turn takes the next argument.
QString filled(QString format, const QStringList& arguments)
{
    // The search resumes behind each inserted argument, so a "%@" inside an argument is not filled
    // in turn: "HST - %@" with "Preparation" inserts at 6 and goes on from 17. Arguments without a
    // placeholder are dropped, and placeholders without an argument stay.
    qsizetype from = 0;
    for (const QString& argument : arguments) {
        const qsizetype at = format.indexOf(QLatin1String("%@"), from);
        if (at < 0)
            break;
        format.replace(at, 2, argument);
        from = at + argument.size();
    }
    return format;
}

// `"12 %@" + Reps`, `"45 %@" + Min` or `""`; a bare format takes "Reps".
QString targetReps(const QString& format, const QString& cell)
{
    // No format means no target at all, as for the exercises of the HST preparation.
    if (format.isEmpty())
        return {};
    // The unit is looked for in the raw cell, because "+ Min" stands outside the quotes and is
    // missing from the extracted format. `"45 %@" + Min` becomes "45 Min." with the English
    // tables.
    return filled(format, {cell.contains(QLatin1String("+ Min")) ? ui(QStringLiteral("Min")) : ui(QStringLiteral("Reps"))});
}

// What the rows of one workout have in common: name and description are repeated on each of them,
// while headerOrder goes into the header row alone.
struct Workout
{
    QString name;
    QString description;
    QString headerOrder;
};

// The 13 values stand in the column order of kWorkoutRows, so a column added or moved there must
// be changed here and in headerRow too. The three empty texts are the last weight, repetitions and
// note; the final "NO" is the superset flag.
QStringList workoutRow(const Workout& w, const QString& exercise, const QString& order, bool separator,
                       const QString& group, const QString& sets, const QString& reps, const QString& id)
{
    return {w.name, exercise, order, separator ? "YES" : "NO", group, sets, reps, id, w.description, "", "", "", "NO"};
}

// "NULL" is the text that kWorkoutRows puts in place of a null column. A header has no exercise,
// group, targets or id, and these must be null, not empty.
QStringList headerRow(const Workout& w)
{
    return {w.name, "NULL", w.headerOrder, "NO", "NULL", "NULL", "NULL", "NULL", w.description, "", "", "", "NO"};
}

// A workouts-table name cell: `the format "HST - %@" filled with the text for "preparation"`,
// `the text for "hstworkoutName" used as a format and filled with "1"`, `the same format filled
// with "2"`.
QString workoutName(const QString& cell, QString& format)
{
    // `format` carries over from one table row to the next, so the cells must be read in order. A
    // "the text for" cell loads it and fills it with its last quoted part, "1"; a "the same
    // format" cell only fills it again, with "2". A "the format" cell brings its own and leaves
    // the variable alone. Cells of the last two kinds need at least one quoted part for q.last().
    const QStringList q = PlanTableFixture::quoted(cell);
    if (cell.startsWith(QLatin1String("the format")))
        return filled(q.value(0), {text(q.value(1))});
    if (cell.startsWith(QLatin1String("the text for")))
        format = text(q.value(0));
    return filled(format, {q.last()});
}

// Each list is kept in the order of what it is compared with: the statements as they run, the
// exercises as a query sorted by name returns them, the workout rows by workout_id.
struct Expected
{
    QString extraId;
    // The first line the console must hold after it is cleared and the plan installed.
    QString consoleLine;
    QList<Workout> workouts;
    QStringList statements;         // verb and table of every data statement, in order
    QList<QStringList> exercises;   // by name
    QList<QStringList> workoutRows; // in writing order
};

// Reads the exercises under the heading "Id", several workouts under "Workout" and the entries
// under "Order". Nothing of the installer is called here, so a mistake in its rules cannot slip
// into the expectation.
Expected expectedPlan(const QString& fixtureName)
{
    const PlanTableFixture fixture = PlanTableFixture::read(fixtureName);
    Expected e;
    e.extraId = fixture.field("extra");
    e.consoleLine = fixture.field("console");

    const QList<QStringList> exercises = fixture.table("Id");
    for (const QStringList& c : exercises) {
        // One key serves four columns: with "N" it finds the name, with "D" the description, and
        // as it stands it fills both picture columns. "video" and "skill" are expected literally
        // for each exercise.
        const QString id = PlanTableFixture::quoted(c.value(0)).value(0);
        const QString key = PlanTableFixture::quoted(c.value(1)).value(0);
        const QString group = PlanTableFixture::quoted(c.value(2)).value(0);
        // The cardio machines are written without a description.
        e.exercises << QStringList {text(key + "N"), group, PlanTableFixture::quoted(c.value(3)).value(0),
                                    PlanTableFixture::quoted(c.value(4)).value(0), key, key, "video",
                                    group == "Cardio" ? QString() : text(key + "D"), "skill", id};
        // The three updates of one exercise follow each other, but no insert comes until the
        // updates of all exercises are through. Two exercises would give six updates and then two
        // inserts, hence the separate loop for the inserts.
        e.statements << "UPDATE EXERCISE" << "UPDATE WORKOUT" << "UPDATE LOG";
    }
    // The name is the first element and so decides the order, as ORDER BY name does in the query
    // this list is compared with.
    std::sort(e.exercises.begin(), e.exercises.end());
    for (qsizetype i = 0; i < exercises.size(); ++i)
        e.statements << "INSERT EXERCISE";

    // A fixture with a "name" field describes a single workout, whose name and description are
    // text keys; one without it lists its workouts in a table.
    if (!fixture.field("name").isEmpty()) {
        e.workouts << Workout {text(fixture.field("name")), text(fixture.field("description")), fixture.field("header")};
    } else {
        QString format;
        for (const QStringList& c : fixture.table("Workout")) {
            e.workouts << Workout {workoutName(c.value(1), format), text(PlanTableFixture::quoted(c.value(2)).value(0)),
                                   PlanTableFixture::quoted(c.value(3)).value(0)};
        }
    }
    // The headers of all workouts are written before the first entry: for HST the first four rows
    // are headers.
    for (const Workout& w : e.workouts)
        e.workoutRows << headerRow(w);

    const QList<QStringList> rows = fixture.table("Order");
    const auto q = [](const QStringList& c, int i) { return PlanTableFixture::quoted(c.value(i)); };
    // The second cell of the first row tells the two layouts apart: a kind word there means a list
    // for one workout, anything else is an exercise key followed by a column for each workout.
    if (rows.value(0).value(1) == "entry" || rows.value(0).value(1) == "separator") {
        // Order | Kind | Exercise key or separator title | Group | Target sets | Target reps | Id
        for (const QStringList& c : rows) {
            const bool separator = c.value(1) == "separator";
            QString name;
            if (separator) {
                // The first quoted part is the format and the rest are its words. A part that the
                // "UI" table does not know, such as a number, is inserted unchanged.
                const QStringList title = q(c, 2);
                QStringList words;
                // The superset word comes from the default table, the others from "UI".
                for (const QString& key : title.mid(1))
                    words << (key == "Superset" ? text(key) : ui(key));
                name = filled(title.value(0), words);
            } else {
                name = text(q(c, 2).value(0) + "N");
            }
            // This layout belongs to plans with one workout, so each row goes to the first. The
            // repetitions need the cell twice, unquoted for the format and raw for the unit.
            e.workoutRows << workoutRow(e.workouts.value(0), name, q(c, 0).value(0), separator, q(c, 3).value(0),
                                        q(c, 4).value(0), targetReps(q(c, 5).value(0), c.value(5)), q(c, 6).value(0));
        }
    } else {
        // Order | Exercise key | Group | Id | one cell of target sets and repetitions per workout
        for (int w = 0; w < e.workouts.size(); ++w) {
            // Going through all rows for one workout before the next gives the writing order.
            // Workout w reads column 4 + w, so the preparation takes column 4 and the third cycle
            // column 7.
            for (const QStringList& c : rows) {
                const QString targets = c.value(4 + w);
                // The exercise is left out of this workout altogether, unlike "empty, empty",
                // which still gives a row, only without targets. That is how the preparation comes
                // to 8 entries while each cycle has 11.
                if (targets == "not written")
                    continue;
                const QStringList t = PlanTableFixture::quoted(targets); // none for "empty, empty"
                e.workoutRows << workoutRow(e.workouts.at(w), text(q(c, 1).value(0) + "N"), q(c, 0).value(0), false,
                                            q(c, 2).value(0), t.value(0), targetReps(t.value(1), targets),
                                            q(c, 3).value(0));
            }
        }
    }
    // Counts headers and entries alike. The superset week comes to 20 × 3 updates, 20 exercise
    // inserts and 33 workout inserts, 113 statements in all.
    for (qsizetype i = 0; i < e.workoutRows.size(); ++i)
        e.statements << "INSERT WORKOUT";
    return e;
}

// IFNULL keeps a null column apart from an empty text, which the expected rows distinguish.
// Sorting by workout_id gives the order of writing, and with it the order of headers and entries.
const QString kWorkoutRows = QStringLiteral(
    "SELECT IFNULL(workout_name, 'NULL'), IFNULL(workout_exercise_name, 'NULL'), IFNULL(order_nr, 'NULL'), "
    "IFNULL(is_separator, 'NULL'), IFNULL(exercise_musclegroup, 'NULL'), IFNULL(target_set_nr, 'NULL'), "
    "IFNULL(target_reps_nr, 'NULL'), IFNULL(exercise_id, 'NULL'), IFNULL(workout_description, 'NULL'), "
    "IFNULL(last_weight, 'NULL'), IFNULL(last_reps, 'NULL'), IFNULL(last_note, 'NULL'), IFNULL(superset, 'NULL') "
    "FROM WORKOUT ORDER BY workout_id");

// "UPDATE LOG SET ..." -> "UPDATE LOG", "INSERT OR REPLACE INTO EXERCISE ..." -> "INSERT EXERCISE".
QString verbAndTable(const QString& sql)
{
    // The lazy middle part stops at the first table name standing as a whole word in capitals, so
    // a column such as workout_exercise_name is not taken for a table. A statement that does not
    // match is returned whole and shows up in the comparison.
    static const QRegularExpression table(QStringLiteral("^(\\w+)\\b.*?\\b(EXERCISE|WORKOUT|LOG)\\b"));
    const QRegularExpressionMatch m = table.match(sql);
    return m.hasMatch() ? m.captured(1) + ' ' + m.captured(2) : sql;
}

// Sizes written by hand, so that a fixture read only in part fails on its count instead of giving
// a shorter expectation.
struct PlanSize
{
    const char* fixture;
    int exercises;
    int workoutRows; // header rows included
};
// The 41 HST entries are 8 for the preparation and 11 for each of the three cycles.
const PlanSize kFixtures[] = {{"weightloss", 17, 1 + 20}, {"hstworkout", 11, 4 + 41}, {"beachbody", 20, 1 + 32}};

QStringList column(const QString& sql, const QVariantList& binds = {})
{
    QStringList values;
    for (const QStringList& row : tableRows(sql, binds))
        values << row.value(0);
    return values;
}

} // namespace

class CircuitCycleAndSupersetPlansTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(createCurrentDatabase());
    }
    // The hook set by a test writes to a local list of that test through a reference, so it must
    // not outlive the test, however the test ends.
    void TearDown() override
    {
        DBConnection::setStatementHookForTesting({});
        PlatformTest::TearDown();
    }
};

TEST_F(CircuitCycleAndSupersetPlansTest, EachPlanWritesItsTablesAndAppendsThemAgainOnASecondInstallation)
{
    for (const PlanSize& size : kFixtures) {
        SCOPED_TRACE(size.fixture);
        const Expected expected = expectedPlan(size.fixture);
        ASSERT_FALSE(expected.extraId.isEmpty()) << "the fixture is read";
        ASSERT_EQ(expected.exercises.size(), size.exercises);
        ASSERT_EQ(expected.workoutRows.size(), size.workoutRows);
        // Rows of the previous plan, or any the new database came with, would otherwise be
        // compared as well.
        ASSERT_TRUE(execute("DELETE FROM WORKOUT"));
        ASSERT_TRUE(execute("DELETE FROM EXERCISE"));

        QStringList statements;
        // Returning true lets the statement run. The transaction brackets are left out because the
        // expected list holds data statements only.
        DBConnection::setStatementHookForTesting([&](const QString& sql) {
            if (sql != "BEGIN IMMEDIATE" && sql != "COMMIT")
                statements << verbAndTable(sql);
            return true;
        });
        platform::ConsoleLog::clearForTesting();
        EXPECT_TRUE(ExtrasInstaller::sharedManager().installExtra(expected.extraId));
        // Removed before the queries below and the second installation, which do not belong in the
        // recorded list.
        DBConnection::setStatementHookForTesting({});
        EXPECT_EQ(platform::ConsoleLog::recentLines().value(0), expected.consoleLine);
        EXPECT_EQ(statements, expected.statements) << "every update by id, then every insert, headers, rows";
        EXPECT_EQ(tableRows("SELECT * FROM EXERCISE ORDER BY name"), expected.exercises);
        EXPECT_EQ(tableRows(kWorkoutRows), expected.workoutRows);

        // Again: the catalogue rewritten in place, a second header and every row once more.
        EXPECT_TRUE(ExtrasInstaller::sharedManager().installExtra(expected.extraId));
        EXPECT_EQ(tableRows("SELECT * FROM EXERCISE ORDER BY name"), expected.exercises);
        EXPECT_EQ(tableRows(kWorkoutRows), expected.workoutRows + expected.workoutRows);
        // A null exercise name marks a header, so two installations must leave two such rows for
        // every workout of the plan.
        for (const Workout& w : expected.workouts) {
            EXPECT_EQ(column("SELECT COUNT(*) FROM WORKOUT WHERE workout_name = ? AND workout_exercise_name IS NULL",
                             {w.name}),
                      QStringList {"2"})
                << w.name.toStdString();
        }
    }
}

// The English tables read as a user sees them, independently of how the expected rows are derived.
TEST_F(CircuitCycleAndSupersetPlansTest, WithTheEnglishTablesTheTargetsAndTitlesRead)
{
    ExtrasInstaller& installer = ExtrasInstaller::sharedManager();
    ASSERT_TRUE(installer.installExtra("weightloss"));
    const QString circuit = "Fat Loss Circuit";
    // Lists the five entries with another target than 30 repetitions; the other 15 are counted
    // next, 20 in all. The header drops out by itself, since its null target makes NOT IN null. An
    // empty set count leaves nothing before the slash, as in "1 /5 Min.".
    EXPECT_EQ(column("SELECT order_nr || ' ' || target_set_nr || '/' || target_reps_nr FROM WORKOUT WHERE "
                     "workout_name = ? AND target_reps_nr NOT IN ('30 reps.') ORDER BY workout_id",
                     {circuit}),
              (QStringList {"1 /5 Min.", "5 /5 Min.", "10 /5 Min.", "11 2/10 reps.", "15 /5 Min."}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM WORKOUT WHERE workout_name = ? AND target_set_nr = '2' AND target_reps_nr = "
                     "'30 reps.'",
                     {circuit}),
              QStringList {"15"});

    ASSERT_TRUE(installer.installExtra("hstworkout"));
    const QStringList hst {"HST - Preparation", "HST - Cycle 1", "HST - Cycle 2", "HST - Cycle 3"};
    EXPECT_EQ(column("SELECT workout_name || ' ' || order_nr FROM WORKOUT WHERE workout_exercise_name IS NULL AND "
                     "workout_name LIKE 'HST%' ORDER BY workout_id"),
              (QStringList {"HST - Preparation 11111", "HST - Cycle 1 11112", "HST - Cycle 2 11113",
                            "HST - Cycle 3 11114"}));
    const QStringList targets {"/", "2/15 reps.", "2/10 reps.", "2/5 reps."};
    for (int w = 0; w < 4; ++w) {
        SCOPED_TRACE(hst.at(w).toStdString());
        // The first eight exercises take the workout's own target, and the cycles add three at 20
        // repetitions: 8 rows for the preparation, 11 for a cycle. "/" stands for both targets
        // empty, not null, as a null would blank the whole concatenation.
        QStringList expected(8, targets.at(w));
        if (w > 0)
            expected << "2/20 reps." << "2/20 reps." << "2/20 reps.";
        EXPECT_EQ(column("SELECT target_set_nr || '/' || target_reps_nr FROM WORKOUT WHERE workout_name = ? AND "
                         "workout_exercise_name IS NOT NULL ORDER BY workout_id",
                         {hst.at(w)}),
                  expected);
        // The query takes in the header as well as the entries, so a single value shows that all
        // rows of the workout carry the same description.
        EXPECT_EQ(column("SELECT DISTINCT workout_description FROM WORKOUT WHERE workout_name = ?", {hst.at(w)}),
                  QStringList {text(QStringLiteral("hstworkoutCycle%1Description").arg(w + 1))})
            << "the preparation takes the first description, each cycle the next one";
    }
    EXPECT_EQ(text("hstworkoutName").count("%@"), 1) << "one placeholder keeps the three cycles apart";
    EXPECT_FALSE(text("hstworkoutCycle1Description").isEmpty());

    ASSERT_TRUE(installer.installExtra("beachbody"));
    const QString week = "Superset Week";
    // The cast makes the order numeric; compared as text, "11" would come before "2".
    EXPECT_EQ(column("SELECT order_nr || ':' || workout_exercise_name FROM WORKOUT WHERE workout_name = ? AND "
                     "is_separator = 'YES' ORDER BY CAST(order_nr AS REAL)",
                     {week}),
              (QStringList {"0:Day 1 - Monday", "2:Superset 1", "5:Superset 2", "8:Superset 3", "11: ",
                            "14:Day 2 - Tuesday", "16:Day 3 - Thursday", "18:Superset 1", "21:Superset 2",
                            "24:Superset 3", "27: ", "30:Day 4 - Friday"}));
    EXPECT_EQ(column("SELECT order_nr || ' ' || target_set_nr || '/' || target_reps_nr FROM WORKOUT WHERE "
                     "workout_name = ? AND exercise_musclegroup = 'Cardio'",
                     {week}),
              (QStringList {"15 /45 Min.", "31 /30 Min."}));
    QStringList orders = column("SELECT order_nr FROM WORKOUT WHERE workout_name = ? AND workout_exercise_name IS NOT "
                                "NULL ORDER BY CAST(order_nr AS REAL)",
                                {week});
    // Separators and exercises share one numbering, so together they must fill 0 to 31 without a
    // gap or a repeat.
    QStringList zeroTo31;
    for (int i = 0; i < 32; ++i)
        zeroTo31 << QString::number(i);
    EXPECT_EQ(orders, zeroTo31) << "each order once";
}

TEST_F(CircuitCycleAndSupersetPlansTest, TheFourHstWorkoutsCloseTheListEachWithItsOwnRows)
{
    // Rows without an exercise name, which makes them headers of workouts the user already has.
    // "Last" has 11110, one below the first HST header at 11111, so the HST workouts must follow
    // even that one.
    for (const auto& [name, order] : {std::pair {"Mine", "0"}, std::pair {"Legs", "5"}, std::pair {"Last", "11110"}})
        ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, order_nr, is_separator) VALUES (?, ?, 'NO')",
                            {name, order}));
    ASSERT_TRUE(ExtrasInstaller::sharedManager().installExtra("hstworkout"));

    WorkoutListData list;
    const auto names = list.getAllWorkoutsFromTableWorkout();
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, (QStringList {"Mine", "Legs", "Last", "HST - Preparation", "HST - Cycle 1", "HST - Cycle 2",
                                    "HST - Cycle 3"}));
    WorkoutRowsData rows;
    const QList<int> counts {8, 11, 11, 11};
    for (int w = 0; w < 4; ++w) {
        // The first three names are the user's own workouts, so the HST ones start at index 3.
        const WorkoutRowsData::Contents shown = rows.readWorkout(names->at(3 + w));
        ASSERT_TRUE(shown.read);
        EXPECT_FALSE(shown.broken);
        ASSERT_EQ(shown.rows.size(), counts.at(w)) << names->at(3 + w).toStdString();
        EXPECT_EQ(shown.rows.first().name, "Barbell Incline Bench Press");
        for (const WorkoutEntryRow& row : shown.rows)
            EXPECT_FALSE(row.isSeparator());
    }
}

TEST_F(CircuitCycleAndSupersetPlansTest, TheCardioMachinesLoseTheirDescriptionsTheOthersCarryTheirs)
{
    // Catalogue rows as an earlier import or the user left them, with descriptions of their own.
    for (const char* id : {"100070", "100066", "100065", "10003"}) {
        // Names and descriptions differ from the plans' own, so both must be replaced for the
        // checks below to pass. The last id is the crunches, no cardio machine, which must end up
        // with a description.
        ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, musclegroup, description, id) VALUES (?, 'Cardio', 'Mine.', ?)",
                            {QString("Old %1").arg(id), id}));
    }
    ASSERT_TRUE(ExtrasInstaller::sharedManager().installExtra("weightloss"));
    ASSERT_TRUE(ExtrasInstaller::sharedManager().installExtra("beachbody"));
    // One row for each id, under the new name: the old row was found by its id and rewritten, with
    // no copy left beside it.
    EXPECT_EQ(tableRows("SELECT id, name, description FROM EXERCISE WHERE id IN ('100070', '100066', '100065') "
                        "ORDER BY id"),
              (QList<QStringList> {{"100065", "Treadmill", ""}, {"100066", "Biking", ""}, {"100070", "Elliptical", ""}}));
    // Exactly three in the whole table, so no exercise but the machines is without a description.
    EXPECT_EQ(column("SELECT COUNT(*) FROM EXERCISE WHERE description = '' OR description IS NULL"), QStringList {"3"});
    EXPECT_EQ(column("SELECT description FROM EXERCISE WHERE id = '10003'"), QStringList {text("crunchesD")});
    // A missing entry would come back as the key itself and let the comparison above pass without
    // a real description.
    EXPECT_NE(text("crunchesD"), "crunchesD");
}
