#pragma once

namespace platform {

// A screen that reacts to the device being shaken: a view controller derives from it too. The
// shake goes to the screen on top, then up through its containers and presenters, until one
// handles it.
class ShakeResponder
{
public:
    virtual ~ShakeResponder() = default;
    // True when handled; false passes it on.
    virtual bool motionShakeEnded() = 0;
};

} // namespace platform
