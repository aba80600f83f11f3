/*
 * Installs ready-made plans into a test database and compares what lands there with expectations
 * worked out apart from the installer. For the parameterised test, PlanTables::read() parses a
 * plan's fixture, expectedRows() turns it into SQL-quoted rows, and workoutRows() and
 * exerciseRows() read the database in the same form. A statement hook on DBConnection records the
 * SQL to show the order of the writes, and in one test makes a single insert fail. The other tests
 * use literal values for repeated installation, renamed exercises, name collisions and failures.
 */
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "core/db/DBConnection.h"
#include "core/graph/ExerciseGraphData.h"
#include "core/startup/CatalogueCSV.h"
#include "core/startup/WBCSVParser.h"
#include "plans/ExtrasInstaller.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace tolvane::test;
using platform::defaultTableText;

// The ready-made plans, each installed on a fresh data root and compared with its tables as they
// were written down for it (tests/plans/fixtures/<extra>.txt): the expected rows are derived from
// those tables by the fixed rules, in English.
namespace {

// One plan's tables: "key: value" lines, then named tables of "|"-separated cells (quotes kept).
struct PlanTables
{
    QMap<QString, QString> meta;
    QMap<QString, QList<QStringList>> tables;

    static PlanTables read(const QString& extraId)
    {
        PlanTables plan;
        QFile file(QStringLiteral(TOLVANE_SOURCE_DIR "/tests/plans/fixtures/%1.txt").arg(extraId));
        // EXPECT is used because ASSERT needs a function that returns void. An unreadable file is
        // thus reported and gives an empty plan.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
        QString table;
        for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1Char('|'))) {
                QStringList cells = line.mid(1, line.size() - 2).split(QLatin1Char('|'));
                for (QString& c : cells)
                    c = c.trimmed();
                // Data rows start with a quoted cell, so a heading or rule is recognised by its
                // first character and not by its position.
                if (!cells.first().startsWith(QLatin1Char('"')))
                    continue; // the heading and its rule
                plan.tables[table].append(cells);
            } else if (line.endsWith(QLatin1Char(':')) && !line.contains(QLatin1Char(' '))) {
                // A name alone on its line, such as "rows:", names the table that the following
                // bar lines join.
                table = line.chopped(1);
            } else if (const qsizetype colon = line.indexOf(QLatin1String(": ")); colon > 0) {
                plan.meta.insert(line.left(colon), line.mid(colon + 2));
            }
        }
        return plan;
    }
    QList<QStringList> table(const QString& name) const { return tables.value(name); }
};

// The texts between double quotes, in order.
QStringList quoted(const QString& cell)
{
    static const QRegularExpression re(QStringLiteral("\"([^\"]*)\""));
    QStringList texts;
    for (auto it = re.globalMatch(cell); it.hasNext();)
        texts << it.next().captured(1);
    return texts;
}
// A cell without quotes gives a null string. It still becomes '' in quotedRow(), since only an
// unset Cell stands for NULL.
QString unquoted(const QString& cell) { return quoted(cell).value(0); }

// "%@" filled in turn with the texts, as the English tables give them.
QString filled(QString format, const QStringList& texts)
{
    // Fills the first remaining placeholder each time, so "%@: %@" with "Monday" and "Biceps"
    // gives "Monday: Biceps". The format needs one placeholder for each text.
    for (const QString& t : texts)
        format.replace(format.indexOf(QLatin1String("%@")), 2, t);
    return format;
}

// A WORKOUT or EXERCISE row as SQL's quote() gives it, so NULL and the empty text differ.
using Cell = std::optional<QString>;
QStringList quotedRow(const QList<Cell>& cells)
{
    // The text is copied before its single quotes are doubled, because replace() changes the
    // string in place: it's becomes 'it''s', an empty text '' and an unset cell NULL.
    QStringList row;
    for (const Cell& c : cells)
        row << (c ? QLatin1Char('\'') + QString(*c).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'')
                  : QStringLiteral("NULL"));
    return row;
}

// The columns stand in the order in which expectedRows() builds its cells, here and in
// kExerciseColumns; change both sides together. workout_id is left out, so the rows of a second
// installation can equal those of the first.
const QString kWorkoutColumns = QStringLiteral(
    "quote(workout_name), quote(workout_exercise_name), quote(order_nr), quote(is_separator), "
    "quote(exercise_musclegroup), quote(target_set_nr), quote(target_reps_nr), quote(exercise_id), "
    "quote(workout_description), quote(last_weight), quote(last_reps), quote(last_note), quote(superset)");
