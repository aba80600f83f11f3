#pragma once

#include <QString>

namespace platform {

// Starts the local analytics log with the configured key (platform setting "analytics/key") and
// its crash reports: a run that ends without finish() is reported, at the next start, as the
// event "Crash: previous run ended unexpectedly". Nothing leaves the machine.
class AnalyticsSession
{
public:
    static void start();
    static void finish();
    static QString runMarkerPath();
};

} // namespace platform
