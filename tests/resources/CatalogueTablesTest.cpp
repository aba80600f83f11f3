/*
 * Checks the three built-in catalogue tables as data: their numbering, row form, keys, muscles and
 * English names. The fixture loads the tables in import order before each test and also files
 * every row under its id, so a test can walk the tables or pick single rows. One test needs no
 * files and feeds the reader short byte strings instead. The expected numbers are written out
 * here, so a change to a table has to be matched in this code.
 */
#include "CatalogueTable.h"
#include "support/TestEnvironment.h"

#include "platform/foundation/Bundle.h"

#include <map>
#include <set>

using namespace tolvane::test;
using platform::Bundle;

namespace {

const QStringList kMuscleGroupNames {"Abdominals", "Arms", "Back", "Chest", "Shoulders", "Legs", "Cardio", "Stretch"};

// Catalogue numbers of the exercise pack: 71 to 282 but for ten numbers.
std::set<int> packNumbers()
{
    // 71 to 282 are 212 numbers; without the ten gaps 202 remain.
    std::set<int> n;
    for (int i = 71; i <= 282; ++i)
        n.insert(i);
    for (int gap : {80, 105, 116, 120, 143, 162, 170, 176, 224, 257})
        n.erase(gap);
    return n;
}

std::set<int> range(int from, int to)
{
    std::set<int> n;
    for (int i = from; i <= to; ++i)
        n.insert(i);
    return n;
}

// tables keeps the order of catalogueFileNames(), on which the block comparison and the import
// replay rely.
class CatalogueTablesTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        for (const QString& name : catalogueFileNames()) {
            auto table = CatalogueTable::load(name);
            // A fatal failure here makes googletest skip the test body, so no test runs on a
            // partly filled fixture.
            ASSERT_TRUE(table) << name.toStdString() << " is missing or not UTF-8";
            tables.push_back(*table);
            // Rows are copied into the map, and a repeated id would silently keep the later row;
            // the block test is what rules out repeats.
            for (const CatalogueLine& l : table->lines)
                byId[l.id()] = l;
        }
    }

    QString where(const CatalogueTable& t, const CatalogueLine& l) const
    {
        return QStringLiteral("%1:%2").arg(t.fileName).arg(l.line);
    }
    // Drops the closing N of a name key, so "crunchesN" gives "crunches". The key must not be
    // empty.
    static QString stem(const QString& nameKey) { return nameKey.chopped(1); }

    std::vector<CatalogueTable> tables;
    std::map<QString, CatalogueLine> byId;
};

} // namespace

TEST(CatalogueReader, ReadsLinesAsTheImporterDoes)
{
    // The rows cover no data at all, a carriage return after the id, twelve fields of which ten
    // are kept, a short line that is skipped, quotes that stay part of the text, and a blank line
    // at the end. The text after a final line break is one empty field, so it falls under the
    // ten-field rule too.
    struct Case
    {
        const char* bytes;
        int lines;
        const char* lastField; // of the first data line
        const char* firstField;
    } cases[] = {
        {"", 0, "", ""},
        {"header only", 0, "", ""},
        {"h\na;b;c;d;e;f;g;h;i;100012\r\n", 1, "100012", "a"},
        {"h\na;b;c;d;e;f;g;h;i;7;extra;fields\n", 1, "7", "a"},
        {"h\ntoo;few;fields\n\"q\";b;c;d;e;f;g;h;i;8\n", 1, "8", "\"q\""},
        {"h\na;b;c;d;e;f;g;h;i;9\n\n", 1, "9", "a"},
    };
    for (const Case& c : cases) {
        auto t = CatalogueTable::parse("x.csv", QByteArray(c.bytes));
        // Fatal, because the lines below look into the table.
        ASSERT_TRUE(t) << c.bytes;
        ASSERT_EQ(int(t->lines.size()), c.lines) << c.bytes;
        if (c.lines > 0) {
            EXPECT_EQ(t->lines[0].id(), QString(c.lastField)) << c.bytes;
            EXPECT_EQ(t->lines[0].nameKey(), QString(c.firstField)) << c.bytes;
        }
    }
    // The byte FF cannot occur in UTF-8, so the whole table is refused, not just the line that
    // holds it.
    EXPECT_FALSE(CatalogueTable::parse("x.csv", QByteArray("h\n\xff\xfe;b\n")));
}