const QString kExerciseColumns = QStringLiteral(
    "quote(name), quote(musclegroup), quote(primary_muscle), quote(secondary_muscle), quote(icon), quote(image), "
    "quote(video), quote(description), quote(skill_level), quote(id)");

QList<QStringList> workoutRows() { return tableRows("SELECT " + kWorkoutColumns + " FROM WORKOUT ORDER BY workout_id"); }
QList<QStringList> exerciseRows() { return tableRows("SELECT " + kExerciseColumns + " FROM EXERCISE ORDER BY name"); }

// The catalogue line of an id, as the program's catalogue tables hold it (first table first).
std::optional<CatalogueCSV::Line> catalogueLine(const QString& id)
{
    // The files are read anew at each call and searched in order, so an id found in two of them
    // gives the earlier line. A file that cannot be read counts as empty and its error is dropped.
    for (const QString& file : WBCSVParser::catalogueFiles()) {
        QString error;
        const auto lines = CatalogueCSV::readResource(file, &error);
        for (const CatalogueCSV::Line& line : lines.value_or(QList<CatalogueCSV::Line>())) {
            if (line.fields[CatalogueCSV::Id] == id)
                return line;
        }
    }
    return std::nullopt;
}

// What installing the plan once must write, by the fixed rules.
struct Expected
{
    QList<QStringList> workout;   // in writing order
    QList<QStringList> exercises; // by name
    // Counted before duplicates are removed: an exercise that a plan uses twice is written twice
    // but leaves one row.
    int exerciseCount = 0;        // exercise rows written (updates, inserts)
};

