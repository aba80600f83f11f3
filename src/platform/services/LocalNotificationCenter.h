#pragma once

#include "platform/services/LocalNotification.h"

#include <QFlags>
#include <QList>
#include <QMutex>

#include <map>

namespace platform {

// The application's scheduled local notifications. Each is delivered once, at its fire date, by
// the platform clock, also while the application is in the background (the scheduler is held
// then, but these calls are the platform's own and fire on time). Delivered in the background, it
// is shown as a desktop notification and plays its sound; in the foreground it is neither shown
// nor heard. Either way it leaves the scheduled list. Nothing is shown or heard before the
// application has registered for alerts and sounds.
class LocalNotificationCenter
{
public:
    enum class Kind
    {
        Alert = 1,
        Sound = 2,
    };
    Q_DECLARE_FLAGS(Kinds, Kind)

    struct Delivery
    {
        LocalNotification notification;
        bool inBackground;
        bool shown;
        bool soundPlayed;
        QDateTime at;
    };

    static LocalNotificationCenter& shared();

    void registerUserNotificationSettings(Kinds kinds);
    Kinds registeredKinds() const;

    QString scheduleLocalNotification(LocalNotification notification);
    QList<LocalNotification> scheduledLocalNotifications() const;
    void cancelLocalNotification(const QString& identifier);
    void cancelAllLocalNotifications();

    // Whether the application is in the background: while it is, the main scheduler is held.
    static bool applicationIsInBackground();

    QList<Delivery> deliveries() const;
    void resetForTesting();

private:
    LocalNotificationCenter() = default;
    void deliver(const QString& identifier);

    struct Pending
    {
        LocalNotification notification;
        quint64 timer;
    };

    mutable QMutex m_mutex;
    Kinds m_kinds;
    std::map<QString, Pending> m_pending;
    QList<Delivery> m_deliveries;
    quint64 m_nextId = 1;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(LocalNotificationCenter::Kinds)

} // namespace platform
