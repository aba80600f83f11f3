#include "platform/foundation/MediaModule.h"

#include "platform/foundation/ModuleLibrary.h"

namespace platform {

namespace {

ModuleLibrary& library()
{
    static ModuleLibrary* module = new ModuleLibrary(QStringLiteral("tolvane_media"), "tolvaneMediaModule");
    return *module;
}

} // namespace

MediaModule* MediaModule::load(QString* error)
{
    auto* module = static_cast<MediaModule*>(library().entry());
    if (!module && error)
        *error = QStringLiteral("Sound and camera support could not be loaded: %1").arg(library().errorText());
    return module;
}

void MediaModule::resetForTesting() { library().resetForTesting(); }

} // namespace platform
