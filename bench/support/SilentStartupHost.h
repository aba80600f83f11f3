/*
 * Answers the start-up chain's requests with empty bodies, so a launch can be timed without a
 * screen or a user.
 */
#pragma once

#include "core/startup/StartupHost.h"

namespace tolvane::bench {

// A start-up host that shows nothing; the health store is unavailable.
class SilentStartupHost : public StartupHost
{
public:
    // The callbacks here and below are dropped without being called, so work that a caller puts
    // inside one does not run.
    void showAlert(const QString&, const QString&, const QStringList&, std::function<void(int)>) override {}
    void showProgressOverlay() override {}
    void hideProgressOverlay() override {}
    void presentNewsletter() override {}
    void presentWeightSheet() override {}
    bool isHealthDataAvailable() override { return false; }
    void requestHealthAuthorization(const QSet<HealthType>&, const QSet<HealthType>&, std::function<void(bool)>) override {}
    void queryHealthSamples(HealthType, HealthUnit, qint64,
                            std::function<void(bool, const QList<HealthSample>&, qint64)>) override {}
    void saveHealthSample(HealthType, HealthUnit, double, const QDateTime&, std::function<void(bool)>) override {}
};

} // namespace tolvane::bench
