#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// A part of the platform kept in a shared module of its own ("libtolvane_network.so"), so that a
// launch does not load the libraries the first screen never uses; loaded on its first use, from any
// thread, and never unloaded. Modules are looked for in $TOLVANE_MODULES (colon-separated), then in
// lib/tolvane beside the program's folder (build/lib/tolvane in the build tree, PREFIX/lib/tolvane
// when installed). A module that cannot be loaded gives a null entry and a message saying why; the
// feature that needed it refuses cleanly.
class ModuleLibrary
{
public:
    // `name`: the module's base name ("tolvane_network"); `entryPoint`: its exported function
    // returning the interface.
    ModuleLibrary(QString name, const char* entryPoint);

    // The interface the entry point returns, loading the module on the first call.
    void* entry();
    bool isLoaded();
    // Why it could not be loaded (the file missing, or the loader's reason).
    QString errorText();
    // The entry as its interface, or nothing with `error` (if given) saying "<feature> could not be
    // loaded: <why>".
    template <class Interface>
    Interface* as(const QString& feature, QString* error)
    {
        auto* loaded = static_cast<Interface*>(entry());
        if (!loaded && error)
            *error = QStringLiteral("%1 could not be loaded: %2").arg(feature, errorText());
        return loaded;
    }

    static QStringList searchDirectories();
    // Tests: other folders (std::nullopt: the usual ones) and a new try at the next use.
    static void setSearchDirectoriesForTesting(std::optional<QStringList> directories);
    void resetForTesting();

private:
    void load();

    QString m_name;
    const char* m_entryPoint;
    QMutex m_mutex;
    bool m_tried = false;
    void* m_entry = nullptr;
    QString m_error;
};

} // namespace platform
