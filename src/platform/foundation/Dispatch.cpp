/*
 * Runs calls on the main thread, on a thread of their own or on a shared low-priority pool, and
 * counts them so that callers can wait for quiet. Background calls are counted from before their
 * start until they return; main calls from posting until they begin. settle() alternates between
 * the two kinds, since either may start more of the other.
 */
#include "platform/foundation/Dispatch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace platform {
namespace {

struct DispatchState
{
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    std::atomic<int> mainPending {0};
    QThreadPool* pool = nullptr;
};

DispatchState& state()
{
    static DispatchState* s = new DispatchState;
    return *s;
}

void begin()
{
    DispatchState& s = state();
    std::lock_guard lock(s.mutex);
    ++s.running;
}

void end()
{
    DispatchState& s = state();
    std::lock_guard lock(s.mutex);
    if (--s.running == 0)
        s.idle.notify_all();
}

QThreadPool& pool()
{
    DispatchState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.pool) {
        s.pool = new QThreadPool;
        // Half the cores, but at least two threads: 8 cores give 4, 2 cores give 2.
        s.pool->setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 2));
        s.pool->setThreadPriority(QThread::LowPriority);
    }
    return *s.pool;
}

} // namespace

bool Dispatch::isMainThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void Dispatch::toMain(std::function<void()> call)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application there is no main event loop to post to, so the call is dropped.
    if (!app)
        return;
    DispatchState& s = state();
    // Counted before posting, because the main thread may run the call before invokeMethod
    // returns.
    s.mainPending.fetch_add(1);
    QMetaObject::invokeMethod(
        app,
        [call = std::move(call)] {
            // Uncounted before it runs, so a call that drains the queue itself does not wait for
            // its own entry.
            state().mainPending.fetch_sub(1);
            call();
        },
        Qt::QueuedConnection);
}

void Dispatch::toNewThread(std::function<void()> call, const QString& name)
{
    // Counted here and not inside the thread, or a wait could see zero before the thread has
    // started.
    begin();
    QThread* thread = QThread::create([call = std::move(call)] {
        call();
        end();
    });
    if (!name.isEmpty())
        thread->setObjectName(name);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void Dispatch::toBackgroundQueue(std::function<void()> call)
{
    begin();
    pool().start([call = std::move(call)] {
        call();
        end();
    });
}

// Blocks until the count is zero. A background call must not use it, as its own count would never
// drop.
void Dispatch::waitForBackgroundWork()
{
    DispatchState& s = state();
    std::unique_lock lock(s.mutex);
    s.idle.wait(lock, [&] { return s.running == 0; });
}

// The round limit ends the loop even when calls keep posting themselves again.
void Dispatch::drainMainQueue()
{
    if (!isMainThread())
        return;
    // Posted calls may post more; run until the queue stays empty.
    for (int round = 0; round < 1000 && state().mainPending.load() > 0; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void Dispatch::settle()
{
    for (int round = 0; round < 1000; ++round) {
        // Background work goes first, because the main calls it posts are then ready to be
        // drained.
        waitForBackgroundWork();
        drainMainQueue();
        if (runningBackgroundCalls() == 0 && pendingMainCalls() == 0)
            return;
    }
}

int Dispatch::pendingMainCalls() { return state().mainPending.load(); }

int Dispatch::runningBackgroundCalls()
{
    DispatchState& s = state();
    std::lock_guard lock(s.mutex);
    return s.running;
}

} // namespace platform
