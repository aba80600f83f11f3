#pragma once

#include "platform/services/ServiceError.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace platform {

// Whole-file operations that never leave a half-written file behind: the new content is written
// to a temporary file in the destination's folder and renamed over it, so a reader sees the old
// file or the new one, also when the source lies on another file system (a synced cloud folder).
class FileManager
{
public:
    // Copies a file; fails when the destination exists already.
    static bool copyItem(const QString& from, const QString& to, ServiceError* error = nullptr);
    // Puts the replacement's content in the original's place (the original may be missing) and
    // removes the replacement.
    static bool replaceItem(const QString& original, const QString& replacement, ServiceError* error = nullptr);
    static bool removeItem(const QString& path, ServiceError* error = nullptr);
    static std::optional<QDateTime> modificationDate(const QString& path);
};

} // namespace platform
