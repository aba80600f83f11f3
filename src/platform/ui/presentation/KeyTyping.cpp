/*
 * Turns one character into a key press and release, sent synchronously to a widget that may not
 * survive them.
 */
#include "platform/ui/presentation/KeyTyping.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

bool KeyTyping::type(QWidget* target, QChar c)
{
    // Latin letters of either case map to Qt::Key_A onwards, so 'c' gives Key_A + 2; other
    // characters keep their code.
    int key = c.unicode();
    QString text(c);
    if (c == QLatin1Char('\n')) {
        key = Qt::Key_Return;
        text = QStringLiteral("\r");
    } else if (c == QLatin1Char('\b')) {
        key = Qt::Key_Backspace;
        text.clear();
    } else if (const char16_t upper = c.toUpper().unicode(); upper >= u'A' && upper <= u'Z') {
        key = Qt::Key_A + (upper - u'A');
    }
    // Handling the press may delete the target, so the release is sent only while this guarded
    // pointer is set.
    QPointer<QWidget> alive = target;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    if (!alive)
        return false;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
    return alive != nullptr;
}

} // namespace platform
