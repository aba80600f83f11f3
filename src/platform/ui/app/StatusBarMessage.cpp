/*
 * Shows messages in the main window's status bar and keeps the named styles along with a record of
 * what was asked for. show picks the style and writes the record under the registry's mutex, then
 * passes the message to the bar after releasing it. The record is made even when there is no
 * window, so lastMessage and shownMessages tell what was requested, while visibleMessage asks the
 * bar itself.
 */
#include "platform/ui/app/StatusBarMessage.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/app/StatusBar.h"
#include "platform/ui/app/Window.h"

#include <QHash>
#include <QMutex>

namespace platform {
namespace {

struct Registry
{
    // Guards every field below. shown keeps growing until resetForTesting clears it.
    QMutex mutex;
    QHash<QString, StatusBarMessageStyle> styles;
    QString lastMessage;
    QString lastStyle;
    QStringList shown;
};

StatusBarMessageStyle darkStyle()
{
    StatusBarMessageStyle s;
    s.barColor = QColor(38, 38, 38);
    s.textColor = QColor(242, 242, 242);
    return s;
}

Registry& registry()
{
    // The initialiser of a local static runs once even when several threads arrive together, and
    // both built-in styles are in place before a caller sees the registry.
    static Registry* r = [] {
        auto* created = new Registry;
        created->styles.insert(StatusBarMessage::defaultStyleName(), StatusBarMessageStyle {});
        created->styles.insert(StatusBarMessage::darkStyleName(), darkStyle());
        return created;
    }();
    return *r;
}

} // namespace

QString StatusBarMessage::defaultStyleName() { return QStringLiteral("Default"); }
QString StatusBarMessage::darkStyleName() { return QStringLiteral("Dark"); }

void StatusBarMessage::registerStyle(const QString& name, const StatusBarMessageStyle& style)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // Replaces a style already registered under the name, the built-in ones included.
    r.styles.insert(name, style);
}

bool StatusBarMessage::hasStyle(const QString& name)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.styles.contains(name);
}

StatusBarMessageStyle StatusBarMessage::style(const QString& name)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // The fallback is whatever is registered as the default now, which registerStyle may have
    // changed.
    return r.styles.value(name, r.styles.value(defaultStyleName()));
}

void StatusBarMessage::show(const QString& text, qint64 durationMSecs, const QString& styleName)
{
    if (!Dispatch::isMainThread()) {
        // Shown from the main thread only.
        Dispatch::toMain([=] { show(text, durationMSecs, styleName); });
        return;
    }
    Registry& r = registry();
    StatusBarMessageStyle chosen;
    {
        QMutexLocker lock(&r.mutex);
        if (!r.styles.contains(styleName))
            ConsoleLog::log(QString("Status bar style \"%1\" is not registered; the default style is used.").arg(styleName));
        chosen = r.styles.value(styleName, r.styles.value(defaultStyleName()));
        r.lastMessage = text;
        // Keeps the name as it was asked for, even when the default style is used in its place.
        r.lastStyle = styleName;
        r.shown << text;
    }
    // Outside the lock, so code reached from the bar may call back into this class.
    if (Window* window = Window::main())
        window->statusBar().showMessage(text, chosen, durationMSecs);
}

void StatusBarMessage::dismiss(bool animated)
{
    // Reaches the widgets directly, without the hop to the main thread that show makes, so it
    // belongs on that thread.
    if (Window* window = Window::main())
        window->statusBar().dismissMessage(animated);
}

bool StatusBarMessage::isVisible() { return !visibleMessage().isEmpty(); }

QString StatusBarMessage::visibleMessage()
{
    Window* window = Window::main();
    return window ? window->statusBar().visibleMessage() : QString();
}

QString StatusBarMessage::lastMessage()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.lastMessage;
}

QString StatusBarMessage::lastStyleName()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.lastStyle;
}

QStringList StatusBarMessage::shownMessages()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.shown;
}

void StatusBarMessage::resetForTesting()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // Drops styles registered since the start and restores the two built-in ones. A banner on
    // screen is left as it is.
    r.styles.clear();
    r.styles.insert(defaultStyleName(), StatusBarMessageStyle {});
    r.styles.insert(darkStyleName(), darkStyle());
    r.lastMessage.clear();
    r.lastStyle.clear();
    r.shown.clear();
}

} // namespace platform