TEST_F(CatalogueTablesTest, EachTableHoldsItsBlockOfCatalogueNumbersInTheRowForm)
{
    // One block for each table, by position: 70, 202 and 137 numbers. The blocks do not overlap.
    const std::vector<std::set<int>> blocks {range(1, 70), packNumbers(), range(300, 436)};
    std::set<QString> ids;
    int total = 0;
    for (size_t b = 0; b < tables.size(); ++b) {
        std::set<int> numbers;
        for (const CatalogueLine& l : tables[b].lines) {
            const QString at = where(tables[b], l);
            ++total;
            // The set spans all three tables, so an id repeated in another file is caught as well.
            EXPECT_TRUE(ids.insert(l.id()).second) << "id " << l.id().toStdString() << " twice, " << at.toStdString();
            // Fatal, since the number is read from the fifth character on and means nothing
            // without this prefix: "1000112" gives 112.
            ASSERT_TRUE(l.id().startsWith("1000")) << at.toStdString();
            bool ok = false;
            const int number = l.id().mid(4).toInt(&ok);
            // Writing the number back rejects leading zeros: "071" reads as 71, which does not
            // give the same text.
            EXPECT_TRUE(ok && QString::number(number) == l.id().mid(4)) << at.toStdString();
            numbers.insert(number);
            EXPECT_TRUE(kMuscleGroupNames.contains(l.group())) << l.group().toStdString() << ", " << at.toStdString();
            EXPECT_TRUE(l.nameKey().endsWith('N')) << at.toStdString();
            // Name and description keys differ only in the last letter: "crunchesN" goes with
            // "crunchesD".
            EXPECT_EQ(l.descriptionKey(), stem(l.nameKey()) + "D") << at.toStdString();
            EXPECT_EQ(l.icon(), l.image()) << at.toStdString();
            // Fields 6 and 8 have no accessor in CatalogueLine and hold the same fixed word in
            // every row.
            EXPECT_EQ(l.fields[6], QString("video")) << at.toStdString();
            EXPECT_EQ(l.fields[8], QString("skill")) << at.toStdString();
            EXPECT_FALSE(l.primary().isEmpty() || l.secondary().isEmpty()) << at.toStdString();
        }
        // Comparing sets reports missing and surplus numbers alike; a repeated number would vanish
        // in the set, which is why the ids are checked one by one above.
        EXPECT_EQ(numbers, blocks[b]) << tables[b].fileName.toStdString();
    }
    // 70 + 202 + 137 rows.
    EXPECT_EQ(total, 409);

    // Rows per muscle group and block.
    const std::map<QString, std::vector<int>> perGroup {
        {"Abdominals", {8, 8, 35}}, {"Arms", {16, 83, 31}}, {"Back", {8, 15, 23}}, {"Chest", {10, 27, 20}},
        {"Shoulders", {10, 20, 13}}, {"Legs", {12, 43, 2}}, {"Cardio", {6, 6, 0}}, {"Stretch", {0, 0, 13}},
    };
    // The counts in each column add up to the size of that block, for example 8 + 16 + 8 + 10 + 10
    // + 12 + 6 + 0 = 70 in the first, so moving a row to another group breaks two entries.
    for (const auto& [group, counts] : perGroup)
        for (size_t b = 0; b < tables.size(); ++b) {
            const auto n = std::count_if(tables[b].lines.begin(), tables[b].lines.end(),
                                         [&](const CatalogueLine& l) { return l.group() == group; });
            EXPECT_EQ(int(n), counts[b]) << group.toStdString() << " in " << tables[b].fileName.toStdString();
        }
}

