#pragma once

#include <QString>

namespace platform {

// Puts what a file or a folder holds on the disk, not only in the cache: a file's bytes, or a
// folder's entries (a rename or a new name in it lasts only once the folder is synced).
class FileSync
{
public:
    // False when the path cannot be opened or synced; errno then says why.
    static bool file(const QString& path);
    static bool folder(const QString& path);
};

} // namespace platform
