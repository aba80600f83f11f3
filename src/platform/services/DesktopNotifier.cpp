/*
 * Sends a notification to one of three places, tried in order: a test handler, the session's
 * notification service, the console. A mutex guards the handler, and without one the service is
 * looked up anew for each notification, so a service that starts or stops during the run is
 * noticed.
 */
#include "platform/services/DesktopNotifier.h"

#include "platform/foundation/ConsoleLog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMutex>
#include <QVariantMap>

#include <optional>

namespace platform {
namespace {

const char* const kService = "org.freedesktop.Notifications";

struct NotifierState
{
    QMutex mutex;
    std::optional<DesktopNotifier::Handler> handler;
};

NotifierState& state()
{
    static NotifierState* s = new NotifierState;
    return *s;
}

} // namespace

bool DesktopNotifier::isAvailable()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Evaluated left to right, so the interface pointer is checked before it is used.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(QString::fromLatin1(kService));
}

void DesktopNotifier::show(const QString& title, const QString& body)
{
    // Copied out under the lock and called after it, so a handler may call setHandlerForTesting
    // without deadlock.
    std::optional<Handler> handler;
    {
        QMutexLocker lock(&state().mutex);
        handler = state().handler;
    }
    if (handler) {
        (*handler)(title, body);
        return;
    }
    if (!isAvailable()) {
        ConsoleLog::log(QStringLiteral("Notification: %1").arg(body));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService),
                                                      QStringLiteral("/org/freedesktop/Notifications"),
                                                      QString::fromLatin1(kService), QStringLiteral("Notify"));
    // The program plays the notification's own sound, so the service is asked to stay silent.
    call << title << 0u << QString() << title << body << QStringList() << QVariantMap {{"suppress-sound", true}} << -1;
    // Sent without waiting for a reply, so a slow service does not hold up the caller.
    QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
}

void DesktopNotifier::setHandlerForTesting(Handler handler)
{
    QMutexLocker lock(&state().mutex);
    if (handler)
        state().handler = std::move(handler);
    else
        state().handler.reset();
}

} // namespace platform
