#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>


namespace platform {

// Delayed and repeating calls on the main thread, timed by the platform clock. With the system
// clock a single timer waits for the earliest call; with a ManualClock nothing fires until the test
// advances the clock. A call whose context object is destroyed is dropped. While held (the
// application is in the background) nothing fires; on release what fell due fires once. Calls made
// with WhileHeld::Run (deliveries the platform makes to a suspended program, such as local
// notifications) fire on time even while held.
class Scheduler
{
public:
    using TimerId = quint64;
    enum class WhileHeld { Wait, Run };

    static Scheduler& main();

    TimerId after(qint64 delayMSecs, QObject* context, std::function<void()> call, WhileHeld whileHeld = WhileHeld::Wait);
    TimerId every(qint64 intervalMSecs, QObject* context, std::function<void()> call,
                  WhileHeld whileHeld = WhileHeld::Wait);
    void cancel(TimerId id);
    // Cancels every call of a context (a screen that leaves drops its delayed sends).
    void cancelAll(const QObject* context);
    bool isPending(TimerId id) const;
    int pendingCount() const;

    void cancelAllForTesting();

    void setHeld(bool held);
    bool isHeld() const;

    // Used by the clocks.
    std::optional<qint64> nextDueMSecs() const;
    void runDue();
    void clockChanged();

private:
    Scheduler();
    void rearm();

    struct Entry
    {
        qint64 due;
        qint64 interval; // 0: once
        bool runsWhileHeld;
        bool hasContext;
        QPointer<QObject> context;
        std::shared_ptr<std::function<void()>> call;
    };

    mutable QMutex m_mutex;
    std::map<TimerId, Entry> m_entries;
    TimerId m_nextId = 1;
    bool m_held = false;
    bool m_running = false;
    QPointer<QTimer> m_timer; // lives on the main thread
};

} // namespace platform