TEST_F(CatalogueTablesTest, CarriesTheKeysThatWorkoutsAndPlansNameByIdAndTheirMuscles)
{
    // Each pair is an id and the key without its closing letter. Spelling and case count, since
    // the comparison is exact: "bench-press" and "Butterfly" both stand as the tables have them.
    const std::vector<std::pair<const char*, const char*>> keys {
        {"10001", "bent-knee-hip-raise"}, {"10002", "cross-body-crunch"}, {"10003", "crunches"}, {"10004",
        "decline-crunch"}, {"10005", "leg-raise"}, {"10007", "side-bend"}, {"100010", "alternate-hammer-curl"},
        {"100011", "biceps-curl"}, {"100014", "concentration-curl"}, {"100016", "triceps-press"}, {"100018",
        "triceps-pushdown-with-v-bar"}, {"100019", "standing-one-arm-triceps-extension"}, {"100022",
        "bench-dips"}, {"100024", "Triceps-Dumbbell-Kickback"}, {"100025", "bench-press"}, {"100026",
        "Butterfly"}, {"100028", "Decline-Dumbbell-Bench-Press"}, {"100029", "Dumbbell-Incline-Bench-Press"},
        {"100030", "Dumbbell-Bench-Press"}, {"100031", "Dumbbell-Pullover"}, {"100033",
        "Barbell-Incline-Bench-Press"}, {"100035", "Hyperextensions"}, {"100036", "Rear-Deltoid-Row"},
        {"100037", "T-Bar-Row"}, {"100038", "V-Bar-Pulldown"}, {"100039", "Lat-Pulldown"}, {"100040",
        "Seated-Cable-Rows"}, {"100042", "Reverse-Grip-Bent-Over-Rows"}, {"100043", "barbell-upright-rows"},
        {"100045", "Bent-Over-Low-Pulley-Side-Lateral"}, {"100048", "Dumbbell-Shoulder-Press"}, {"100049",
        "Front-Cable-Raise"}, {"100050", "Machine-Shoulder-Military-Press"}, {"100051",
        "Seated-Barbell-Military-Press"}, {"100052", "Side-Lateral-Raise"}, {"100053", "Butt-Lift"}, {"100056",
        "Romanian-Deadlift"}, {"100058", "Standing-Leg-Curl"}, {"100059", "Barbell-Squat"}, {"100060",
        "Leg-Extensions"}, {"100061", "Leg-Press"}, {"100062", "Thigh-Abductor"}, {"100064",
        "Seated-Calf-Raise"}, {"100065", "Treadmill"}, {"100066", "Biking"}, {"100070", "Elliptical"},
        {"100075", "Dumbbell-Shrug"}, {"100084", "Dumbbell-Flys"}, {"100086",
        "Dumbbell-Lying-Rear-Lateral-Raise"}, {"100090", "Front-Dumbbell-Raise"}, {"100093", "Push-Ups"},
        {"100097", "Chest-Dips"}, {"100099", "Decline-Chest-Press"}, {"1000112",
        "Push-Ups-Close-and-Wide-Hand-Positions"}, {"1000142", "Seated-Overhead-Barbell-Triceps-Extension"},
        {"1000151", "Triceps-Pushdown"}, {"1000152", "Triceps-Pushdown-Rope-Attachment"}, {"1000153",
        "Alternate-Incline-Dumbbell-Curl"}, {"1000158", "Bicep-Curls-Machine"}, {"1000165",
        "Close-Grip-Standing-Barbell-Curl"}, {"1000169", "Dumbbell-Alternate-Bicep-Curl"}, {"1000171",
        "EZ-Bar-Curl"}, {"1000187", "Preacher-Curl"}, {"1000190", "Reverse-Bicep-Curls"}, {"1000199",
        "Standing-One-Arm-Cable-Curl"}, {"1000208", "Barbell-Ab-Rollout-On-Knees"}, {"1000210",
        "Decline-Oblique-Crunch"}, {"1000219", "Dumbbell-Lunge"}, {"1000220", "Dumbbell-Squat"}, {"1000229",
        "Lying-Machine-Squat"}, {"1000233", "Plie-Dumbbell-Squat"}, {"1000245",
        "Dumbbell-Seated-One-Leg-Calf-Raise"}, {"1000252", "Chin-Ups"}, {"1000256", "Dead-Lifts"}, {"1000267",
        "Barbell-Rear-Delt-Row"}, {"1000271", "Dumbbell-front-raises-2"}, {"1000301", "2-Sit-Up"}, {"1000305",
        "6-Dumbell-Rear-Fly"}, {"1000320", "21-Air-Bike"}, {"1000329", "30-Crunches-Floor"}, {"1000342",
        "43-Flat-Bench-Leg-Pull-In"}, {"1000349", "52-Bent-Over-Two-Dumbbell-Row"}, {"1000356",
        "59-Bench-Two-Arm-Dumbbell-Row"}, {"1000379", "84-Hammer-Grip-Incline-Dumbbell-Press"}
    };
    for (const auto& [id, key] : keys) {
        // Fatal, because at() throws on an id that is not there.
        ASSERT_TRUE(byId.count(id)) << id;
        const CatalogueLine& l = byId.at(id);
        EXPECT_EQ(l.nameKey(), QString(key) + "N") << id;
        // For these rows the picture has the name of the key, which is not true of the whole
        // catalogue: row 125 below has a key of its own but a borrowed picture.
        EXPECT_EQ(l.image(), QString(key)) << id;
    }

    // 230 shares the key and picture of 60, 125 shows the picture of 97.
    EXPECT_EQ(byId.at("1000230").nameKey(), byId.at("100060").nameKey());
    EXPECT_EQ(byId.at("1000230").image(), byId.at("100060").image());
    EXPECT_EQ(byId.at("1000125").image(), byId.at("100097").image());
    EXPECT_NE(byId.at("1000125").nameKey(), byId.at("100097").nameKey());

    // Rows 60 and 230 share a name key but not their muscles: the secondary one is Tibialis
    // Anterior for 60 and Gluteus Maximus for 230. An expectation must therefore go by id, not by
    // key.
    struct Muscles
    {
        const char* id;
        const char* group;
        const char* primary;
        const char* secondary;
    } rows[] = {
        // The sample workout's exercises.
        {"100048", "Shoulders", "Deltoid", "Trapezius"},
        {"100043", "Shoulders", "Deltoid", "Trapezius"},
        {"100052", "Shoulders", "Deltoid", "Trapezius"},
        {"100030", "Chest", "Pectoralis Major", "Triceps Brachii"},
        {"100028", "Chest", "Pectoralis Major", "Triceps Brachii"},
        {"100026", "Chest", "Pectoralis Major", "Pectoralis Major"},
        {"100059", "Legs", "Quadriceps Femoris", "Gluteus Maximus"},
        {"100062", "Legs", "Gluteus Maximus", "Quadriceps Femoris"},
        // Where the plans disagree, the catalogue's table of all built-in rows holds.
        {"100049", "Shoulders", "Deltoid", "Trapezius"},
        {"100060", "Legs", "Quadriceps Femoris", "Tibialis Anterior"},
        {"100067", "Cardio", "Quadriceps Femoris", "Gluteus Maximus"},
        {"1000230", "Legs", "Quadriceps Femoris", "Gluteus Maximus"},
        {"1000125", "Arms", "Triceps Brachii", "Pectoralis Major"},
        {"1000434", "Chest", "Pectoralis Major", "Pectoralis Minor"},
        {"1000388", "Stretch", "Adductor", "Adductor"},
    };
    for (const Muscles& m : rows) {
        const CatalogueLine& l = byId.at(m.id);
        EXPECT_EQ(l.group(), QString(m.group)) << m.id;
        EXPECT_EQ(l.primary(), QString(m.primary)) << m.id;
        EXPECT_EQ(l.secondary(), QString(m.secondary)) << m.id;
    }
}

