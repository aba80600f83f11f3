/*
 * Keeps the table of devices and finds one by its exact name, giving nullopt when there is none.
 */
#include "platform/ui/app/DeviceProfile.h"

namespace platform {
namespace {

QList<DeviceProfile> profiles()
{
    // The values follow the field order of DeviceProfile. An entry that ends early keeps the
    // struct's defaults, so only phone-5.5 has a scale of 3.
    return {
        {"phone-4", UserInterfaceIdiom::Phone, QSize(320, 568), DeviceOrientation::Portrait, 9},
        {"phone-4.7", UserInterfaceIdiom::Phone, QSize(375, 667), DeviceOrientation::Portrait, 9},
        {"phone-5.5", UserInterfaceIdiom::Phone, QSize(414, 736), DeviceOrientation::Portrait, 9, 3},
        // Held in landscape, home button on the right: 1024 x 768 points.
        {"tablet", UserInterfaceIdiom::Pad, QSize(768, 1024), DeviceOrientation::LandscapeLeft, 9},
    };
}

} // namespace

std::optional<DeviceProfile> DeviceProfile::named(const QString& name)
{
    for (const DeviceProfile& p : profiles())
        if (p.name == name)
            return p;
    return std::nullopt;
}

QStringList DeviceProfile::names()
{
    QStringList out;
    for (const DeviceProfile& p : profiles())
        out << p.name;
    return out;
}

// Dereferenced without a check: the table must keep an entry of this name.
DeviceProfile DeviceProfile::defaultProfile() { return *named("phone-4.7"); }

} // namespace platform
