/*
 * Maps a key press to one of two callbacks and reports whether the key was used, which is true
 * even if the callback changes nothing.
 */
#include "platform/ui/controls/PictureTurnKeys.h"

#include <QKeyEvent>

namespace platform {

bool PictureTurnKeys::handle(QKeyEvent* event, const std::function<void(bool forward)>& turn,
                             const std::function<void()>& press)
{
    switch (event->key()) {
    case Qt::Key_Left:
        turn(false);
        return true;
    case Qt::Key_Right:
        turn(true);
        return true;
    // Return is the main key, Enter the keypad's.
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press();
        return true;
    default:
        return false;
    }
}

} // namespace platform
