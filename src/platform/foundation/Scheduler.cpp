/*
 * Keeps calls in a map by id and runs the due ones on the main thread. Changes to the map, the
 * hold or the clock lead to rearm(), which points one single-shot timer at the earliest call; its
 * timeout enters runDue(), which runs what is due and rearms. m_mutex guards the state but is not
 * recursive, so it is released before rearm(), runDue() or a scheduled call runs.
 */
#include "platform/foundation/Scheduler.h"

#include "platform/foundation/Clock.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <vector>

namespace platform {

Scheduler& Scheduler::main()
{
    static Scheduler* scheduler = new Scheduler;
    return *scheduler;
}

Scheduler::Scheduler() = default;

Scheduler::TimerId Scheduler::after(qint64 delayMSecs, QObject* context, std::function<void()> call,
                                    WhileHeld whileHeld)
{
    TimerId id;
    {
        QMutexLocker lock(&m_mutex);
        id = m_nextId++;
        // A negative delay counts as 0. hasContext records that a context was given, since a
        // QPointer alone cannot tell a destroyed one from none.
        m_entries.emplace(id, Entry {Clock::current().nowMSecs() + std::max<qint64>(0, delayMSecs), 0,
                                     whileHeld == WhileHeld::Run, context != nullptr, context,
                                     std::make_shared<std::function<void()>>(std::move(call))});
    }
    rearm();
    return id;
}

Scheduler::TimerId Scheduler::every(qint64 intervalMSecs, QObject* context, std::function<void()> call,
                                    WhileHeld whileHeld)
{
    // 0 marks a one-time entry, so a repeating call gets at least 1 ms.
    const qint64 interval = std::max<qint64>(1, intervalMSecs);
    TimerId id;
    {
        QMutexLocker lock(&m_mutex);
        id = m_nextId++;
        m_entries.emplace(id, Entry {Clock::current().nowMSecs() + interval, interval, whileHeld == WhileHeld::Run,
                                     context != nullptr, context,
                                     std::make_shared<std::function<void()>>(std::move(call))});
    }
    rearm();
    return id;
}

void Scheduler::cancel(TimerId id)
{
    {
        QMutexLocker lock(&m_mutex);
        m_entries.erase(id);
    }
    rearm();
}

void Scheduler::cancelAll(const QObject* context)
{
    if (!context)
        return;
    {
        QMutexLocker lock(&m_mutex);
        std::erase_if(m_entries, [context](const auto& item) { return item.second.context == context; });
    }
    rearm();
}

bool Scheduler::isPending(TimerId id) const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.count(id) > 0;
}

int Scheduler::pendingCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_entries.size());
}

void Scheduler::cancelAllForTesting()
{
    {
        QMutexLocker lock(&m_mutex);
        m_entries.clear();
        m_held = false;
    }
    rearm();
}

void Scheduler::setHeld(bool held)
{
    {
        QMutexLocker lock(&m_mutex);
        m_held = held;
    }
    // With a manual clock no timer is running, so what fell due during the hold is run here; with
    // the system clock rearm() sets a zero wait.
    if (!held && Clock::current().isManual())
        runDue();
    rearm();
}

bool Scheduler::isHeld() const
{
    QMutexLocker lock(&m_mutex);
    return m_held;
}

std::optional<qint64> Scheduler::nextDueMSecs() const
{
    QMutexLocker lock(&m_mutex);
    std::optional<qint64> next;
    for (const auto& [id, e] : m_entries) {
        if ((e.hasContext && !e.context) || (m_held && !e.runsWhileHeld))
            continue;
        if (!next || e.due < *next)
            next = e.due;
    }
    return next;
}

void Scheduler::runDue()
{
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread()) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { runDue(); }, Qt::QueuedConnection);
        return;
    }
    {
        QMutexLocker lock(&m_mutex);
        // A scheduled call may get back here, for example through a nested event loop; the outer
        // loop reads the time afresh and picks up what is due.
        if (m_running)
            return;
        m_running = true;
    }
    // Fire in due order; a call may schedule or cancel others, so pick one at a time.
    while (true) {
        std::shared_ptr<std::function<void()>> call;
        {
            QMutexLocker lock(&m_mutex);
            const qint64 now = Clock::current().nowMSecs();
            auto best = m_entries.end();
            for (auto it = m_entries.begin(); it != m_entries.end();) {
                if (it->second.hasContext && !it->second.context) {
                    it = m_entries.erase(it);
                    continue;
                }
                // Entries are visited by rising id and only an earlier due time replaces the best,
                // so equal times run in the order they were scheduled.
                if (it->second.due <= now && (!m_held || it->second.runsWhileHeld)
                    && (best == m_entries.end() || it->second.due < best->second.due))
                    best = it;
                ++it;
            }
            if (best == m_entries.end())
                break;
            // The copy keeps the function alive if the call cancels itself or its entry is erased
            // below.
            call = best->second.call;
            if (best->second.interval > 0) {
                // Missed periods are not made up: the next call is the first period after now.
                Entry& e = best->second;
                // With due 1000, interval 300 and now 1950, due becomes 1300, then 1300 + (650 /
                // 300 + 1) * 300 = 2200, as 650 / 300 rounds down to 2.
                e.due += e.interval;
                if (e.due <= now)
                    e.due += ((now - e.due) / e.interval + 1) * e.interval;
            } else {
                m_entries.erase(best);
            }
        }
        (*call)();
    }
    {
        QMutexLocker lock(&m_mutex);
        m_running = false;
    }
    rearm();
}

void Scheduler::clockChanged() { rearm(); }

void Scheduler::rearm()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(app, [this] { rearm(); }, Qt::QueuedConnection);
        return;
    }
    // The application owns the timer, so once it is gone the QPointer is null and a later
    // application gets a new one.
    if (!m_timer) {
        m_timer = new QTimer(app);
        m_timer->setSingleShot(true);
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, [this] { runDue(); });
    }
    if (Clock::current().isManual()) {
        m_timer->stop();
        return;
    }
    const std::optional<qint64> next = nextDueMSecs();
    if (!next) {
        m_timer->stop();
        return;
    }
    const qint64 wait = std::max<qint64>(0, *next - Clock::current().nowMSecs());
    // QTimer takes an int, about 24.8 days of milliseconds; a longer wait ends early, runDue()
    // finds nothing due and rearms for the rest.
    m_timer->start(int(std::min<qint64>(wait, std::numeric_limits<int>::max())));
}

} // namespace platform
