#pragma once

#include "platform/services/ServiceError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The application's cloud document folder: a folder named by the platform setting
// "cloud/documentsPath", typically one that the user's cloud client keeps in sync. Without the
// setting, or when the folder is missing, there is no cloud account. Files in it are cloud items;
// one the client has not brought to this machine yet is not downloaded until its download ends.
class CloudDocuments
{
public:
    static std::optional<QString> containerPath();
    // The path of a file at the folder's root, or nothing without a folder.
    static std::optional<QString> itemPath(const QString& fileName);

    // Whether the path is a cloud item / is on this machine; nothing when that cannot be read
    // (no such file, or no cloud folder).
    static std::optional<bool> isUbiquitousItem(const QString& path);
    static std::optional<bool> isDownloaded(const QString& path);
    // Asks for a copy that is not on this machine yet; false when there is nothing to download.
    static bool startDownloadingUbiquitousItem(const QString& path, ServiceError* error = nullptr);

    // Tests: a cloud copy that is not on this machine; its download, once started, arrives after
    // the given time on the platform clock.
    static void setPendingDownloadForTesting(const QString& fileName, const QByteArray& contents, qint64 arrivalMSecs);
    static void resetForTesting();
};

} // namespace platform
