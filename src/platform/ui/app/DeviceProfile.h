#pragma once

#include "platform/ui/app/Orientation.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

enum class UserInterfaceIdiom { Phone, Pad };

// One of the devices the program can run as, chosen at start with --device.
struct DeviceProfile
{
    QString name;                   // "phone-4.7"
    UserInterfaceIdiom idiom = UserInterfaceIdiom::Phone;
    QSize portraitSize;             // points, held upright
    DeviceOrientation startOrientation = DeviceOrientation::Portrait;
    int systemMajorVersion = 9;     // above 7: the platform with alert controllers
    int scale = 2;                  // pixels a point of the screen

    static std::optional<DeviceProfile> named(const QString& name);
    static QStringList names();     // "phone-4", "phone-4.7", "phone-5.5", "tablet"
    static DeviceProfile defaultProfile(); // "phone-4.7"
};

} // namespace platform
