/*
 * Drives the main scheduler by moving a test clock, so that timed calls fire inside advance() or
 * on release from a hold, with no real waiting. It then checks that background work can pass
 * results back to the main thread. The scheduler is one shared object, which is why tests also
 * look at how many calls are still pending.
 */
#include "support/TestEnvironment.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Scheduler.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

using namespace platform;

class SchedulerTest : public tolvane::test::PlatformTest
{
};

TEST_F(SchedulerTest, AdvanceFiresDueCallsInOrderAtTheirTime)
{
    Scheduler& s = Scheduler::main();
    const qint64 start = clock().nowMSecs();
    QStringList fired;
    // Each entry records the clock's own reading as well as the name, so a call fired in the right
    // order but at the wrong time still fails.
    auto note = [&](const QString& what) { fired << QString("%1@%2").arg(what).arg(clock().nowMSecs() - start); };
    s.after(300, nullptr, [&] { note("c"); });
    s.after(100, nullptr, [&] {
        note("a");
        s.after(50, nullptr, [&] { note("a+50"); }); // scheduled while firing
    });
    s.after(200, nullptr, [&] { note("b"); });

    clock().advance(99);
    EXPECT_TRUE(fired.isEmpty());
    // 99 + 201 = 300. The clock has to stop at each due time on the way: the call added at 100 is
    // due at 150 and must run before "b" at 200.
    clock().advance(201); // to 300
    EXPECT_EQ(fired, (QStringList {"a@100", "a+50@150", "b@200", "c@300"}));
    EXPECT_EQ(s.pendingCount(), 0);
}

TEST_F(SchedulerTest, RepeatingCallsCancelAndContexts)
{
    Scheduler& s = Scheduler::main();
    int ticks = 0;
    const auto id = s.every(100, nullptr, [&] { ++ticks; });
    // 350 ms hold three full periods, at 100, 200 and 300.
    clock().advance(350);
    EXPECT_EQ(ticks, 3);
    s.cancel(id);
    clock().advance(1000);
    EXPECT_EQ(ticks, 3);

    int contextCalls = 0;
    auto context = std::make_unique<QObject>();
    s.after(10, context.get(), [&] { ++contextCalls; });
    // Destroying the context before the call is due must drop the call, and its entry must not
    // stay pending.
    context.reset();
    clock().advance(20);
    EXPECT_EQ(contextCalls, 0);
    EXPECT_EQ(s.pendingCount(), 0);
}

TEST_F(SchedulerTest, HeldCallsFireOnceWhenReleased)
{
    Scheduler& s = Scheduler::main();
    int once = 0;
    int ticks = 0;
    s.after(100, nullptr, [&] { ++once; });
    s.every(100, nullptr, [&] { ++ticks; });
    s.setHeld(true); // the application went to the background
    clock().advance(1000);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(ticks, 0);
    // Release itself runs what is overdue, with no further advance. Ten periods passed while held,
    // yet the repeating call runs once.
    s.setHeld(false);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(ticks, 1); // missed periods are not made up
    clock().advance(100);
    EXPECT_EQ(ticks, 2);
}

TEST_F(SchedulerTest, ABackwardJumpFiresNothing)
{
    Scheduler& s = Scheduler::main();
    int calls = 0;
    s.after(1000, nullptr, [&] { ++calls; });
    clock().setNow(clock().now().addSecs(-3600));
    EXPECT_EQ(calls, 0);
    clock().setNow(clock().now().addSecs(3600)); // back to where it was: still not due
    EXPECT_EQ(calls, 0);
    clock().advance(1000);
    EXPECT_EQ(calls, 1);
}

class DispatchTest : public tolvane::test::PlatformTest
{
};

TEST_F(DispatchTest, BackgroundWorkHandsResultsToTheMainThreadInOrder)
{
    QStringList results;
    // Starts as true so that the check below also fails if the background function never runs.
    std::atomic<bool> backgroundWasMain {true};
    Dispatch::toNewThread([&] {
        backgroundWasMain = Dispatch::isMainThread();
        for (int i = 0; i < 3; ++i)
            Dispatch::toMain([&results, i] {
                // The list is changed on the main thread only, so it needs no lock; i is captured
                // by value because the loop has moved on by then.
                EXPECT_TRUE(Dispatch::isMainThread());
                results << QString::number(i);
            });
    }, "start-up");
    Dispatch::toBackgroundQueue([&] { Dispatch::toMain([&] { results << "queue"; }); });
    // The calls above refer to local variables, so they must all have finished before the results
    // are read.
    settle();
    EXPECT_FALSE(backgroundWasMain);
    EXPECT_EQ(results.size(), 4);
    // Where "queue" lands among the numbers is not fixed, so only the order of the calls from one
    // thread is compared.
    const qsizetype zero = results.indexOf("0");
    EXPECT_LT(zero, results.indexOf("1"));
    EXPECT_LT(results.indexOf("1"), results.indexOf("2"));
    EXPECT_EQ(Dispatch::pendingMainCalls(), 0);
    EXPECT_EQ(Dispatch::runningBackgroundCalls(), 0);
}
