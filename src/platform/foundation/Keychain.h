#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Small secrets and values that survive a reinstall. Kept under the data root's "platform/keychain",
// apart from the application's folders; the folder and its files are readable by the user only.
class Keychain
{
public:
    static bool setData(const QString& key, const QByteArray& value);
    static std::optional<QByteArray> data(const QString& key);
    static bool setString(const QString& key, const QString& value);
    static std::optional<QString> string(const QString& key);
    static bool remove(const QString& key);

    static QString itemPath(const QString& key);
};

} // namespace platform
