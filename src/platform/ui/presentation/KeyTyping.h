#pragma once

#include <QChar>

class QWidget;

namespace platform {

// Sends one key press and release for a character as the physical keyboard would ("\n" is the
// return key, "\b" the backspace key), so that the widget handles it as typed.
class KeyTyping
{
public:
    // False when the widget went away while handling the key.
    static bool type(QWidget* target, QChar character);
};

} // namespace platform
