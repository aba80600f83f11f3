/*
 * Holds the state of the device the program runs as: its profile, how it is held and how the
 * interface is turned. One mutex covers all of it, and getters hand out copies, so a caller keeps
 * no reference into the guarded data. How the device is held and how the interface is drawn are
 * kept apart, because a screen may refuse to turn with the device. Window reads the first to
 * decide on the second.
 */
#include "platform/ui/app/Device.h"

#include "platform/foundation/NotificationCenter.h"

namespace platform {

Device& Device::current()
{
    // Allocated once and not deleted, so it can still be read while other statics are destroyed at
    // exit.
    static Device* device = new Device;
    return *device;
}

Device::Device() { setProfile(DeviceProfile::defaultProfile()); }

DeviceProfile Device::profile() const
{
    QMutexLocker lock(&m_mutex);
    return m_profile;
}

UserInterfaceIdiom Device::userInterfaceIdiom() const
{
    QMutexLocker lock(&m_mutex);
    return m_profile.idiom;
}

QString Device::systemVersion() const { return QString("%1.0").arg(systemMajorVersion()); }

int Device::systemMajorVersion() const
{
    QMutexLocker lock(&m_mutex);
    return m_profile.systemMajorVersion;
}

int Device::screenScale() const
{
    QMutexLocker lock(&m_mutex);
    return m_profile.scale;
}

QSize Device::screenSize() const
{
    QMutexLocker lock(&m_mutex);
    return orientation::oriented(m_profile.portraitSize, m_interfaceOrientation);
}

QSize Device::nativeScreenSize() const
{
    QMutexLocker lock(&m_mutex);
    return m_profile.portraitSize;
}

// Takes no lock here, because screenSize() locks the non-recursive mutex itself. Upright on
// phone-4.7 this is 375 x 647 points, starting 20 down.
QRect Device::applicationFrame() const
{
    const QSize size = screenSize();
    return QRect(0, statusBarHeight, size.width(), size.height() - statusBarHeight);
}

DeviceOrientation Device::orientation() const
{
    QMutexLocker lock(&m_mutex);
    return m_orientation;
}

InterfaceOrientation Device::interfaceOrientation() const
{
    QMutexLocker lock(&m_mutex);
    return m_interfaceOrientation;
}

void Device::beginGeneratingDeviceOrientationNotifications()
{
    QMutexLocker lock(&m_mutex);
    ++m_orientationObservers;
}

void Device::endGeneratingDeviceOrientationNotifications()
{
    QMutexLocker lock(&m_mutex);
    // An end without a begin leaves the count at 0, so the next begin still counts.
    m_orientationObservers = std::max(0, m_orientationObservers - 1);
}

bool Device::isGeneratingDeviceOrientationNotifications() const
{
    QMutexLocker lock(&m_mutex);
    return m_orientationObservers > 0;
}

QString Device::orientationDidChangeNotification() { return QStringLiteral("UIDeviceOrientationDidChangeNotification"); }

void Device::setProfile(const DeviceProfile& profile)
{
    QMutexLocker lock(&m_mutex);
    m_profile = profile;
    m_orientation = profile.startOrientation;
    m_interfaceOrientation = InterfaceOrientation::Portrait;
    // Face up, face down and unknown leave the Portrait set above untouched. The tablet starts as
    // LandscapeLeft, which gives the interface LandscapeRight.
    orientation::interfaceFor(profile.startOrientation, &m_interfaceOrientation);
    m_orientationObservers = 0;
}

void Device::setOrientation(DeviceOrientation orientation)
{
    {
        QMutexLocker lock(&m_mutex);
        m_orientation = orientation;
    }
    // Posted after the lock is released, so that an observer may read the device without a
    // deadlock.
    NotificationCenter::defaultCenter().post(orientationDidChangeNotification(), this);
}

void Device::setInterfaceOrientation(InterfaceOrientation orientation)
{
    QMutexLocker lock(&m_mutex);
    m_interfaceOrientation = orientation;
}

} // namespace platform
