#pragma once

#include <QFlags>
#include <QSize>

namespace platform {

// How the device is held. Landscape left: the device turned to the left, its home button on the right.
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

// How the interface is drawn. Interface landscape left has the home button on the left, so it
// matches the device's landscape right (and the other way round), as on the phone platform.
enum class InterfaceOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

enum class InterfaceOrientationFlag {
    Portrait = 1 << 0,
    PortraitUpsideDown = 1 << 1,
    LandscapeLeft = 1 << 2,
    LandscapeRight = 1 << 3,
};
Q_DECLARE_FLAGS(InterfaceOrientationMask, InterfaceOrientationFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(InterfaceOrientationMask)

namespace orientation {

inline constexpr InterfaceOrientationMask landscape()
{
    return InterfaceOrientationMask(InterfaceOrientationFlag::LandscapeLeft) | InterfaceOrientationFlag::LandscapeRight;
}
inline constexpr InterfaceOrientationMask all()
{
    return landscape() | InterfaceOrientationFlag::Portrait | InterfaceOrientationFlag::PortraitUpsideDown;
}
inline constexpr InterfaceOrientationMask allButUpsideDown() { return landscape() | InterfaceOrientationFlag::Portrait; }

inline constexpr InterfaceOrientationFlag flag(InterfaceOrientation o)
{
    switch (o) {
    case InterfaceOrientation::Portrait: return InterfaceOrientationFlag::Portrait;
    case InterfaceOrientation::PortraitUpsideDown: return InterfaceOrientationFlag::PortraitUpsideDown;
    case InterfaceOrientation::LandscapeLeft: return InterfaceOrientationFlag::LandscapeLeft;
    case InterfaceOrientation::LandscapeRight: return InterfaceOrientationFlag::LandscapeRight;
    }
    return InterfaceOrientationFlag::Portrait;
}

inline bool supports(InterfaceOrientationMask mask, InterfaceOrientation o) { return mask.testFlag(flag(o)); }

inline constexpr bool isLandscape(InterfaceOrientation o)
{
    return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}
inline constexpr bool isLandscape(DeviceOrientation o)
{
    return o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
}
inline constexpr bool isPortrait(DeviceOrientation o)
{
    return o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown;
}

// The interface orientation a device orientation asks for; none for face up, face down and unknown.
inline constexpr bool interfaceFor(DeviceOrientation device, InterfaceOrientation* out)
{
    switch (device) {
    case DeviceOrientation::Portrait: *out = InterfaceOrientation::Portrait; return true;
    case DeviceOrientation::PortraitUpsideDown: *out = InterfaceOrientation::PortraitUpsideDown; return true;
    case DeviceOrientation::LandscapeLeft: *out = InterfaceOrientation::LandscapeRight; return true;
    case DeviceOrientation::LandscapeRight: *out = InterfaceOrientation::LandscapeLeft; return true;
    default: return false;
    }
}

// The first orientation of a mask in the platform's order of preference.
inline InterfaceOrientation firstOf(InterfaceOrientationMask mask)
{
    for (InterfaceOrientation o : {InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeRight,
                                   InterfaceOrientation::LandscapeLeft, InterfaceOrientation::PortraitUpsideDown})
        if (supports(mask, o))
            return o;
    return InterfaceOrientation::Portrait;
}

// A portrait size turned for an orientation.
inline QSize oriented(QSize portrait, InterfaceOrientation o) { return isLandscape(o) ? portrait.transposed() : portrait; }

const char* name(DeviceOrientation o);
const char* name(InterfaceOrientation o);

} // namespace orientation
} // namespace platform
