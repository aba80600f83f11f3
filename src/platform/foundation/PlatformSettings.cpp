/*
 * Answers settings from two maps behind one mutex: overrides first, then values read from the INI
 * files. The files are read once, at the first lookup that no override answers, and changes on
 * disk are not seen until resetForTesting(). A first lookup made before QCoreApplication exists
 * leaves out the file beside the program for the same span.
 */
#include "platform/foundation/PlatformSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>

#include <map>

namespace platform {
namespace {

struct SettingsState
{
    QMutex mutex;
    bool loaded = false;
    std::map<QString, QVariant> values;
    std::map<QString, QVariant> overrides;
};

SettingsState& state()
{
    static SettingsState s;
    return s;
}

// The caller holds s.mutex, which is not recursive, so nothing called from here may look up a
// setting.
void loadLocked(SettingsState& s)
{
    if (s.loaded)
        return;
    s.loaded = true;
    for (const QString& file : PlatformSettings::configFiles()) {
        if (!QFileInfo::exists(file))
            continue;
        QSettings ini(file, QSettings::IniFormat);
        // A later file replaces single keys, not the whole set: a key found only in an earlier
        // file stays.
        for (const QString& key : ini.allKeys())
            s.values[key] = ini.value(key);
    }
}

} // namespace

QStringList PlatformSettings::configFiles()
{
    QStringList files;
    if (QCoreApplication::instance())
        files << QDir(QCoreApplication::applicationDirPath()).filePath("tolvane.conf");
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::home().filePath(".config");
    files << QDir(config).filePath("tolvane/tolvane.conf");
    const QString explicitFile = qEnvironmentVariable("TOLVANE_CONFIG");
    if (!explicitFile.isEmpty())
        files << explicitFile;
    return files;
}

QVariant PlatformSettings::value(const QString& key, const QVariant& defaultValue)
{
    SettingsState& s = state();
    QMutexLocker lock(&s.mutex);
    if (auto it = s.overrides.find(key); it != s.overrides.end())
        return it->second;
    loadLocked(s);
    if (auto it = s.values.find(key); it != s.values.end())
        return it->second;
    return defaultValue;
}

bool PlatformSettings::boolValue(const QString& key, bool defaultValue)
{
    // Asked without a default, so an invalid QVariant tells a missing key from a stored one.
    const QVariant v = value(key);
    if (!v.isValid())
        return defaultValue;
    const QString text = v.toString().trimmed().toLower();
    if (text == "true" || text == "yes" || text == "1" || text == "on")
        return true;
    if (text == "false" || text == "no" || text == "0" || text == "off")
        return false;
    // Text that is neither, such as "2" or an empty value, gives the default, while " Yes " has
    // already become "yes" and returned true.
    return defaultValue;
}

QString PlatformSettings::stringValue(const QString& key, const QString& defaultValue)
{
    const QVariant v = value(key);
    return v.isValid() ? v.toString() : defaultValue;
}

void PlatformSettings::setValueForTesting(const QString& key, const QVariant& value)
{
    SettingsState& s = state();
    QMutexLocker lock(&s.mutex);
    s.overrides[key] = value;
}

void PlatformSettings::resetForTesting()
{
    SettingsState& s = state();
    QMutexLocker lock(&s.mutex);
    s.overrides.clear();
    s.values.clear();
    s.loaded = false;
}

} // namespace platform
