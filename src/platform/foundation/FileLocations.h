#pragma once

#include <QString>

#include <optional>

namespace platform {

// Where things live. Everything sits under one data root:
//   $TOLVANE_HOME, else $XDG_DATA_HOME/tolvane, else ~/.local/share/tolvane.
// The application's own folders (what a reinstall would remove) are under "app/"; application-group
// containers under "groups/"; the platform's own stores (keychain, health store) under "platform/",
// beside the application's folders, not inside them. Folders are created when first asked for.
class FileLocations
{
public:
    static QString dataRoot();

    static QString applicationDirectory(); // <root>/app
    static QString documentsDirectory();   // <root>/app/Documents
    static QString libraryDirectory();     // <root>/app/Library
    static QString cachesDirectory();      // <root>/app/Library/Caches
    static QString preferencesDirectory(); // <root>/app/Library/Preferences
    static QString temporaryDirectory();   // <root>/app/tmp

    // The application-group container of that group, or nothing when containers are unavailable
    // (platform setting "platform/groupContainersAvailable", default true).
    static std::optional<QString> groupContainer(const QString& groupIdentifier);

    static QString platformDirectory(const QString& store); // <root>/platform/<store>, user-only access

    // The photo library: a folder of pictures that the photo picker reads and "Save Image" writes
    // into. Platform setting "photos/libraryFolder", else the desktop's pictures folder. Not created
    // here: it is the user's own folder.
    static QString photoLibraryDirectory();

    // Tests give every case its own root. An empty path returns to the environment's rule.
    static void setDataRootForTesting(const QString& path);
    static void setGroupContainersAvailableForTesting(bool available);

private:
    static QString ensured(const QString& path);
};

} // namespace platform
