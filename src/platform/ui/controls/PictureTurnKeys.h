#pragma once

#include <functional>

class QKeyEvent;

namespace platform {

// The keys of the picture views: Left and Right turn to the neighbour, Space and Return press the
// picture shown (a tap, or a cover's double tap).
class PictureTurnKeys
{
public:
    // False when the key is none of them (the view passes it on).
    static bool handle(QKeyEvent* event, const std::function<void(bool forward)>& turn,
                       const std::function<void()>& press);
};

} // namespace platform