// Tables that a fixture lacks come back empty, so one function serves all the plans and only the
// loops with data add rows. The order of the loops matters because e.workout is compared in
// writing order: the header first, and in the three-day plans every separator before the first
// entry.
Expected expectedRows(const QString& extraId)
{
    const PlanTables plan = PlanTables::read(extraId);
    const QString name = defaultTableText(plan.meta.value("name key"));
    const QString description = defaultTableText(plan.meta.value("description key"));
    EXPECT_FALSE(name.isEmpty());
    Expected e;
    const auto workoutRow = [&](const Cell& exercise, const QString& order, bool separator, const Cell& group,
                                const Cell& sets, const Cell& reps, const Cell& id) {
        e.workout << quotedRow({name, exercise, order, separator ? "YES" : "NO", group, sets, reps, id, description,
                                "", "", "", "NO"});
    };
    // A separator keeps its title in the exercise's name column. Its group and id are the literal
    // texts "musclegroup" and "id", and its sets and reps are empty rather than NULL.
    const auto separatorRow = [&](const QString& order, const QString& title) {
        workoutRow(title, order, true, "musclegroup", "", "", "id");
    };
    const auto exerciseRow = [&](const QString& id, const QString& key, const QString& group,
                                 const QString& primary, const QString& secondary) {
        // One key leads to everything: "crunches" gives "crunchesN" for the name and "crunchesD"
        // for the description, and is itself the icon and the image. Cardio exercises have an
        // empty description.
        const QString text = group == "Cardio" ? QString() : defaultTableText(key + "D");
        e.exercises << quotedRow({defaultTableText(key + "N"), group, primary, secondary, key, key, "video", text,
                                  "skill", id});
        ++e.exerciseCount;
    };
    // A format such as "12 %@" becomes "12 reps.", or "12 Min." for cardio. An empty format has no
    // placeholder to fill and stays empty.
    const auto reps = [](const QString& format, const QString& group) {
        return format.isEmpty() ? QString() : filled(format, {group == "Cardio" ? "Min." : "reps."});
    };
    // The header row names the plan but no exercise, so its exercise columns are NULL; later
    // queries tell it from the other rows by that.
    workoutRow(std::nullopt, plan.meta.value("header order"), false, std::nullopt, std::nullopt, std::nullopt,
               std::nullopt);

    for (const QStringList& c : plan.table("exercises"))
        exerciseRow(unquoted(c[0]), unquoted(c[1]), unquoted(c[2]), unquoted(c[3]), unquoted(c[4]));
    for (const QStringList& c : plan.table("rows")) {
        if (c[1] == "separator") {
            const QStringList texts = quoted(c[2]);
            separatorRow(unquoted(c[0]), filled(texts.first(), texts.mid(1)));
        } else {
            const QString group = unquoted(c[3]);
            workoutRow(defaultTableText(unquoted(c[2]) + "N"), unquoted(c[0]), false, group, unquoted(c[4]),
                       reps(unquoted(c[5]), group), unquoted(c[6]));
        }
    }
    // The single-muscle routines: one table for both, the group from the heading.
    const QString group = plan.meta.value("group");
    // A line here holds both the exercise and its place in the plan, so it adds one row to each
    // list. Its cells are order, id, key, primary and secondary muscle, sets and reps format.
    for (const QStringList& c : plan.table("routine")) {
        exerciseRow(unquoted(c[1]), unquoted(c[2]), group, unquoted(c[3]), unquoted(c[4]));
        workoutRow(defaultTableText(unquoted(c[2]) + "N"), unquoted(c[0]), false, group, unquoted(c[5]),
                   reps(unquoted(c[6]), group), unquoted(c[1]));
    }
    // The three-day plans: names and groups from the catalogue line of each id.
    for (const QStringList& c : plan.table("separators"))
        separatorRow(unquoted(c[0]), filled(unquoted(c[1]), quoted(c[2])));
    for (const QStringList& c : plan.table("entries")) {
        const QString id = unquoted(c[1]);
        const auto line = catalogueLine(id);
        EXPECT_TRUE(line.has_value()) << qPrintable(id);
        if (!line)
            continue;
        const QStringList values = line->fields;
        const QString exercise = defaultTableText(values[CatalogueCSV::NameKey]);
        // These tables give a bare number of reps, so "10" becomes "10 reps." whatever the group.
        workoutRow(exercise, unquoted(c[0]), false, values[CatalogueCSV::Musclegroup], unquoted(c[2]),
                   unquoted(c[3]) + " reps.", id);
        e.exercises << quotedRow({exercise, values[1], values[2], values[3], values[4], values[5], values[6],
                                  defaultTableText(values[CatalogueCSV::DescriptionKey]), values[8], id});
        ++e.exerciseCount;
    }
    // std::unique removes only equal neighbours, so the sort has to come first. It compares the
    // name cell before the others, as exerciseRows() orders by name.
    std::sort(e.exercises.begin(), e.exercises.end());
    e.exercises.erase(std::unique(e.exercises.begin(), e.exercises.end()), e.exercises.end());
    return e;
}

// Statements are told apart by their opening words, so a change in the installer's SQL must be
// followed here. The header is found by OR IGNORE; separators and entries go into WORKOUT with OR
// REPLACE.
bool isExerciseUpdate(const QString& sql) { return sql.startsWith("UPDATE EXERCISE"); }
bool isExerciseInsert(const QString& sql) { return sql.startsWith("INSERT OR REPLACE INTO EXERCISE"); }
bool isHeaderInsert(const QString& sql) { return sql.startsWith("INSERT OR IGNORE INTO WORKOUT"); }

const QStringList kPlans {"routine1",     "routine2",          "3daysplit",        "3daysplithome",
                          "workout1",     "4daysplithome",     "RoutineChest",     "RoutineBack",
                          "RoutineShoulders", "RoutineLegs"};

} // namespace

class ReadyPlanTest : public PlatformTest, public ::testing::WithParamInterface<QString>
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(createCurrentDatabase());
    }
};

