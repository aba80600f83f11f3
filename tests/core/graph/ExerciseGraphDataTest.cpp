/*
 * Follows logged sets from rows in LOG to the graph: a query by exercise name gives text rows in
 * date order, and these become two parallel lists of points, weight in one and repetitions in the
 * other. The tests insert rows, compare values and labels, and carry one case as far as a tap on
 * the graph view. Units and date formats come from the user defaults and the current locale, which
 * some tests change between checks. Failures are forced through hooks on the database connection,
 * and such a read gives an empty result.
 */
#include "GraphTestSupport.h"

#include "core/db/DBConnection.h"
#include "core/db/DatabaseSchema.h"
#include "core/db/LocaleDecimal.h"
#include "core/graph/ExerciseGraphData.h"
#include "core/graph/GraphPoint.h"
#include "core/graph/ZVGraphView.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"

#include <QTimeZone>
#include <QVariant>

#include <cmath>
#include <memory>

using namespace platform;

namespace {

// Fields are variants so that a row can carry a missing value in any of them.
struct LogRow
{
    QVariant exercise;
    QVariant weight;
    QVariant reps;
    QVariant date;
    QVariant musclegroup;
};

class ExerciseGraphDataTest : public graphtest::LogTest
{
protected:
    // Fills the columns the tests vary and gives the others fixed values. Values are bound, not
    // pasted into the SQL, so the apostrophe in a name such as Farmer's Walk needs no escaping. A
    // failed ASSERT_TRUE leaves just this helper, not the calling test.
    void insert(const QList<LogRow>& rows)
    {
        DBScope scope(m_c);
        for (const LogRow& r : rows)
            ASSERT_TRUE(m_c.exec("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, "
                                 "exercise_musclegroup, exercise_id, superset, workout_time, calories) "
                                 "VALUES (?, 'Push Day', '1', ?, ?, '', ?, ?, '12', 'NO', NULL, '0')",
                                 {r.exercise, r.weight, r.reps, r.date, r.musclegroup}));
    }
    // The fallback of -1 keeps a point without a value distinct from one whose stored NULL reads
    // as 0.
    static float value(const std::shared_ptr<const ZVGraphViewPoint>& p) { return p->yValue().value_or(-1); }
    static float value2(const std::shared_ptr<const ZVGraphViewPoint>& p) { return p->yValue2().value_or(-1); }

};

// A null variant that still has the string type; it marks a missing column value in the rows
// below.
const QVariant Null = QVariant(QMetaType::fromType<QString>());

} // namespace

TEST_F(ExerciseGraphDataTest, OnePositionPerLoggedSetInTimeOrder)
{
    const QString name = "Farmer's Walk";
    // Eight rows go in out of date order and six come back: Squat and the spelling without an
    // apostrophe are other exercises.
    insert({
        {name, "80.25", "10", "2026-03-04 18:30:00 +0000", "Legs"},
        {name, "72,5", "12", "2026-03-02 18:30:00 +0000", "Legs"},
        {"Squat", "140", "5", "2026-03-03 18:00:00 +0000", "Legs"}, // another exercise
        {name, Null, "8", "2026-03-04 18:31:00 +0000", "Legs"},
        {name, "75", Null, "2026-03-04 18:32:00 +0000", Null},
        {name, "  77.5 kg", "about ten", "2026-03-04 18:33:00 +0000", "Legs"},
        {name, "1.234,5", "9", Null, "Legs"}, // no date: sorts first
        {"Farmers Walk", "999", "1", "2026-03-01 10:00:00 +0000", "Legs"},
    });

    ExerciseGraphData data;
    const QList<QStringList> logData = data.getLogsForExercise(name);
    ASSERT_EQ(logData.size(), 6);
    // A row of the answer holds weight, date, muscle group and repetitions, in that order, still
    // as text.
    EXPECT_EQ(logData[1], (QStringList {"72,5", "2026-03-02 18:30:00 +0000", "Legs", "12"}));

    const ExerciseGraphPoints points = ExerciseGraphData::pointsFromLogData(logData);
    // Both lists have a point for each set, even where a value is missing, so an index means the
    // same set in both.
    ASSERT_EQ(points.points.size(), 6);
    ASSERT_EQ(points.points2.size(), 6);
    struct Expected
    {
        float weight;
        float reps;
        const char* xLabel;
    } expected[] = {
        {1.234f, 9, ""},       // the leading number of "1.234.5"; no date, no label
        {72.5f, 12, "3/2/26"}, // a decimal comma
        {80.25f, 10, "3/4/26"},
        {0, 8, "3/4/26"},  // NULL weight
        {75, 0, "3/4/26"}, // NULL repetitions and muscle group
        {77.5f, 0, "3/4/26"}, // texts that begin with a number, or with none
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(value(points.points[i]), expected[i].weight);
        EXPECT_FLOAT_EQ(value2(points.points2[i]), expected[i].reps);
        EXPECT_EQ(points.points[i]->xLabel(), expected[i].xLabel);
    }
}