TEST_F(CatalogueTablesTest, NamesAreDistinctTextsOfTheEnglishTableAndNoKeyLooksLikeAFrame)
{
    std::map<QString, QStringList> idsByName;
    std::set<QString> stems;
    for (const CatalogueTable& t : tables)
        for (const CatalogueLine& l : t.lines) {
            const QString at = where(t, l);
            // The lookup falls back to the key itself when a text is missing, so a non-empty
            // result would prove nothing; the key's presence is asked for separately.
            for (const QString& key : {l.nameKey(), l.descriptionKey()})
                EXPECT_TRUE(Bundle::main().hasLocalizedString(key, {}, "en")) << key.toStdString() << " of " << at.toStdString();
            // The language is given explicitly, so the result does not hang on the language the
            // test runs in.
            const QString name = Bundle::main().localizedString(l.nameKey(), {}, {}, "en");
            EXPECT_FALSE(name.trimmed().isEmpty()) << at.toStdString();
            EXPECT_FALSE(Bundle::main().localizedString(l.descriptionKey(), {}, {}, "en").trimmed().isEmpty()) << at.toStdString();
            idsByName[name] << l.id();
            // Keys and pictures go into one set because either could collide with a frame name.
            // "Dumbbell-front-raises-2" already ends like a frame and is fine only as long as
            // nothing is called "Dumbbell-front-raises".
            stems.insert(stem(l.nameKey()));
            stems.insert(l.image());
        }
    for (const auto& [name, ids] : idsByName) {
        if (ids.size() > 1) {
            // The ids stand in reading order, 60 from the first table before 230 from the second.
            // Any other shared name, or a third row under this one, fails.
            EXPECT_EQ(ids, QStringList({"100060", "1000230"})) << "the name \"" << name.toStdString() << "\" is shared";
        }
    }
    // Animation frames are named "<picture>-1" to "<picture>-3": no key or picture may be one of them.
    for (const QString& s : stems)
        for (const char* frame : {"-1", "-2", "-3"})
            EXPECT_FALSE(stems.count(s + frame)) << (s + frame).toStdString() << " would be a frame of " << s.toStdString();

    // Importing the three tables in order, each row replacing the stored row of the same name, leaves
    // 408 exercises, "Leg Extensions" under the id of 230.
    std::map<QString, QString> stored;
    // Assigning by name replaces the earlier id, so table and line order decide which id survives.
    for (const CatalogueTable& t : tables)
        for (const CatalogueLine& l : t.lines)
            stored[Bundle::main().localizedString(l.nameKey(), {}, {}, "en")] = l.id();
    // 409 rows less the one that is replaced: 230 comes after 60 and takes over its name.
    EXPECT_EQ(stored.size(), 408u);
    EXPECT_EQ(stored["Leg Extensions"], QString("1000230"));
}