TEST_P(ReadyPlanTest, InstalledOnAFreshDataRootItWritesItsTablesByTheFixedRules)
{
    const QString extraId = GetParam();
    const Expected expected = expectedRows(extraId);
    const PlanTables plan = PlanTables::read(extraId);

    QStringList statements;
    // Returning true lets the statement run, so this hook only listens. It refers to the local
    // list and is therefore taken off as soon as the installation is over.
    DBConnection::setStatementHookForTesting([&](const QString& sql) {
        statements << sql;
        return true;
    });
    platform::ConsoleLog::clearForTesting();
    EXPECT_TRUE(ExtrasInstaller::sharedManager().installExtra(extraId));
    DBConnection::setStatementHookForTesting({});

    EXPECT_EQ(workoutRows(), expected.workout);
    EXPECT_EQ(exerciseRows(), expected.exercises);

    // Every update by id before every insert, and both before the header row.
    const auto first = [&](auto test) { return std::find_if(statements.cbegin(), statements.cend(), test); };
    // Searches backwards, and base() of the result points just behind the match. With updates at 0
    // to 2 and inserts from 3 on, base() is 3 and first() + 1 is 4, so the check holds; a late
    // update at 4 would give 5 and fail it.
    const auto last = [&](auto test) { return std::find_if(statements.crbegin(), statements.crend(), test); };
    EXPECT_EQ(std::count_if(statements.cbegin(), statements.cend(), isExerciseUpdate), expected.exerciseCount);
    EXPECT_EQ(std::count_if(statements.cbegin(), statements.cend(), isExerciseInsert), expected.exerciseCount);
    EXPECT_LT(last(isExerciseUpdate).base(), first(isExerciseInsert) + 1) << "updates first";
    EXPECT_LT(last(isExerciseInsert).base(), first(isHeaderInsert) + 1) << "exercises before the header";

    const QString console = plan.meta.value("console");
    const QStringList log = platform::ConsoleLog::recentLines();
    // A fixture without a console line expects the common message and no line that starts with
    // "insert "; the others name the line to look for.
    if (console.isEmpty()) {
        EXPECT_TRUE(log.contains("prepare exercises"));
        EXPECT_FALSE(std::any_of(log.cbegin(), log.cend(), [](const QString& l) { return l.startsWith("insert "); }));
    } else {
        EXPECT_TRUE(log.contains(console)) << qPrintable(console);
    }
}

INSTANTIATE_TEST_SUITE_P(TheTenPlans, ReadyPlanTest, ::testing::ValuesIn(kPlans),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so a new plan id must keep to them.
                             return "plan_" + info.param.toStdString();
                         });

class ReadyPlansTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(createCurrentDatabase());
    }
    static QString text(const QString& sql, const QVariantList& binds = {})
    {
        return tableRows(sql, binds).value(0).value(0);
    }
    static QStringList column(const QString& sql, const QVariantList& binds = {})
    {
        QStringList values;
        for (const QStringList& row : tableRows(sql, binds))
            values << row.value(0);
        return values;
    }
    // order_nr is stored as text, so the cast is what puts 2 before 10; workout_id decides between
    // equal numbers.
    static QStringList plainRows(const QString& workout)
    {
        QStringList rows;
        for (const QStringList& r :
             tableRows("SELECT order_nr, workout_exercise_name, target_set_nr, target_reps_nr FROM WORKOUT WHERE "
                       "workout_name = ? AND workout_exercise_name IS NOT NULL ORDER BY CAST(order_nr AS REAL), "
                       "workout_id",
                       {workout}))
            rows << r.join(" | ");
        return rows;
    }
};

