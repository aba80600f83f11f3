#pragma once

#include <QString>

#include <functional>

namespace platform {

// The one way to change threads. Everything shown is shown from the main thread.
class Dispatch
{
public:
    static bool isMainThread();

    // Runs the call on the main thread, after what was queued before it; never waits.
    static void toMain(std::function<void()> call);
    // Runs the call on a new thread of its own.
    static void toNewThread(std::function<void()> call, const QString& name = {});
    // Runs the call on the shared background-priority queue.
    static void toBackgroundQueue(std::function<void()> call);

    // Waits until every background call has finished (at quit, and in tests: it joins, never sleeps).
    static void waitForBackgroundWork();
    // Runs the main-thread calls queued so far (tests and the end of a run).
    static void drainMainQueue();
    // Both, until neither has anything left.
    static void settle();
    static int pendingMainCalls();
    static int runningBackgroundCalls();
};

} // namespace platform
