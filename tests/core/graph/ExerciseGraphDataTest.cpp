#include "GraphTestSupport.h"

#include "core/db/DBConnection.h"
#include "core/graph/ExerciseGraphData.h"
#include "core/graph/GraphPoint.h"
#include "core/graph/ZVGraphView.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"

#include <QTimeZone>
#include <QVariant>

#include <memory>

using namespace platform;

namespace {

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
    void insert(const QList<LogRow>& rows)
    {
        DBScope scope(m_c);
        for (const LogRow& r : rows)
            ASSERT_TRUE(m_c.exec("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, "
                                 "exercise_musclegroup, exercise_id, superset, workout_time, calories) "
                                 "VALUES (?, 'Push Day', '1', ?, ?, '', ?, ?, '12', 'NO', NULL, '0')",
                                 {r.exercise, r.weight, r.reps, r.date, r.musclegroup}));
    }
    static float value(const std::shared_ptr<const ZVGraphViewPoint>& p) { return p->yValue().value_or(-1); }
    static float value2(const std::shared_ptr<const ZVGraphViewPoint>& p) { return p->yValue2().value_or(-1); }

};

const QVariant Null = QVariant(QMetaType::fromType<QString>());

} // namespace

TEST_F(ExerciseGraphDataTest, OnePositionPerLoggedSetInTimeOrder)
{
    const QString name = "Farmer's Walk";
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
    EXPECT_EQ(logData[1], (QStringList {"72,5", "2026-03-02 18:30:00 +0000", "Legs", "12"}));

    const ExerciseGraphPoints points = ExerciseGraphData::pointsFromLogData(logData);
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
    distance->setMusclegroup("Cardio");
    time->setMusclegroup("Cardio");

    EXPECT_EQ(weight->yLabel(), "72.50 kg");
    EXPECT_EQ(reps->yLabel2(), "12 reps.");
    EXPECT_EQ(distance->yLabel(), "10.46 km");
    EXPECT_EQ(time->yLabel2(), "30 Min.");
    UserDefaults::standard().setString("UnitWeight", "Lb"); // a unit the table does not name: the key itself
    EXPECT_EQ(weight->yLabel(), "72.50 Lb");

    CurrentLocale::setLocaleForTesting(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(weight->yLabel(), "72,50 Lb");
    EXPECT_EQ(weight->xLabel(), "02.03.26");
    // The day of a wall-clock date, whatever the time zone.
    CurrentLocale::setLocaleForTesting(QLocale(QLocale::English, QLocale::UnitedStates));
    CurrentLocale::setTimeZoneForTesting(QTimeZone("Pacific/Auckland"));
    EXPECT_EQ(GraphPoint::initWithIDValue("2026-03-02 23:30:00 +0000", 1)->xLabel(), "3/2/26");
    CurrentLocale::setTimeZoneForTesting(QTimeZone("America/Los_Angeles"));
    EXPECT_EQ(GraphPoint::initWithIDValue("2026-03-02 00:30:00 +0000", 1)->xLabel(), "3/2/26");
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
    clock().advance(400);
    graph.tapAt(QPointF(GraphGeometry::pointX(1, 60) - graph.contentOffset(), 120));
    EXPECT_EQ(graph.indicatorText(), "72,50 kg 12 reps.");
}

TEST_F(ExerciseGraphDataTest, NothingToShowWhenTheLogCannotBeRead)
{
    insert({{"Squat", "100", "5", "2026-03-02 18:30:00 +0000", "Legs"}});
    ExerciseGraphData data;
    EXPECT_TRUE(data.pointsForExercise("Deadlift").isEmpty());

    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("SELECT weight"); });
    EXPECT_TRUE(data.pointsForExercise("Squat").isEmpty());
    DBConnection::setStatementHookForTesting({});

    DBConnection::setOpenHookForTesting([] { return false; });
    ConsoleLog::clearForTesting();
    EXPECT_TRUE(data.pointsForExercise("Squat").isEmpty());
    EXPECT_TRUE(ConsoleLog::recentLines().contains("Database failed to open."));
    DBConnection::setOpenHookForTesting({});
    EXPECT_EQ(data.pointsForExercise("Squat").points.size(), 1);
}

TEST_F(ExerciseGraphDataTest, LoadsInTheBackgroundAndAnswersOnTheMainThread)
{
    insert({{"Squat", "100", "5", "2026-03-02 18:30:00 +0000", "Legs"},
            {"Squat", "105", "5", "2026-03-03 18:30:00 +0000", "Legs"}});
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
    context.reset();
    settle();
    EXPECT_EQ(answers, 1);
}