TEST_F(ReadyPlansTest, InEnglishTheSeparatorsTargetsAndOrderNumbersReadAsAUserSeesThem)
{
    ExtrasInstaller& installer = ExtrasInstaller::sharedManager();
    for (const char* id : {"routine1", "routine2", "3daysplit", "workout1", "4daysplithome", "RoutineChest"})
        ASSERT_TRUE(installer.installExtra(id)) << id;

    const QStringList abs = plainRows("Abs Routine");
    EXPECT_EQ(abs.first(), "1 | Crunches | 2 | 12 reps.");
    EXPECT_EQ(abs.last(), "7 | Treadmill |  | 20 Min.");
    EXPECT_EQ(abs.size(), 7) << "no separator";

    EXPECT_EQ(column("SELECT workout_exercise_name FROM WORKOUT WHERE workout_name = 'Arms Routine' AND is_separator "
                     "= 'YES' ORDER BY workout_id"),
              (QStringList {"Monday: Biceps", "Wednesday: Triceps"}));
    EXPECT_EQ(column("SELECT workout_exercise_name FROM WORKOUT WHERE workout_name = '3-Day Split' AND is_separator "
                     "= 'YES' ORDER BY workout_id"),
              (QStringList {"Monday: Chest, Biceps, Abdominals", "Wednesday: Back, Triceps",
                            "Friday: Shoulders, Legs, Abdominals"}));
    for (const char* name : {"4-Day Split", "4-Day Split for Home Training"}) {
        EXPECT_EQ(column("SELECT workout_exercise_name FROM WORKOUT WHERE workout_name = ? AND is_separator = 'YES' "
                         "ORDER BY workout_id",
                         {name}),
                  (QStringList {"Monday: Shoulders + Abdominals", "Tuesday: Chest + Biceps",
                                "Thursday: Back + Triceps", "Friday: Legs + Abdominals"}));
    }
    EXPECT_EQ(plainRows("Chest Routine").first(), "1 | Push-Ups | 2 | 15 reps.");
    EXPECT_EQ(plainRows("Chest Routine").last(), "6 | Dumbbell Pullover | 3 | 10 reps.");

    // Header and Monday separator both "0"; the numbers around the separators, each once.
    const auto orders = [&](const QString& name) {
        // Numbers are sorted here, not texts, and duplicates are kept, so a number used twice
        // makes the comparison with range() fail.
        QList<int> numbers;
        for (const QString& n : column("SELECT order_nr FROM WORKOUT WHERE workout_name = ? AND workout_exercise_name "
                                       "IS NOT NULL",
                                       {name}))
            numbers << n.toInt();
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    };
    const auto range = [](std::initializer_list<std::pair<int, int>> spans) {
        QList<int> numbers;
        for (const auto& [from, to] : spans)
            for (int n = from; n <= to; ++n)
                numbers << n;
        return numbers;
    };
    for (const char* name : {"3-Day Split", "4-Day Split", "4-Day Split for Home Training"})
        EXPECT_EQ(text("SELECT order_nr FROM WORKOUT WHERE workout_name = ? AND workout_exercise_name IS NULL", {name}),
                  "0");
    EXPECT_EQ(orders("3-Day Split"), range({{0, 24}}));
    EXPECT_EQ(orders("4-Day Split"), range({{0, 21}, {23, 29}}));
    EXPECT_EQ(orders("4-Day Split for Home Training"), range({{0, 3}, {6, 17}, {19, 21}, {23, 25}, {27, 29}}));
    // The plan has 22 rows numbered 0 to 21 and 7 numbered 23 to 29; skipping 27 of these 29
    // leaves the last two.
    EXPECT_EQ(plainRows("4-Day Split").mid(27),
              (QStringList {"28 | Crunches | 2 | 15 reps.", "29 | Dumbbell Side Bend | 2 | 15 reps."}))
        << "the last abdominal entries after the legs";
}

TEST_F(ReadyPlansTest, InstallingTwiceAppendsEverythingAgainAndKeepsOneCatalogueRowPerExercise)
{
    ExtrasInstaller& installer = ExtrasInstaller::sharedManager();
    for (const char* id : {"routine2", "3daysplit"}) {
        SCOPED_TRACE(id);
        // Empties WORKOUT so that the first reading holds this plan alone. EXERCISE keeps the rows
        // of the plan before, which is why its state is read again after the first installation.
        ASSERT_TRUE(execute("DELETE FROM WORKOUT"));
        ASSERT_TRUE(installer.installExtra(id));
        const QList<QStringList> once = workoutRows();
        const QList<QStringList> exercises = exerciseRows();
        ASSERT_TRUE(installer.installExtra(id));
        EXPECT_EQ(workoutRows(), once + once);
        EXPECT_EQ(exerciseRows(), exercises);
    }
    ASSERT_TRUE(installer.installExtra("workout1"));
    ASSERT_TRUE(installer.installExtra("RoutineChest"));
    EXPECT_EQ(tableRows("SELECT name, musclegroup, icon FROM EXERCISE WHERE id = '100025'"),
              (QList<QStringList> {{"Bench Press", "Chest", "bench-press"}}));
}

