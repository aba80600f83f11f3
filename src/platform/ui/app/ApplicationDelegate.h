#pragma once

#include "platform/ui/app/Orientation.h"

#include <QUrl>
#include <QVariantMap>

namespace platform {

class Application;

// The application's side of its life cycle. Every hook is optional. Resign, background, foreground
// and terminate are told in that order around a minimise and a restore.
class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool applicationDidFinishLaunchingWithOptions(Application*, const QVariantMap& options)
    {
        Q_UNUSED(options)
        return true;
    }
    virtual void applicationDidBecomeActive(Application*) {}
    virtual void applicationWillResignActive(Application*) {}
    virtual void applicationDidEnterBackground(Application*) {}
    virtual void applicationWillEnterForeground(Application*) {}
    virtual void applicationWillTerminate(Application*) {}
    virtual bool applicationHandleOpenURL(Application*, const QUrl& url)
    {
        Q_UNUSED(url)
        return false;
    }
    // The orientations the application allows besides what its screens say; all by default.
    virtual InterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(Application*)
    {
        return orientation::all();
    }
};

} // namespace platform
