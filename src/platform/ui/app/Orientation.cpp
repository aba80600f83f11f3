/*
 * Gives each orientation a readable name, with one overload for each enum because the two
 * landscape values mean opposite turns.
 */
#include "platform/ui/app/Orientation.h"

namespace platform {
namespace orientation {

const char* name(DeviceOrientation o)
{
    // There is no default case, so a compiler can warn when an enumerator is added. The return
    // after the switch covers values outside the enum.
    switch (o) {
    case DeviceOrientation::Unknown: return "unknown";
    case DeviceOrientation::Portrait: return "portrait";
    case DeviceOrientation::PortraitUpsideDown: return "portrait upside down";
    case DeviceOrientation::LandscapeLeft: return "landscape left";
    case DeviceOrientation::LandscapeRight: return "landscape right";
    case DeviceOrientation::FaceUp: return "face up";
    case DeviceOrientation::FaceDown: return "face down";
    }
    return "unknown";
}

const char* name(InterfaceOrientation o)
{
    switch (o) {
    case InterfaceOrientation::Portrait: return "portrait";
    case InterfaceOrientation::PortraitUpsideDown: return "portrait upside down";
    case InterfaceOrientation::LandscapeLeft: return "landscape left";
    case InterfaceOrientation::LandscapeRight: return "landscape right";
    }
    return "portrait";
}

} // namespace orientation
} // namespace platform
