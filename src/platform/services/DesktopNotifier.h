#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Desktop notifications through the session's org.freedesktop.Notifications service, where the
// session has one; without it a notification is only written to the console.
class DesktopNotifier
{
public:
    static bool isAvailable();
    static void show(const QString& title, const QString& body);

    // Tests: notifications go to the handler instead of the desktop.
    using Handler = std::function<void(const QString& title, const QString& body)>;
    static void setHandlerForTesting(Handler handler);
};

} // namespace platform
