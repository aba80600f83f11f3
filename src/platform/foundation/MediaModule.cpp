/*
 * Hands out the media interface through one ModuleLibrary that is created at first use and never
 * destroyed, and that remembers a failed load as well.
 */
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
    return library().as<MediaModule>(QStringLiteral("Sound and camera support"), error);
}

void MediaModule::resetForTesting() { library().resetForTesting(); }

} // namespace platform
