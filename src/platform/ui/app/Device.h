#pragma once

#include "platform/ui/app/DeviceProfile.h"
#include "platform/ui/app/Orientation.h"

#include <QMutex>
#include <QRect>
#include <QSize>
#include <QString>

namespace platform {

// The device the program runs as: idiom, screen, system version and how it is held. Reachable from
// anywhere; the application sets the profile chosen at start (phone-4.7 until then).
class Device
{
public:
    static Device& current();

    DeviceProfile profile() const;
    UserInterfaceIdiom userInterfaceIdiom() const;
    bool isPad() const { return userInterfaceIdiom() == UserInterfaceIdiom::Pad; }
    QString systemVersion() const; // "9.0"
    int systemMajorVersion() const;

    // The screen in points as the interface is turned now (width and height swap in landscape).
    QSize screenSize() const;
    QSize nativeScreenSize() const; // held upright
    // The screen below the status bar.
    QRect applicationFrame() const;
    static constexpr int statusBarHeight = 20;
    // Pixels a point of the device's screen (2, the larger phone 3): what pictures of the screen are
    // drawn at.
    int screenScale() const;

    DeviceOrientation orientation() const;
    InterfaceOrientation interfaceOrientation() const;

    // Screens that want the orientation notification say so; it is posted either way.
    void beginGeneratingDeviceOrientationNotifications();
    void endGeneratingDeviceOrientationNotifications();
    bool isGeneratingDeviceOrientationNotifications() const;

    static QString orientationDidChangeNotification(); // "UIDeviceOrientationDidChangeNotification"

    // Used by the application and its window.
    void setProfile(const DeviceProfile& profile);
    void setOrientation(DeviceOrientation orientation); // posts the notification
    void setInterfaceOrientation(InterfaceOrientation orientation);

private:
    Device();
    mutable QMutex m_mutex;
    DeviceProfile m_profile;
    DeviceOrientation m_orientation;
    InterfaceOrientation m_interfaceOrientation;
    int m_orientationObservers = 0;
};

} // namespace platform
