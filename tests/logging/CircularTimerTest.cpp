#include "logging/CircularTimer.h"

#include "platform/foundation/ConsoleLog.h"
#include "support/TestEnvironment.h"

using namespace platform;

class CircularTimerTest : public tolvane::test::PlatformTest
{
protected:
    struct Record
    {
        int starts = 0;
        int ends = 0;
    };
    std::unique_ptr<CircularTimer> ring(const QDateTime& initial, const QDateTime& final, Record& record)
    {
        return std::make_unique<CircularTimer>(QPointF(0, 0), 19, 18, Qt::transparent, Qt::transparent, initial,
                                               final, [&record] { ++record.starts; }, [&record] { ++record.ends; });
    }
};

// Where the arc ends: it starts at the top and grows clockwise.
TEST_F(CircularTimerTest, TheArcEndsWhereTheShareGoneByTakesIt)
{
    const struct
    {
        float percentage;
        float endAngle;
    } cases[] = {{0, 270}, {20, 342}, {25, 0}, {50, 90}, {80, 198}, {100, 270}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CircularTimer::arcEndAngle(c.percentage), c.endAngle) << c.percentage;
}

// A 30 s rest as the rest timer makes it (a second before the start to a second before the end):
// 30 first, the start callback at the first tick, one a second less, the end at the first tick at
// which the whole seconds reach the final date.
TEST_F(CircularTimerTest, CountsDownInsideItsWindowAndEndsAtAWholeSecond)
{
    clock().advance(300); // a start that is not at a whole second
    const QDateTime start = clock().now();
    Record record;
    auto timer = ring(start.addSecs(-1), start.addSecs(29), record);
    EXPECT_EQ(timer->size(), QSize(38, 38));
    EXPECT_EQ(timer->shownText(), "30");
    EXPECT_FALSE(timer->isRunning());
    clock().advance(100);
    EXPECT_TRUE(timer->isRunning());
    EXPECT_EQ(record.starts, 1);
    EXPECT_EQ(timer->shownText(), "30");
    EXPECT_NEAR(timer->percentageCompleted(), 1.1 / 30 * 100, 0.01);
    clock().advanceSeconds(10);
    EXPECT_EQ(timer->shownText(), "20");
    EXPECT_EQ(record.starts, 1);
    while (record.ends == 0 && start.msecsTo(clock().now()) < 40000)
        clock().advance(100);
    EXPECT_EQ(clock().now().time().msec() % 1000, 0) << "at a whole second";
    const qint64 ended = start.msecsTo(clock().now());
    EXPECT_GE(ended, 29000);
    EXPECT_LE(ended, 30000);
    EXPECT_FALSE(timer->isRunning());
    EXPECT_FALSE(timer->isTicking());
    EXPECT_EQ(timer->percentageCompleted(), 100);
    EXPECT_EQ(timer->shownText(), "");
    clock().advanceSeconds(5);
    EXPECT_EQ(record.ends, 1);
}

// A window that begins later does nothing until it begins; a final date before the initial one,
// or one already past, never ticks; a stop leaves isRunning as it was.
TEST_F(CircularTimerTest, OutsideItsWindowItDoesNothingAndAStoppedRingStaysStill)
{
    const QDateTime now = clock().now();
    Record later;
    auto waiting = ring(now.addSecs(10), now.addSecs(20), later);
    clock().advanceSeconds(5);
    EXPECT_EQ(later.starts, 0);
    EXPECT_FALSE(waiting->isRunning());
    EXPECT_EQ(waiting->percentageCompleted(), 0);
    clock().advanceSeconds(6);
    EXPECT_EQ(later.starts, 1) << "its window has begun";
    waiting->stop();
    EXPECT_TRUE(waiting->isRunning()) << "an owner that stops a ring discards it";

    ConsoleLog::clearForTesting();
    Record backwards;
    auto reversed = ring(now.addSecs(60), now.addSecs(30), backwards);
    EXPECT_FALSE(reversed->isTicking());
    EXPECT_TRUE(ConsoleLog::recentLines().contains("Final date is smaller than initial."));
    Record past;
    auto over = ring(now.addSecs(-30), now.addSecs(-10), past);
    EXPECT_FALSE(over->isTicking());
    clock().advanceSeconds(60);
    EXPECT_EQ(backwards.starts + backwards.ends + past.starts + past.ends, 0);
    EXPECT_EQ(later.ends, 0) << "stopped before its end";
}
