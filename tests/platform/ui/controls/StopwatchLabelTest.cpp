/*
 * Drives a stopwatch label with the test clock and reads the time it shows through starting,
 * pausing, time in the background, sharing its count and resetting. The label gets its time from a
 * StopwatchCount, which the second test also uses alone by handing it the times to work with.
 */
#include "ControlsTest.h"

#include "platform/ui/controls/StopwatchLabel.h"

#include <QAccessible>

using namespace platform;

using StopwatchLabelTest = ControlsTest;

// It counts clock time less its pauses, moves on at whole counted seconds, is right at once after
// time away, and two labels of one count show the same time.
TEST_F(StopwatchLabelTest, CountsClockTimeLessItsPausesAndIsRightAfterTimeAway)
{
    auto* label = place(new StopwatchLabel, QRect(20, 100, 120, 40));
    label->setAccessibleName("Workout time");
    EXPECT_EQ(label->text(), "00:00:00");
    EXPECT_FALSE(label->isActive());

    // The count runs from start(), so these 400 ms are not part of it.
    clock().advance(400);
    label->start();
    EXPECT_TRUE(label->isActive());
    EXPECT_TRUE(label->isCounting());
    clock().advance(999);
    EXPECT_EQ(label->text(), "00:00:00");
    clock().advance(1);
    EXPECT_EQ(label->text(), "00:00:01") << "at the whole counted second";

    clock().advanceSeconds(40);
    label->pause();
    // A paused label is still active; reset() is what makes it inactive.
    EXPECT_TRUE(label->isActive());
    EXPECT_FALSE(label->isCounting());
    clock().advanceSeconds(60);
    EXPECT_EQ(label->text(), "00:00:41");
    label->start(); // resumes
    // 41 seconds before the pause and 19 after it make one minute; the 60 paused seconds are left
    // out.
    clock().advanceSeconds(19);
    EXPECT_EQ(label->text(), "00:01:00");

    // Time away: the scheduler is held, the clock goes on.
    app().enterBackground();
    clock().advanceSeconds(3600);
    app().returnToForeground();
    EXPECT_EQ(label->text(), "01:01:00");
    // The background time counted in full, so the pause made by hand is the one span.
    EXPECT_EQ(label->count().pausedSpans().size(), 1);

    auto* other = place(new StopwatchLabel, QRect(20, 160, 120, 40));
    other->setCount(label->count());
    EXPECT_EQ(other->text(), label->text());
    // 24 hours on top of 01:01:00.
    clock().advanceSeconds(86400);
    EXPECT_EQ(other->text(), "25:01:00") << "hours go past 24";
    EXPECT_EQ(label->text(), "25:01:00");

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Clock);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Workout time");
    EXPECT_EQ(accessible->text(QAccessible::Value), "25:01:00");

    label->reset();
    EXPECT_FALSE(label->isActive());
    EXPECT_EQ(label->text(), "00:00:00");
    clock().advanceSeconds(5);
    EXPECT_EQ(label->text(), "00:00:00");
}

TEST_F(StopwatchLabelTest, TheTimeFormatAndAClockSetBack)
{
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds; the 999 ms are cut off, not rounded up.
    EXPECT_EQ(StopwatchLabel::format(3723999, "HH:mm:ss"), "01:02:03");
    // The hour is dropped and not carried into the minutes, which would give 62:03.
    EXPECT_EQ(StopwatchLabel::format(3723000, "mm:ss"), "02:03") << "only the fields asked for";
    EXPECT_EQ(StopwatchLabel::format(-5000, "HH:mm:ss"), "00:00:00");

    StopwatchCount count;
    const QDateTime start = clock().now();
    count.start(start);
    // The clock reads 30 seconds before the start, as after being set back.
    EXPECT_EQ(count.countedMSecs(start.addSecs(-30)), 0) << "never below 0";
    count.pause(start.addSecs(10));
    count.pause(start.addSecs(20)); // paused already: nothing
    EXPECT_EQ(count.pausedSpans().size(), 1);
    // The pause is still open and began at 10 seconds, so 10000 ms are counted. Had the second
    // pause moved its beginning, this would be 20000.
    EXPECT_EQ(count.countedMSecs(start.addSecs(100)), 10000);
}
