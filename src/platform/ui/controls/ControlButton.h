#pragma once

#include <QAbstractButton>

namespace platform {

// The base of the buttons this layer draws (bar buttons, tabs, alert buttons, keyboard keys). To
// accessibility it is a push button whose name is its visible title or the picture's meaning and
// whose press action taps it at once.
class ControlButton : public QAbstractButton
{
    Q_OBJECT
public:
    using QAbstractButton::QAbstractButton;
};

} // namespace platform
