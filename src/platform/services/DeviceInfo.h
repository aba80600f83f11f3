#pragma once

#include <QString>

namespace platform {

// What the host says about the machine, for the support mail. The system version is the device
// profile's (the user-interface layer's), not the host's.
class DeviceInfo
{
public:
    // The host's name ("QSysInfo::machineHostName").
    static QString name();
    // The machine's model as its firmware names it ("ThinkPad X1 Carbon"), else "Linux computer".
    static QString model();
    // The kernel's hardware identifier ("x86_64"); the platform setting "device/machineIdentifier"
    // overrides it (tests of the device-name table).
    static QString machineIdentifier();
    // The host system's name and version as the distribution gives them ("debian", "12"); the
    // platform settings "device/systemName" and "device/systemVersion" override them.
    static QString systemName();
    static QString systemVersion();
    // This installation's identifier for the maker, kept with the platform's stores (a UUID text).
    static QString identifierForVendor();
};

} // namespace platform