TEST_F(ExerciseGraphDataTest, CalloutTextsFollowUnitsAndRegion)
{
    const auto weight = GraphPoint::initWithIDValue("2026-03-02 18:30:00 +0000", 72.5);
    const auto reps = GraphPoint::initWithID2Value("2026-03-02 18:30:00 +0000", 12);
    const auto distance = GraphPoint::initWithIDValue("2026-03-02 07:00:00 +0000", 10.456);
    const auto time = GraphPoint::initWithID2Value("2026-03-02 07:00:00 +0000", 29.6);
    // Cardio changes the units: the first value becomes a distance in km, the second a time in
    // minutes. Distances show two decimals, so 10.456 gives 10.46; minutes show none, so 29.6
    // gives 30.
    distance->setMusclegroup("Cardio");
    time->setMusclegroup("Cardio");

    EXPECT_EQ(weight->yLabel(), "72.50 kg");
    EXPECT_EQ(reps->yLabel2(), "12 reps.");
    EXPECT_EQ(distance->yLabel(), "10.46 km");
    EXPECT_EQ(time->yLabel2(), "30 Min.");
    UserDefaults::standard().setString("UnitWeight", "Lb"); // a unit the table does not name: the key itself
    // The point was made before the unit changed, so its text has to follow the setting at the
    // time of the call.
    EXPECT_EQ(weight->yLabel(), "72.50 Lb");

    CurrentLocale::setLocaleForTesting(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(weight->yLabel(), "72,50 Lb");
    EXPECT_EQ(weight->xLabel(), "02.03.26");
    // The day of a wall-clock date, whatever the time zone.
    CurrentLocale::setLocaleForTesting(QLocale(QLocale::English, QLocale::UnitedStates));
    CurrentLocale::setTimeZoneForTesting(QTimeZone("Pacific/Auckland"));
    // In Auckland this moment is already 3 March, 12:30; the label keeps the day as written.
    EXPECT_EQ(GraphPoint::initWithIDValue("2026-03-02 23:30:00 +0000", 1)->xLabel(), "3/2/26");
    CurrentLocale::setTimeZoneForTesting(QTimeZone("America/Los_Angeles"));
    // In Los Angeles it is still 1 March, 16:30, and the label again keeps the stored day.
    EXPECT_EQ(GraphPoint::initWithIDValue("2026-03-02 00:30:00 +0000", 1)->xLabel(), "3/2/26");
}

// The day labels as the region writes short dates: its own calendar (Islamic, Persian, Buddhist),
// digits and marks, whatever the platform's time zone (here one that is neither UTC nor whole hours).
TEST_F(ExerciseGraphDataTest, DayLabelsAreTheRegionsShortDatesInItsCalendarAndDigits)
{
    // This zone is 3:30 ahead of UTC, so a label converted to local time would turn the second
    // date into 1 January 2000.
    CurrentLocale::setTimeZoneForTesting(QTimeZone("Asia/Tehran"));
    const char* dates[] = {"2026-03-02 18:30:00 +0000", "1999-12-31 23:59:59 +0000", "2000-02-29 00:00:00 +0000"};
    struct Case
    {
        QLocale::Language language;
        QLocale::Territory territory;
        // Labels in other scripts are written as escapes, which keeps the right-to-left marks
        // (U+200F) visible in the source. Calendars change the year: Thailand adds 543, so 2026 is
        // 2569 and shows as 69; in Iran 2 March 2026 is 1404/12/11.
        const char16_t* labels[3];
    } cases[] = {
        {QLocale::English, QLocale::UnitedStates, {u"3/2/26", u"12/31/99", u"2/29/00"}},
        {QLocale::German, QLocale::Germany, {u"02.03.26", u"31.12.99", u"29.02.00"}},
        {QLocale::Russian, QLocale::Russia, {u"02.03.2026", u"31.12.1999", u"29.02.2000"}},
        {QLocale::French, QLocale::France, {u"02/03/2026", u"31/12/1999", u"29/02/2000"}},
        {QLocale::Spanish, QLocale::Spain, {u"2/3/26", u"31/12/99", u"29/2/00"}},
        {QLocale::Portuguese, QLocale::Brazil, {u"02/03/2026", u"31/12/1999", u"29/02/2000"}},
        {QLocale::Turkish, QLocale::Turkey, {u"2.03.2026", u"31.12.1999", u"29.02.2000"}},
        {QLocale::Italian, QLocale::Italy, {u"02/03/26", u"31/12/99", u"29/02/00"}},
        {QLocale::Dutch, QLocale::Netherlands, {u"02-03-2026", u"31-12-1999", u"29-02-2000"}},
        {QLocale::Japanese, QLocale::Japan, {u"2026/03/02", u"1999/12/31", u"2000/02/29"}},
        {QLocale::Chinese, QLocale::China, {u"2026/3/2", u"1999/12/31", u"2000/2/29"}},
        {QLocale::Chinese, QLocale::Taiwan, {u"2026/3/2", u"1999/12/31", u"2000/2/29"}},
        {QLocale::Hebrew, QLocale::Israel, {u"2.3.2026", u"31.12.1999", u"29.2.2000"}},
        {QLocale::Polish, QLocale::Poland, {u"2.03.2026", u"31.12.1999", u"29.02.2000"}},
        {QLocale::Greek, QLocale::Greece, {u"2/3/26", u"31/12/99", u"29/2/00"}},
        {QLocale::Arabic, QLocale::SaudiArabia,
         {u"\u0661\u0663\u200F/\u0669\u200F/\u0661\u0664\u0664\u0667 \u0647\u0640",
          u"\u0662\u0663\u200F/\u0669\u200F/\u0661\u0664\u0662\u0660 \u0647\u0640",
          u"\u0662\u0663\u200F/\u0661\u0661\u200F/\u0661\u0664\u0662\u0660 \u0647\u0640"}},
        {QLocale::Arabic, QLocale::Egypt,
         {u"\u0662\u200F/\u0663\u200F/\u0662\u0660\u0662\u0666", u"\u0663\u0661\u200F/\u0661\u0662\u200F/\u0661\u0669\u0669\u0669",
          u"\u0662\u0669\u200F/\u0662\u200F/\u0662\u0660\u0660\u0660"}},
        {QLocale::Persian, QLocale::Iran,
         {u"\u06F1\u06F4\u06F0\u06F4/\u06F1\u06F2/\u06F1\u06F1", u"\u06F1\u06F3\u06F7\u06F8/\u06F1\u06F0/\u06F1\u06F0",
          u"\u06F1\u06F3\u06F7\u06F8/\u06F1\u06F2/\u06F1\u06F0"}},
        {QLocale::Thai, QLocale::Thailand, {u"2/3/69", u"31/12/42", u"29/2/43"}},
        {QLocale::Marathi, QLocale::India,
         {u"\u0968/\u0969/\u0968\u096C", u"\u0969\u0967/\u0967\u0968/\u096F\u096F", u"\u0968\u096F/\u0968/\u0966\u0966"}},
    };
    for (const Case& c : cases) {
        CurrentLocale::setLocaleForTesting(QLocale(c.language, c.territory));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(GraphPoint::initWithIDValue(dates[i], 1)->xLabel(), QString::fromUtf16(c.labels[i]))
                << qPrintable(QLocale(c.language, c.territory).name()) << " " << dates[i];
    }
}

TEST_F(ExerciseGraphDataTest, ATapOnALoggedSetShowsWeightAndRepetitions)
{
    CurrentLocale::setLocaleForTesting(QLocale(QLocale::German, QLocale::Germany));
    insert({{"Bench Press", "70", "10", "2026-03-02 18:30:00 +0000", "Chest"},
            {"Bench Press", "72,5", "12", "2026-03-02 18:34:00 +0000", "Chest"}});
    ExerciseGraphData data;
    const ExerciseGraphPoints points = data.pointsForExercise("Bench Press");
    ZVGraphView graph(QRect(0, 20, 568, 300));
    graph.setPointDistance(60);
    graph.setGraphWithDataPoints(points.points);
    graph.setGraphWithDataPoints2(points.points2);
    graph.scrollToPointAnimated(1, true);
    // The scroll is animated, so the clock is moved on before the offset is taken for the tap.
    clock().advance(400);
    // pointX counts from the start of the content, a tap from the edge of the view, hence the
    // subtraction. Point 1 lies at 100 + 60 = 160 in the content.
    graph.tapAt(QPointF(GraphGeometry::pointX(1, 60) - graph.contentOffset(), 120));
    EXPECT_EQ(graph.indicatorText(), "72,50 kg 12 reps.");
}

TEST_F(ExerciseGraphDataTest, NothingToShowWhenTheLogCannotBeRead)
{
    insert({{"Squat", "100", "5", "2026-03-02 18:30:00 +0000", "Legs"}});
    ExerciseGraphData data;
    EXPECT_TRUE(data.pointsForExercise("Deadlift").isEmpty());

    // The hook refuses the statement that reads the log and lets others run, so the empty result
    // comes from a failed query, not from a failed open.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("SELECT weight"); });
    EXPECT_TRUE(data.pointsForExercise("Squat").isEmpty());
    // Removed before the next case, so that there the open alone fails.
    DBConnection::setStatementHookForTesting({});

    DBConnection::setOpenHookForTesting([] { return false; });
    ConsoleLog::clearForTesting();
    EXPECT_TRUE(data.pointsForExercise("Squat").isEmpty());
    EXPECT_TRUE(ConsoleLog::recentLines().contains("Database failed to open."));
    DBConnection::setOpenHookForTesting({});
    // The same object reads again once the hooks are gone: an earlier failure does not stick.
    EXPECT_EQ(data.pointsForExercise("Squat").points.size(), 1);
}

TEST_F(ExerciseGraphDataTest, LoadsInTheBackgroundAndAnswersOnTheMainThread)
{
    insert({{"Squat", "100", "5", "2026-03-02 18:30:00 +0000", "Legs"},
            {"Squat", "105", "5", "2026-03-03 18:30:00 +0000", "Legs"}});
    // Held by pointer so that the test can destroy it in the middle of a load.
    auto context = std::make_unique<QObject>();
    int answers = 0;
    ExerciseGraphData::loadPointsForExercise("Squat", context.get(), [&](const ExerciseGraphPoints& points) {
        EXPECT_TRUE(Dispatch::isMainThread());
        EXPECT_EQ(points.points.size(), 2);
        ++answers;
    });
    settle();
    EXPECT_EQ(answers, 1);

    // The screen is gone before the answer: nothing is called.
    ExerciseGraphData::loadPointsForExercise("Squat", context.get(), [&](const ExerciseGraphPoints&) { ++answers; });
    // The main thread is busy here until settle, so the answer cannot slip in before the context
    // is gone.
    context.reset();
    settle();
    EXPECT_EQ(answers, 1);
}

// The read walks one index in the graph's order: no scan of the log, no sort of its own, and no
// row of the table read for what the index holds.
TEST_F(ExerciseGraphDataTest, TheReadIsAnsweredInItsOrderByOneIndex)
{
    DatabaseSchema::createIndexes(m_c);
    insert({
        {"Squat", "100", "5", "2026-03-04 18:30:00 +0000", "Legs"},
        {"Squat", "90", "8", "2026-03-02 18:30:00 +0000", "Legs"},
        {"Squat", "95", "6", "2026-03-04 18:30:00 +0000", "Legs"}, // the same moment: by entry
        {"Squat", "80", "9", Null, "Legs"},
        {"Dips", "20", "9", "2026-03-03 18:30:00 +0000", "Chest"},
    });
    DBScope scope(m_c);
    // Takes the query text from ExerciseGraphData itself, so a change to it shows in the plan.
    const auto plan = m_c.rows("EXPLAIN QUERY PLAN " + ExerciseGraphData::logsForExerciseQuery(), {"Squat"});
    ASSERT_TRUE(plan);
    QStringList steps;
    // SQLite puts the readable description of a step in the last column.
    for (const QStringList& step : *plan)
        steps << step.last();
    // A sort would add a step of its own, and COVERING tells that the index holds all the columns
    // the query asks for.
    EXPECT_EQ(steps, QStringList {"SEARCH LOG USING COVERING INDEX log_name_date (exercise_name=?)"});

    // The same order as the table sorted by date and entry.
    ExerciseGraphData data;
    const auto weights = [&] {
        QList<float> out;
        for (const auto& point : data.pointsForExercise("Squat").points)
            out << value(point);
        return out;
    };
    // The set without a date comes first, then 2 March, then the two of 4 March as entered, 100
    // before 95. Entry order alone would give 100, 90, 95, 80.
    EXPECT_EQ(weights(), (QList<float> {80, 90, 100, 95}));
    // Without the index SQLite has to sort, and the same result shows that the order comes from
    // the query.
    ASSERT_TRUE(m_c.exec("DROP INDEX log_name_date"));
    EXPECT_EQ(weights(), (QList<float> {80, 90, 100, 95}));
}

// The numbers the program writes are read on a short path; every text reads as the general rule
// reads it, and each set keeps its own muscle group.
TEST_F(ExerciseGraphDataTest, StoredNumbersReadAsTheGeneralRuleReadsThem)
{
    // Plain numbers stand beside texts at the edges: signs, leading zeros, 15 and 16 digits, a
    // mark with no digit on one side, two marks, blanks, a unit, an exponent, a hexadecimal
    // prefix, Arabic digits and no text at all.
    const QStringList texts {"72,5", "80.25", "12", "0", "-0", "-3", "007", "0,1", "0.3", "99999999999999.9",
                             "123456789012345", "1234567890123456", "1.", ".5", "-", "-.5", "+5", "1,234.5",
                             "1.234,5", " 12", "12 ", "12 kg", "1e3", "0x10", "١٢", "12,5,", ""};
    QList<LogRow> rows;
    // The index becomes the minute, padded to two digits (5 gives 10:05), so date order equals
    // list order and the NULL row at 11:00 comes last. Row 5 gets Cardio and row 6 no group, so a
    // group carried over from a neighbour would show in the unit.
    for (int i = 0; i < texts.size(); ++i)
        rows << LogRow {"Bench", texts[i], texts[i], QString("2026-03-01 10:%1:00 +0000").arg(i, 2, 10, QChar('0')),
                        i == 5 ? "Cardio" : (i == 6 ? Null : QVariant("Chest"))};
    rows << LogRow {"Bench", Null, Null, "2026-03-01 11:00:00 +0000", "Chest"};
    insert(rows);

    ExerciseGraphData data;
    const ExerciseGraphPoints points = data.pointsForExercise("Bench");
    const ExerciseGraphPoints general = ExerciseGraphData::pointsFromLogData(data.getLogsForExercise("Bench"));
    ASSERT_EQ(points.points.size(), texts.size() + 1);
    ASSERT_EQ(general.points.size(), points.points.size());
    for (int i = 0; i < points.points.size(); ++i) {
        SCOPED_TRACE(i < texts.size() ? texts[i].toStdString() : "NULL");
        // Narrowed to float, the type the helpers return; the last row, past the texts, is NULL
        // and reads as 0.
        const float expected = i < texts.size() ? float(LocaleDecimal::value(texts[i])) : 0.0f;
        EXPECT_EQ(value(points.points[i]), expected);
        // -0 and 0 compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(value(points.points[i])), std::signbit(expected));
        EXPECT_EQ(value2(points.points2[i]), expected);
        EXPECT_EQ(value(points.points[i]), value(general.points[i]));
        EXPECT_EQ(points.points[i]->yLabel(), general.points[i]->yLabel()); // the unit follows the row's group
        EXPECT_EQ(points.points2[i]->yLabel2(), general.points2[i]->yLabel2());
        EXPECT_EQ(points.points[i]->xLabel(), "3/1/26");
    }
    EXPECT_TRUE(points.points[5]->yLabel().endsWith("km")) << points.points[5]->yLabel().toStdString();
    EXPECT_TRUE(points.points[4]->yLabel().endsWith("kg"));
    EXPECT_TRUE(points.points[7]->yLabel().endsWith("kg"));
}
