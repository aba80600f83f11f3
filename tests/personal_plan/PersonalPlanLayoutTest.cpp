/*
 * Holds the plan layout against two yardsticks. The first tests parse the fixture tables into
 * expected lists and rows, a second derivation of the same plan, and compare them with what
 * PersonalPlanLayout::write() hands to a RecordingWriter. Lists are addressed by index, so the
 * order of their records is part of the comparison. PersonalPlanInstallTest runs the same layout
 * through ExtrasInstaller on a real database, to check the order of the statements, the renames by
 * id and the stop at a failure.
 */
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "core/db/PlanRowWriter.h"
#include "core/startup/CatalogueCSV.h"
#include "personal_plan/PersonalPlanLayout.h"
#include "personal_plan/PersonalPlanTargets.h"
#include "personal_plan/PlanCandidateLists.h"
#include "plans/ExtrasInstaller.h"

#include "platform/foundation/Bundle.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace tolvane::test;
using TargetClass = PersonalPlanTargets::TargetClass;

namespace {

// The path is built from the source directory fixed at compile time, so the working directory does
// not matter. A file that does not open fails the test and gives an empty text, in which the
// parsers find nothing.
QStringList fixtureLines(const char* name)
{
    QFile file(QStringLiteral(TOLVANE_SOURCE_DIR "/tests/personal_plan/fixtures/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// A line such as "| 3 | a | |" splits into an empty text before the first bar and another after
// the last; both are dropped. Empty cells between bars stay, so that a cell's position still names
// its column.
QStringList cells(const QString& tableLine)
{
    QStringList out = tableLine.split(QLatin1Char('|'));
    out = out.mid(1, out.size() - 2);
    for (QString& c : out)
        c = c.trimmed();
    return out;
}

// The expected lists, read from the tables as they stand.
struct ExpectedList
{
    QString name;
    QString group;
    QList<QStringList> rows; // id, group, primary, secondary
};

// Walks the file line by line: a heading opens a list, and the numbered table rows after it belong
// to that list until the next heading.
QList<ExpectedList> expectedLists()
{
    // Of the groups only 1, 4, 5 and 6 are used: the list's name, its muscle group, and optionally
    // one position with a group of its own. The position and record count in the heading are
    // matched but not read.
    static const QRegularExpression heading(
        QStringLiteral(R"re(^\*`([a-z-]+)`: list position (\d+), (\d+) records, group "(\w+)"\.\*(?: Position (\d+) carries the group "(\w+)"\.)?)re"));
    QList<ExpectedList> lists;
    // -1 equals no position, so a list without an exception gives its own group to every record.
    int exceptionAt = -1;
    QString exceptionGroup;
    for (const QString& line : fixtureLines("candidate-lists.txt")) {
        const QRegularExpressionMatch m = heading.match(line);
        if (m.hasMatch()) {
            lists.append({m.captured(1), m.captured(4), {}});
            // Set anew at each heading, so that one list's exception does not leak into the next.
            exceptionAt = m.captured(5).isEmpty() ? -1 : m.captured(5).toInt();
            exceptionGroup = m.captured(6);
            continue;
        }
        const QStringList c = cells(line);
        // Passes over the column titles, the ruling and the prose: a record has four cells and
        // starts with a digit. Rows before the first heading have no list to go to.
        if (c.size() != 4 || lists.isEmpty() || c[0].isEmpty() || !c[0][0].isDigit())
            continue;
        // The position printed in the table is used and not a count of the rows, since the
        // exception in the heading refers to that number.
        const int position = c[0].toInt();
        lists.last().rows.append({c[1], position == exceptionAt ? exceptionGroup : lists.last().group, c[2], c[3]});
    }
    return lists;
}

// The catalogue line of each built-in id, as the resources hold it.
QHash<QString, QStringList> catalogueLines()
{
    // Inserting an id again replaces its line, so for an id found in several tables the order of
    // the three files below decides which line counts.
    QHash<QString, QStringList> byId;
    for (const char* table : {"Exercises70.csv", "ExercisesPro.csv", "ExercisesProNew.csv"}) {
        QString error;
        const auto lines = CatalogueCSV::readResource(QLatin1String(table), &error);
        // A table that cannot be read fails the test and counts as empty, and the others are still
        // loaded.
        EXPECT_TRUE(lines) << error.toStdString();
        for (const CatalogueCSV::Line& line : lines.value_or(QList<CatalogueCSV::Line> {}))
            byId.insert(line.fields[CatalogueCSV::Id], line.fields);
    }
    return byId;
}

// A plan writer that records what it is asked to write, for the layout alone.
struct RecordingWriter : PlanRowWriter
{
    QList<ExerciseRecord> updated, inserted;
    QList<QStringList> header, rows;
    // The comma keeps the record and then gives true. This writer refuses nothing, so a false from
    // the layout would be the layout's own.
    bool updateExerciseById(const ExerciseRecord& r) override { return updated << r, true; }
    bool insertOrReplaceExercise(const ExerciseRecord& r) override { return inserted << r, true; }
    bool insertWorkoutHeader(const QString& n, const QString& d, const QString& o) override
    {
        return header << QStringList {n, d, o}, true;
    }
    // The nine values are later addressed by position: 2 is the order, 5 and 6 are sets and reps,
    // 7 is the exercise id. Changing their sequence here would silently change what those checks
    // look at.
    bool insertWorkoutRow(const QString& n, const QString& e, const QString& o, const QString& s, const QString& g,
                          const QString& ts, const QString& tr, const QString& id, const QString& d) override
    {
        return rows << QStringList {n, e, o, s, g, ts, tr, id, d}, true;
    }
};

// Without indexes all sixteen are 0, so each list gives its first entries. Name and description
// are fixed, and the header check relies on both.
PersonalPlanInput input(qint64 userType, qint64 goal, qint64 place, qint64 frequency, std::array<qint64, 16> indexes = {})
{
    return {QStringLiteral("Plan 1"), QStringLiteral("About it"), userType, goal, place, frequency, indexes};
}

} // namespace

// Needs no database of its own: the rows end in a RecordingWriter and the expectations come from
// files.
class PersonalPlanLayoutTest : public PlatformTest
{
};

TEST_F(PersonalPlanLayoutTest, TheListsAreTheTablesRecordByRecordAndFollowTheBuiltInRowRule)
{
    const QList<ExpectedList> expected = expectedLists();
    // Checked before the loop, which uses one position for both sides.
    ASSERT_EQ(expected.size(), PlanCandidateLists::kListCount);
    const auto lists = PlanCandidateLists::form();
    const QHash<QString, QStringList> catalogue = catalogueLines();
    QString error;
    // The ids of the pack's table alone. Their records are held against the catalogue line as well
    // as against the fixture.
    QSet<QString> pack;
    const auto packLines = CatalogueCSV::readResource("ExercisesPro.csv", &error);
    ASSERT_TRUE(packLines) << error.toStdString();
    for (const CatalogueCSV::Line& line : *packLines)
        pack.insert(line.fields[CatalogueCSV::Id]);
    int records = 0, packRecords = 0;
    QSet<QString> ids;
    for (int p = 0; p < PlanCandidateLists::kListCount; ++p) {
        EXPECT_EQ(QString::fromLatin1(PlanCandidateLists::data()[p].name), expected[p].name);
        // Stops at a difference in length, because the loop below indexes the expected rows by the
        // position in the real list.
        ASSERT_EQ(lists[p].size(), expected[p].rows.size()) << expected[p].name.toStdString();
        for (int i = 0; i < lists[p].size(); ++i) {
            const ExerciseRecord& r = lists[p][i];
            const QStringList& e = expected[p].rows[i];
            const std::string where = expected[p].name.toStdString() + " " + std::to_string(i);
            EXPECT_EQ(r.id, e[0]) << where;
            EXPECT_EQ(r.musclegroup, e[1]) << where;
            EXPECT_EQ(r.primaryMuscle, e[2]) << where;
            EXPECT_EQ(r.secondaryMuscle, e[3]) << where;
            // The built-in row rule over the catalogue's line of that id.
            ASSERT_TRUE(catalogue.contains(r.id)) << where;
            const QStringList& line = catalogue[r.id];
            // Muscle group and muscles come from the fixture, everything else from the catalogue
            // line: the icon serves as both icon and image, and name and description are looked up
            // by their text keys. The values follow the field order of ExerciseRecord.
            const ExerciseRecord byRule {platform::defaultTableText(line[CatalogueCSV::NameKey]), e[1], e[2], e[3],
                                         line[CatalogueCSV::Icon], line[CatalogueCSV::Icon], "video",
                                         platform::defaultTableText(line[CatalogueCSV::DescriptionKey]), "skill", r.id};
            EXPECT_EQ(r, byRule) << where;
            EXPECT_FALSE(r.name.isEmpty()) << where;
            // For pack exercises the muscles must also be those of the catalogue line. For others
            // the list may differ from it, which is why the rule above takes them from the
            // fixture.
            if (pack.contains(r.id)) {
                ++packRecords;
                const QStringList packLine = catalogue[r.id];
                EXPECT_EQ(r.musclegroup, packLine[CatalogueCSV::Musclegroup]) << where << ": as the pack's line";
                EXPECT_EQ(r.primaryMuscle, packLine[CatalogueCSV::PrimaryMuscle]) << where;
                EXPECT_EQ(r.secondaryMuscle, packLine[CatalogueCSV::SecondaryMuscle]) << where;
                EXPECT_EQ(r.image, packLine[CatalogueCSV::Image]) << where;
            }
            ids.insert(r.id);
            ++records;
        }
    }
    EXPECT_EQ(records, 348);
    // One fewer than the records, because exactly one exercise stands in two places: "100011",
    // which both the gym and the home list for the biceps offer.
    EXPECT_EQ(ids.size(), 347);
    // Counts records and not distinct ids, each list entry by itself.
    EXPECT_EQ(packRecords, 155);
}

TEST_F(PersonalPlanLayoutTest, PicksAndTargetValues)
{
    using P = std::array<int, 3>;
    // Three neighbours are taken upwards while they fit: 16, 17, 18 in a list of 19. From 17 the
    // third would be 19, past the end, so the picks count downwards instead: 17, 16, 15.
    EXPECT_EQ(PersonalPlanTargets::pickPositions(19, 16), (P {16, 17, 18}));
    EXPECT_EQ(PersonalPlanTargets::pickPositions(19, 17), (P {17, 16, 15}));
    EXPECT_EQ(PersonalPlanTargets::pickPositions(19, 18), (P {18, 17, 16}));
    EXPECT_EQ(PersonalPlanTargets::pickPositions(19, 0), (P {0, 1, 2}));

    struct Case
    {
        qint64 userType, goal;
        QStringList values; // main sets, main reps, second sets, second reps, cardio minutes
    };
    // Values outside the options, 3 and -1 here, fall into a common default: the sets and reps of
    // 1/1, but 40 minutes of cardio where 1/1 gives 45.
    const Case cases[] = {
        {2, 2, {"4", "5 reps.", "2", "20 reps.", "60 Min."}},  {0, 0, {"3", "15 reps.", "1", "10 reps.", "30 Min."}},
        {1, 1, {"3", "10 reps.", "2", "15 reps.", "45 Min."}}, {3, 3, {"3", "10 reps.", "2", "15 reps.", "40 Min."}},
        {-1, -1, {"3", "10 reps.", "2", "15 reps.", "40 Min."}},
    };
    for (const Case& c : cases) {
        const PersonalPlanTargets t(c.userType, c.goal);
        EXPECT_EQ((QStringList {t.mainSets(), t.mainReps(), t.secondSets(), t.secondReps(), t.cardioMinutes()}), c.values)
            << c.userType << "/" << c.goal;
    }
    const PersonalPlanTargets t(2, 2);
    // Cardio is one set with the minutes in the place of the reps.
    EXPECT_EQ(t.targets(TargetClass::Cardio), (std::pair<QString, QString> {"1", "60 Min."}));
    // The remaining classes fix the number of sets and take only the reps from the answers: "5
    // reps." is the main value of 2/2 and "20 reps." its second one.
    EXPECT_EQ(t.targets(TargetClass::TwoSetsMainReps), (std::pair<QString, QString> {"2", "5 reps."}));
    EXPECT_EQ(t.targets(TargetClass::OneSetSecondReps), (std::pair<QString, QString> {"1", "20 reps."}));
    EXPECT_EQ(t.targets(TargetClass::FourSetsMainReps), (std::pair<QString, QString> {"4", "5 reps."}));

    // legs-gym at its last index in a three-day gym plan with other goals: rows 1, 2, 3.
    std::array<qint64, 16> indexes {};
    // 36 is the last position of 37, so the three picks are 36, 35 and 34, counted downwards.
    indexes[PlanCandidateLists::LegsGym] = 36;
    RecordingWriter w;
    ASSERT_TRUE(PersonalPlanLayout::write(w, input(1, 1, 0, 1, indexes)));
    const auto legs = PlanCandidateLists::form()[PlanCandidateLists::LegsGym];
    // Row 0 is the day's separator. The template asks for the first, third and second pick in rows
    // 1 to 3, hence 36, 34, 35.
    EXPECT_EQ(w.rows[1][7], legs[36].id);
    EXPECT_EQ(w.rows[2][7], legs[34].id);
    EXPECT_EQ(w.rows[3][7], legs[35].id);
}

namespace {

// One template table as it stands: its columns' cells by order, and the beginner's omissions.
struct ExpectedTemplate
{
    QStringList columns; // "gym", "home" or "gym, goal 0" ...
    QList<std::pair<int, QStringList>> rows;
    QString beginner;
};

// Each title line opens a template and the lines below it fill the last one opened. The templates
// stay in file order, because expectedRows() uses the frequency answer as the position in this
// list.
QList<ExpectedTemplate> expectedTemplates()
{
    QList<ExpectedTemplate> templates;
    for (const QString& line : fixtureLines("day-templates.txt")) {
        if (line.contains(QLatin1String("training days (frequency"))) {
            templates.append(ExpectedTemplate {});
        } else if (line.startsWith(QLatin1String("| order"))) {
            // The cell over the orders is dropped here and again in each row, so that a heading
            // and the cells below it share one position.
            templates.last().columns = cells(line).mid(1);
        } else if (line.startsWith(QLatin1String("Beginner template"))) {
            templates.last().beginner = line;
        } else if (line.startsWith(QLatin1String("| ")) && line.size() > 2 && line[2].isDigit()) {
            // A row is known by the digit after its first bar, which the heading and the ruling do
            // not have.
            const QStringList c = cells(line);
            templates.last().rows.append({c[0].toInt(), c.mid(1)});
        }
    }
    return templates;
}

// The orders a beginner leaves out in that column, by the sentence under the table.
QList<int> omissions(const QString& sentence, const QString& place, bool goalZero)
{
    // The rules stand after the first colon, separated by semicolons, each with its own condition
    // and its own orders.
    const QString rules = sentence.section(QLatin1Char(':'), 1);
    for (const QString& rule : rules.split(QLatin1Char(';'))) {
        if (!rule.contains(QLatin1String("without orders")))
            continue;
        // The words before "without orders" say whom the rule is for. They are kept apart from the
        // numbers, or the 0 of "goal 0" would be read as an order.
        const QString who = rule.section(QLatin1String("without orders"), 0, 0);
        // "Beginner template, both places: without ..." holds for every column of its table.
        const bool everyColumn = sentence.startsWith(QLatin1String("Beginner template, both places"));
        const bool placeFits = everyColumn || who.contains(QLatin1String("both places")) || who.contains(place);
        // A rule has to fit both place and goal, except where one sentence covers the whole table.
        const bool goalFits = everyColumn
            || (goalZero ? who.contains(QLatin1String("goal 0")) : who.contains(QLatin1String("other goals")));
        if (!placeFits || !goalFits)
            continue;
        QList<int> orders;
        static const QRegularExpression number(QStringLiteral("\\d+"));
        auto it = number.globalMatch(rule.section(QLatin1String("without orders"), 1));
        while (it.hasNext())
            orders << it.next().captured().toInt();
        // The first rule that fits decides; later ones are not added to it.
        return orders;
    }
    // With no fitting rule the beginner leaves nothing out and gets the full column.
    return {};
}

// Built once at the first call, from the names in the real data, so that a name in a template cell
// finds the index its list has in the code.
const QHash<QString, int>& listPositions()
{
    static const QHash<QString, int> positions = [] {
        QHash<QString, int> p;
        for (int i = 0; i < PlanCandidateLists::kListCount; ++i)
            p.insert(QString::fromLatin1(PlanCandidateLists::data()[i].name), i);
        return p;
    }();
    return positions;
}

// The rows a plan of those answers must write, derived from the tables.
QList<QStringList> expectedRows(const PersonalPlanInput& in)
{
    const QList<ExpectedTemplate> templates = expectedTemplates();
    // The frequency is used as a position without a default, so callers must keep to 0 to 3, as
    // the loops below do.
    const ExpectedTemplate& t = templates.at(int(in.frequency));
    const QString place = in.place == 0 ? QStringLiteral("gym") : QStringLiteral("home");
    const bool goalZero = in.goal == 0;
    // A table with two columns separates only gym from home; the others separate the goals too. If
    // no heading fits, every cell reads as empty and no row is expected.
    int column = 0;
    for (; column < t.columns.size(); ++column) {
        const QString& c = t.columns[column];
        if (c.startsWith(place) && (t.columns.size() == 2 || c.contains(goalZero ? "goal 0" : "other goals")))
            break;
    }
    // User types 1 and 2 get the full template. Every other value counts as a beginner, including
    // values that are no option.
    const bool beginner = in.userType != 1 && in.userType != 2;
    const QList<int> left = beginner ? omissions(t.beginner, place, goalZero) : QList<int> {};
    const auto lists = PlanCandidateLists::form();
    const PersonalPlanTargets targets(in.userType, in.goal);
    // An exercise cell has three words: the list's name, which of its three picks is meant, and
    // the letters of its target class. These two maps read the second and the third.
    static const QHash<QString, int> pickNumbers {{"1st", 0}, {"2nd", 1}, {"3rd", 2}};
    static const QHash<QString, TargetClass> classes {{"M", TargetClass::Main},
                                                       {"S", TargetClass::Second},
                                                       {"C", TargetClass::Cardio},
                                                       {"2M", TargetClass::TwoSetsMainReps},
                                                       {"1S", TargetClass::OneSetSecondReps},
                                                       {"4M", TargetClass::FourSetsMainReps}};
    QList<QStringList> rows;
    for (const auto& [order, row] : t.rows) {
        const QString cell = row.value(column);
        // An empty cell means that this order does not exist in the column. Omitted orders leave
        // gaps: the rows after them keep their numbers and do not move up.
        if (cell.isEmpty() || left.contains(order))
            continue;
        const QString o = QString::number(order);
        if (cell.startsWith(QLatin1String("separator"))) {
            // The day's name stands in quotes. The texts "musclegroup" and "id" are literal values
            // in a separator's row, not results of a lookup.
            const QString day = cell.section(QLatin1Char('"'), 1, 1);
            rows.append({in.name, day, o, "YES", "musclegroup", "", "", "id", in.description});
            continue;
        }
        const QStringList parts = cell.split(QLatin1Char(' '));
        const int list = listPositions().value(parts[0], -1);
        EXPECT_GE(list, 0) << cell.toStdString();
        // The list's length and the drawn index give three positions, and the pick word chooses
        // one of them.
        const int at = PersonalPlanTargets::pickPositions(int(lists[list].size()), int(in.indexes[list]))[pickNumbers[parts[1]]];
        const ExerciseRecord& r = lists[list][at];
        const auto [sets, reps] = targets.targets(classes.value(parts[2]));
        rows.append({in.name, r.name, o, "NO", r.musclegroup, sets, reps, r.id, in.description});
    }
    return rows;
}

} // namespace

TEST_F(PersonalPlanLayoutTest, EveryColumnOfTheTemplatesFullAndBeginnerForSeveralSetsOfIndexes)
{
    // First entries, last entries and a mixture: the last ones force the picks to count downwards,
    // and the mixture gives the lists different indexes, so that two lists exchanged by mistake
    // would be noticed.
    std::array<qint64, 16> zeros {}, last {}, mixed {};
    for (int p = 0; p < PlanCandidateLists::kListCount; ++p) {
        last[p] = PlanCandidateLists::size(p) - 1;
        mixed[p] = (p * 7 + 3) % PlanCandidateLists::size(p);
    }
    int compared = 0;
    // 3 sets of indexes, 4 frequencies, 2 places, 2 goals and 2 user types make the 96 plans
    // counted below. User type 0 stands for the beginner and 1 for the full template.
    for (const auto& indexes : {zeros, last, mixed})
        for (qint64 frequency = 0; frequency < 4; ++frequency)
            for (qint64 place : {0, 1})
                for (qint64 goal : {0, 1})
                    for (qint64 userType : {0, 1}) {
                        const PersonalPlanInput in = input(userType, goal, place, frequency, indexes);
                        RecordingWriter w;
                        ASSERT_TRUE(PersonalPlanLayout::write(w, in));
                        // Compares whole rows in order, so a missing, extra or misplaced row fails
                        // as surely as a wrong value.
                        EXPECT_EQ(w.rows, expectedRows(in))
                            << "frequency " << frequency << " place " << place << " goal " << goal << " user " << userType;
                        EXPECT_EQ(w.header, (QList<QStringList> {{"Plan 1", "About it", "0"}}));
                        ++compared;
                    }
    // Guards the loops themselves: with one of them empty the comparisons would pass without
    // having run.
    EXPECT_EQ(compared, 96);

    // The example plan: two days at home for a beginner, then for an advanced user.
    RecordingWriter beginner, advanced;
    ASSERT_TRUE(PersonalPlanLayout::write(beginner, input(0, 0, 1, 0)));
    ASSERT_TRUE(PersonalPlanLayout::write(advanced, input(1, 0, 1, 0)));
    QStringList orders;
    for (const QStringList& r : beginner.rows)
        orders << r[2];
    // Orders 2, 4, 10, 12 and 14 are missing: 12 of the 17 rows of the advanced plan remain, under
    // their old numbers.
    EXPECT_EQ(orders, QString("0 1 3 5 6 7 8 9 11 13 15 16").split(' '));
    EXPECT_EQ(advanced.rows.size(), 17);
    EXPECT_EQ(beginner.rows[0][1], "Monday");
    // Position 6 in the shortened plan holds order 8, where the second day begins.
    EXPECT_EQ(beginner.rows[6][1], "Thursday");
}

TEST_F(PersonalPlanLayoutTest, OtherAnswerValuesChooseTheirClassesAndOtherFrequenciesWriteNoDay)
{
    struct Case
    {
        // The plan under test, and one with ordinary answers that must give the same rows.
        PersonalPlanInput in, as;
    };
    const Case cases[] = {
        {input(0, 1, 2, 1), input(0, 1, 1, 1)}, // place 2 is home
        {input(1, 3, 0, 2), input(1, 1, 0, 2)}, // goal 3 is another goal
        {input(3, 1, 0, 3), input(0, 1, 0, 3)}, // user type 3 is a beginner
    };
    for (const Case& c : cases) {
        RecordingWriter a, b;
        ASSERT_TRUE(PersonalPlanLayout::write(a, c.in));
        ASSERT_TRUE(PersonalPlanLayout::write(b, c.as));
        QList<QStringList> ra = a.rows, rb = b.rows;
        // Goes over pointers so that both copies are changed in place; the recorded rows
        // themselves are left alone.
        for (QList<QStringList>* rows : {&ra, &rb})
            for (QStringList& r : *rows)
                r[5] = r[6] = QString(); // the targets follow the answers themselves
        EXPECT_EQ(ra, rb);
    }
    // No template belongs to these values, yet the layout succeeds: the plan's own row and the 44
    // updates and 44 inserts of the catalogue are still written, only the days are missing.
    for (qint64 frequency : {4, -1}) {
        RecordingWriter w;
        ASSERT_TRUE(PersonalPlanLayout::write(w, input(1, 1, 0, frequency)));
        EXPECT_TRUE(w.rows.isEmpty()) << frequency;
        EXPECT_EQ(w.header.size(), 1) << frequency;
        EXPECT_EQ(w.updated.size(), 44) << frequency;
        EXPECT_EQ(w.inserted.size(), 44) << frequency;
    }
}

class PersonalPlanInstallTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(createCurrentDatabase());
    }
    void TearDown() override
    {
        // A hook may refer to locals of the test that set it, so it must be gone before anything
        // else runs.
        DBConnection::setStatementHookForTesting({});
        PlatformTest::TearDown();
    }
    // The caller's part around the layout: open, write, close.
    static bool writePlan(const PersonalPlanInput& in)
    {
        ExtrasInstaller& installer = ExtrasInstaller::sharedManager();
        installer.openDB();
        const bool written = PersonalPlanLayout::write(installer, in);
        // Closing comes first in the condition, so the database is closed even when the layout
        // failed. The other order would skip it.
        return installer.closeDB() && written;
    }
    // A query without a result row reads as 0.
    static int count(const QString& sql, const QVariantList& binds = {}) { return tableRows(sql, binds).value(0).value(0).toInt(); }
};

TEST_F(PersonalPlanInstallTest, EveryUpdateByIdRunsBeforeTheFirstInsertAndRenamedBuiltInsFollow)
{
    const auto lists = PlanCandidateLists::form();
    // A home exercise, although the plan below is for a gym: the catalogue part covers the picks
    // of both places.
    const ExerciseRecord& renamed = lists[PlanCandidateLists::ChestHome][0];
    // The pick stored under an older name, with an entry and a logged set under its id.
    ASSERT_TRUE(execute("INSERT INTO EXERCISE VALUES ('Old Name', 'Chest', 'x', 'y', 'i', 'i', 'v', 'd', 's', ?)", {renamed.id}));
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, exercise_id) "
                        "VALUES ('Mine', 'Old Name', '1', 'NO', ?)",
                        {renamed.id}));
    ASSERT_TRUE(execute("INSERT INTO LOG (date, exercise_name, workout_name, set_nr, weight, reps, notes, exercise_id) "
                        "VALUES ('2026-01-05 10:00:00 +0000', 'Old Name', 'Mine', ' 1', '20', '10', '', ?)",
                        {renamed.id}));
    QStringList statements;
    // Notes only the first word of statements on EXERCISE. The renames in WORKOUT and LOG run as
    // well but are not counted, hence 88 and not more.
    DBConnection::setStatementHookForTesting([&](const QString& sql) {
        if (sql.startsWith(QLatin1String("UPDATE EXERCISE")) || sql.startsWith(QLatin1String("INSERT OR REPLACE INTO EXERCISE")))
            statements << sql.section(QLatin1Char(' '), 0, 0);
        return true;
    });
    std::array<qint64, 16> indexes {};
    indexes[PlanCandidateLists::BicepsHome] = 0; // with biceps-gym at 0 both pick "100011"
    ASSERT_TRUE(writePlan(input(1, 1, 0, 0, indexes)));
    ASSERT_EQ(statements.size(), 88);
    // Positions 0 to 43 are the updates and 44 is the first insert. A rename that came after an
    // insert of the new name would find that name already taken by another row.
    EXPECT_EQ(statements.lastIndexOf("UPDATE"), 43) << "all 44 updates before the first insert";
    EXPECT_EQ(statements.indexOf("INSERT"), 44);

    EXPECT_EQ(count("SELECT COUNT(*) FROM EXERCISE WHERE name = 'Old Name'"), 0);
    EXPECT_EQ(tableRows("SELECT name FROM EXERCISE WHERE id = ?", {renamed.id}), (QList<QStringList> {{renamed.name}}));
    EXPECT_EQ(tableRows("SELECT workout_exercise_name FROM WORKOUT WHERE workout_name = 'Mine'"),
              (QList<QStringList> {{renamed.name}}));
    // The entry and the logged set are found by the exercise's id, so both take the new name
    // although the plan does not mention them.
    EXPECT_EQ(tableRows("SELECT exercise_name FROM LOG"), (QList<QStringList> {{renamed.name}}));
    // Two lists pick this exercise and it is inserted twice; the second insert replaces the first
    // and one row is left.
    EXPECT_EQ(count("SELECT COUNT(*) FROM EXERCISE WHERE id = '100011'"), 1);
    // Home and cardio picks of a gym plan are in the catalogue too.
    EXPECT_EQ(count("SELECT COUNT(*) FROM EXERCISE WHERE id = ?", {lists[PlanCandidateLists::CardioHome][0].id}), 1);
    // The plan's own row and the 17 rows of a two-day gym plan in its full form.
    EXPECT_EQ(count("SELECT COUNT(*) FROM WORKOUT WHERE workout_name = 'Plan 1'"), 1 + 17);
    // The first day and the plan's own row share order 0, so the separator flag is needed to reach
    // each of them.
    EXPECT_EQ(tableRows("SELECT workout_exercise_name, target_set_nr, exercise_id FROM WORKOUT WHERE workout_name = 'Plan 1' "
                        "AND order_nr = '0' AND is_separator = 'YES'"),
              (QList<QStringList> {{"Monday", "", "id"}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM WORKOUT WHERE workout_name = 'Plan 1' AND order_nr = '0' AND is_separator = 'NO' "
                    "AND exercise_id IS NULL AND workout_exercise_name IS NULL"),
              1);
}