// An exercise of the plan that the user renamed, logged in two workouts: the plan's name again
// everywhere its id is, and its graph finds every set under that name.
TEST_F(ReadyPlansTest, ARenamedPlanExerciseTakesThePlansNameAgainWithItsEntriesAndLoggedSets)
{
    struct Case
    {
        const char* extraId;
        const char* id;
        const char* planName;
    };
    const Case cases[] = {{"routine1", "10003", "Crunches"}, {"3daysplit", "100032", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extraId);
        // The catalogue supplies the name when the case gives none, which requires that the id has
        // a catalogue line.
        const QString planName = c.planName ? QString::fromLatin1(c.planName)
                                            : defaultTableText(catalogueLine(c.id)->fields[CatalogueCSV::NameKey]);
        ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, musclegroup, primary_muscle, secondary_muscle, icon, image, "
                            "video, description, skill_level, id) VALUES ('My Own Name', 'Chest', 'p', 's', 'i', 'i', "
                            "'video', 'd', 'skill', ?)",
                            {c.id}));
        for (const char* workout : {"Monday", "Thursday"})
            ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                                "exercise_id) VALUES (?, 'My Own Name', '1', 'NO', ?)",
                                {workout, c.id}));
        // Odd sets go to Monday and even ones to Thursday, 20 each. The day runs from 01 to 28 and
        // then starts again, so it stays a valid date, and sets 28 to 39 repeat the times of sets
        // 0 to 11; all 40 must still be found.
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, date, exercise_id) "
                                "VALUES ('My Own Name', ?, ' 1', '20', '10', ?, ?)",
                                {i % 2 ? "Monday" : "Thursday",
                                 QStringLiteral("2026-01-%1 10:00:00 +0000").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                                 c.id}));

        ASSERT_TRUE(ExtrasInstaller::sharedManager().installExtra(c.extraId));
        EXPECT_EQ(column("SELECT name FROM EXERCISE WHERE id = ?", {c.id}), QStringList {planName});
        EXPECT_EQ(column("SELECT DISTINCT workout_exercise_name FROM WORKOUT WHERE exercise_id = ?", {c.id}),
                  QStringList {planName});
        EXPECT_EQ(column("SELECT DISTINCT exercise_name FROM LOG WHERE exercise_id = ?", {c.id}),
                  QStringList {planName});
        EXPECT_EQ(ExerciseGraphData().getLogsForExercise(planName).size(), 40) << "the graph shows every set";
        ASSERT_TRUE(execute("DELETE FROM LOG"));
        ASSERT_TRUE(execute("DELETE FROM WORKOUT"));
        ASSERT_TRUE(execute("DELETE FROM EXERCISE"));
    }
}

// The exercise's catalogue row carries another name while an exercise of the user's own holds the
// plan's name text: the update by id cannot give the row that name.
TEST_F(ReadyPlansTest, ARoutineStopsAtTheUpdateThatWouldTakeAnOwnExercisesName)
{
    const QString own = "('Dumbbell Side Bend', 'Abdominals', 'mine', 'mine', 'photo', 'photo', 'video', 'My own.', 'skill', 'id')";
    ASSERT_TRUE(execute("INSERT INTO EXERCISE VALUES " + own));
    // Both ids belong to exercises of routine1. The row of 10003 can take its plan name, but that
    // of 10007 cannot, because names are unique and the row above already has it.
    ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, id) VALUES ('Old Side Bend', '10007'), ('Old Crunches', '10003')"));
    QStringList statements;
    DBConnection::setStatementHookForTesting([&](const QString& sql) {
        statements << sql;
        return true;
    });
    EXPECT_FALSE(ExtrasInstaller::sharedManager().installExtra("routine1"));
    DBConnection::setStatementHookForTesting({});

    // crunches and leg-raise were updated (three statements each), side-bend's update failed.
    EXPECT_EQ(std::count_if(statements.cbegin(), statements.cend(), isExerciseUpdate), 3);
    // Two exercises with three statements each make 6, and the failing update is the 7th. The
    // updates of leg-raise match no row, which is not a failure, so the run goes on to side-bend.
    EXPECT_EQ(statements.filter(QRegularExpression("^(UPDATE|INSERT)")).size(), 7) << "nothing after the failure";
    EXPECT_EQ(tableRows("SELECT name, id FROM EXERCISE ORDER BY name"),
              (QList<QStringList> {{"Crunches", "10003"}, {"Dumbbell Side Bend", "id"}, {"Old Side Bend", "10007"}}))
        << "what went before stays";
    EXPECT_EQ(tableRows("SELECT * FROM EXERCISE WHERE id = 'id'"),
              (QList<QStringList> {{"Dumbbell Side Bend", "Abdominals", "mine", "mine", "photo", "photo", "video", "My own.",
                                    "skill", "id"}}))
        << "the own exercise is unchanged";
    EXPECT_EQ(text("SELECT COUNT(*) FROM WORKOUT"), "0");
    EXPECT_FALSE(ExtrasInstaller::sharedManager().connection().isOpen());
}

