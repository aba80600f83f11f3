/*
 * Holds notifications until their moment comes and decides then whether the user sees or hears
 * them. Scheduling stores a notification under a new identifier with a scheduler timer; the timer
 * calls deliver(), which removes the entry, records the outcome and then shows or sounds it.
 * Cancelling drops the timer and the entry together. One mutex guards the pending map, the record
 * of deliveries and the registered kinds.
 */
#include "platform/services/LocalNotificationCenter.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Scheduler.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/SystemSound.h"

#include <QCoreApplication>

#include <algorithm>

namespace platform {

LocalNotificationCenter& LocalNotificationCenter::shared()
{
    // Never deleted, so the timer callbacks that captured its pointer stay valid.
    static LocalNotificationCenter* center = new LocalNotificationCenter;
    return *center;
}

void LocalNotificationCenter::registerUserNotificationSettings(Kinds kinds)
{
    QMutexLocker lock(&m_mutex);
    m_kinds = kinds;
}

LocalNotificationCenter::Kinds LocalNotificationCenter::registeredKinds() const
{
    QMutexLocker lock(&m_mutex);
    return m_kinds;
}

bool LocalNotificationCenter::applicationIsInBackground() { return Scheduler::main().isHeld(); }

QString LocalNotificationCenter::scheduleLocalNotification(LocalNotification notification)
{
    QMutexLocker lock(&m_mutex);
    notification.identifier = QStringLiteral("notification-%1").arg(m_nextId++);
    // A fire date already past gives a delay of 0: with the clock at 10000 ms, a date at 12500
    // waits 2500 ms and one at 9000 does not wait.
    const qint64 delay = std::max<qint64>(0, notification.fireDate.toMSecsSinceEpoch() - Clock::current().nowMSecs());
    const QString id = notification.identifier;
    // The lock is held from here until the entry is stored, so a timer firing at once on another
    // thread waits in deliver() and then finds its entry.
    const quint64 timer = Scheduler::main().after(delay, nullptr, [this, id] { deliver(id); }, Scheduler::WhileHeld::Run);
    m_pending.emplace(id, Pending {std::move(notification), timer});
    return id;
}

QList<LocalNotification> LocalNotificationCenter::scheduledLocalNotifications() const
{
    QMutexLocker lock(&m_mutex);
    QList<LocalNotification> list;
    for (const auto& [id, p] : m_pending)
        list << p.notification;
    // The map is ordered by identifier as text, so among equal fire dates notification-10 comes
    // before notification-2.
    std::stable_sort(list.begin(), list.end(),
                     [](const LocalNotification& a, const LocalNotification& b) { return a.fireDate < b.fireDate; });
    return list;
}

void LocalNotificationCenter::cancelLocalNotification(const QString& identifier)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_pending.find(identifier);
    if (it == m_pending.end())
        return;
    Scheduler::main().cancel(it->second.timer);
    m_pending.erase(it);
}

void LocalNotificationCenter::cancelAllLocalNotifications()
{
    QMutexLocker lock(&m_mutex);
    for (const auto& [id, p] : m_pending)
        Scheduler::main().cancel(p.timer);
    m_pending.clear();
}

void LocalNotificationCenter::deliver(const QString& identifier)
{
    Delivery delivery;
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_pending.find(identifier);
        // A cancellation that got the lock first has removed the entry; nothing is delivered or
        // recorded then.
        if (it == m_pending.end())
            return;
        delivery.notification = it->second.notification;
        m_pending.erase(it);
        delivery.inBackground = applicationIsInBackground();
        delivery.shown = delivery.inBackground && m_kinds.testFlag(Kind::Alert) && !delivery.notification.alertBody.isEmpty();
        delivery.soundPlayed = delivery.inBackground && m_kinds.testFlag(Kind::Sound)
                               && !delivery.notification.soundName.isEmpty();
        delivery.at = Clock::current().now();
        m_deliveries << delivery;
    }
    // Works from the local copy with the lock released, so other callers do not wait for the
    // notifier or the sound.
    if (delivery.shown)
        DesktopNotifier::show(QCoreApplication::applicationName(), delivery.notification.alertBody);
    if (delivery.soundPlayed)
        SystemSound::playNamed(delivery.notification.soundName, true);
}

QList<LocalNotificationCenter::Delivery> LocalNotificationCenter::deliveries() const
{
    QMutexLocker lock(&m_mutex);
    return m_deliveries;
}

void LocalNotificationCenter::resetForTesting()
{
    // Comes before the lock because it takes the same non-recursive mutex. m_nextId runs on, so a
    // reset does not bring old identifiers back.
    cancelAllLocalNotifications();
    QMutexLocker lock(&m_mutex);
    m_deliveries.clear();
    m_kinds = {};
}

} // namespace platform
