#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {

// Settings of the platform layer itself (which services exist, account identifiers, folders).
// Read from INI files: tolvane.conf beside the program, then $XDG_CONFIG_HOME/tolvane/tolvane.conf,
// then the file named by $TOLVANE_CONFIG; later files win. Tests set values directly.
class PlatformSettings
{
public:
    static QVariant value(const QString& key, const QVariant& defaultValue = {});
    static bool boolValue(const QString& key, bool defaultValue);
    static QString stringValue(const QString& key, const QString& defaultValue = {});

    static QStringList configFiles();

    static void setValueForTesting(const QString& key, const QVariant& value);
    static void resetForTesting();
};

} // namespace platform