// The same collision in a three-day plan: the importer's rules hold (that line's update changes
// nothing, its insert replaces the row of that name, the other lines go on) and the installation
// says it failed.
TEST_F(ReadyPlansTest, AThreeDayPlanKeepsTheImportersRulesOnTheCollisionAndReportsTheFailure)
{
    const QString planName = defaultTableText(catalogueLine("100032")->fields[CatalogueCSV::NameKey]);
    ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, musclegroup, description, id) VALUES (?, 'Chest', 'My own.', 'id'), "
                        "('Old Name', 'Chest', 'old', '100032')",
                        {planName}));
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, exercise_id) VALUES ('Mine', "
                        "'Old Name', '100032')"));
    platform::ConsoleLog::clearForTesting();
    EXPECT_FALSE(ExtrasInstaller::sharedManager().installExtra("3daysplit"));

    // The comparison in ORDER BY is 0 for the plan's name and 1 for 'Old Name', which puts the
    // plan's row first. Two rows can carry the same id because id, unlike name, is not unique.
    EXPECT_EQ(tableRows("SELECT name, description = 'old' FROM EXERCISE WHERE id = '100032' ORDER BY name = 'Old Name'"),
              (QList<QStringList> {{planName, "0"}, {"Old Name", "1"}}))
        << "the failed update left the old row; the insert replaced the row of the catalogue's name";
    EXPECT_EQ(text("SELECT COUNT(*) FROM EXERCISE WHERE id = 'id'"), "0");
    // As the update failed, the user's entry in another workout keeps the old name too.
    EXPECT_EQ(text("SELECT workout_exercise_name FROM WORKOUT WHERE workout_name = 'Mine'"), "Old Name");
    EXPECT_EQ(text("SELECT COUNT(*) FROM WORKOUT WHERE workout_name = '3-Day Split'"), "26")
        << "header, separators and every entry";
    // The plan's 22 exercises, one of them in place of the user's row, and the leftover 'Old
    // Name'.
    EXPECT_EQ(text("SELECT COUNT(*) FROM EXERCISE"), "23");
    EXPECT_TRUE(platform::ConsoleLog::recentLines().contains("Error updating table EXERCISE with exercise " + planName));
}

TEST_F(ReadyPlansTest, AThreeDayPlanReportsAnUnopenedDatabaseAndAFailedEntryAndWritesTheOthers)
{
    ExtrasInstaller& installer = ExtrasInstaller::sharedManager();
    DBConnection::setOpenHookForTesting([] { return false; });
    EXPECT_FALSE(installer.installExtra("3daysplithome"));
    DBConnection::setOpenHookForTesting({});
    EXPECT_EQ(text("SELECT COUNT(*) FROM WORKOUT"), "0");
    EXPECT_EQ(text("SELECT COUNT(*) FROM EXERCISE"), "0");

    // The fifth entry's insert fails: the importer goes on with the next entries.
    int entries = 0;
    // The header is not counted, as its insert says OR IGNORE. The 3 separators use the same
    // statement as the entries and come first, so the 8th match is the 5th entry. The count runs
    // on past 8, so exactly one insert fails.
    DBConnection::setStatementHookForTesting([&](const QString& sql) {
        return !(sql.startsWith("INSERT OR REPLACE INTO WORKOUT") && ++entries == 3 + 5);
    });
    EXPECT_FALSE(installer.installExtra("3daysplithome"));
    DBConnection::setStatementHookForTesting({});
    // The header row is no separator either, but its NULL exercise_id keeps it out: 22 entries
    // less the failed one are 21.
    EXPECT_EQ(text("SELECT COUNT(*) FROM WORKOUT WHERE is_separator = 'NO' AND exercise_id IS NOT NULL"), "21");
    EXPECT_EQ(text("SELECT COUNT(*) FROM WORKOUT WHERE order_nr = '5'"), "0") << "the failed entry";
    // The failed entry's exercise is among them, because the exercises are written before the
    // plan's rows.
    EXPECT_EQ(text("SELECT COUNT(*) FROM EXERCISE"), "22");

    EXPECT_TRUE(installer.installExtra("3daysplithome")) << "the next installation succeeds";
}