TEST_F(PersonalPlanInstallTest, ACollisionStopsThePlanThereAndAnIndexOutsideItsListWritesNothing)
{
    const auto lists = PlanCandidateLists::form();
    // The three picks from AbsGym are updated first, so the failure below comes after some updates
    // have run.
    const ExerciseRecord& pick = lists[PlanCandidateLists::AbsHome][0]; // the fourth update
    // The pick's row carries another name, and an exercise of the user's own holds the pick's name.
    ASSERT_TRUE(execute("INSERT INTO EXERCISE VALUES ('Other Name', 'Abdominals', 'x', 'y', 'i', 'i', 'v', 'd', 's', ?)",
                        {pick.id}));
    // The rename by id would give the pick a name that this row already holds, and the update
    // fails on it.
    ASSERT_TRUE(execute("INSERT INTO EXERCISE VALUES (?, 'Abdominals', 'mine', 'mine', 'i', 'i', 'v', 'mine', 's', 'id')",
                        {pick.name}));
    const int before = count("SELECT COUNT(*) FROM EXERCISE");
    EXPECT_FALSE(writePlan(input(1, 1, 0, 0)));
    // The user's own exercise keeps its contents: the plan neither overwrites nor removes it.
    EXPECT_EQ(tableRows("SELECT primary_muscle FROM EXERCISE WHERE name = ?", {pick.name}), (QList<QStringList> {{"mine"}}));
    EXPECT_EQ(tableRows("SELECT name FROM EXERCISE WHERE id = ?", {pick.id}), (QList<QStringList> {{"Other Name"}}));
    const ExerciseRecord& earlier = lists[PlanCandidateLists::AbsGym][0];
    EXPECT_EQ(tableRows("SELECT name FROM EXERCISE WHERE id = ?", {earlier.id}).size(), 0) << "an update writes no new row";
    EXPECT_EQ(count("SELECT COUNT(*) FROM EXERCISE"), before) << "no insert after the failure";
    // Both counts are equal only if the failed plan left no row, not even its own header.
    EXPECT_EQ(count("SELECT COUNT(*) FROM WORKOUT"), count("SELECT COUNT(*) FROM WORKOUT WHERE workout_name <> 'Plan 1'"));

    std::array<qint64, 16> outside {};
    // One past the end and one before the start, the nearest values outside the list on each side.
    for (qint64 bad : {qint64(PlanCandidateLists::size(PlanCandidateLists::LegsHome)), qint64(-1)}) {
        outside[PlanCandidateLists::LegsHome] = bad;
        QStringList statements;
        // Every statement is noted and let through, so the check does not depend on the database
        // refusing anything.
        DBConnection::setStatementHookForTesting([&](const QString& sql) { return statements << sql, true; });
        // The indexes are checked before the first write; otherwise the catalogue updates of
        // earlier lists would already appear among the statements.
        EXPECT_FALSE(writePlan(input(1, 1, 1, 1, outside))) << bad;
        DBConnection::setStatementHookForTesting({});
        for (const QString& s : statements)
            EXPECT_FALSE(s.startsWith("UPDATE") || s.startsWith("INSERT")) << bad << ": " << s.toStdString();
    }
}
