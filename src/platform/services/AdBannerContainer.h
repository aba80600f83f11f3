#pragma once

#include <QList>
#include <QString>

namespace platform {

// The banner-ad container. There are no ads here: it keeps what it is told (ad networks, position,
// initial delay, unit identifier), counts restarts, and shows nothing.
class AdBannerContainer
{
public:
    static constexpr int kBannerNetwork = 2;
    static constexpr int kPositionBottom = 1;

    static AdBannerContainer& shared();

    void setNetworks(const QList<int>& networks) { m_networks = networks; }
    QList<int> networks() const { return m_networks; }
    void setPosition(int position) { m_position = position; }
    int position() const { return m_position; }
    void setInitialDelaySeconds(double seconds) { m_initialDelaySeconds = seconds; }
    double initialDelaySeconds() const { return m_initialDelaySeconds; }
    void setAdUnitId(const QString& id) { m_adUnitId = id; }
    QString adUnitId() const { return m_adUnitId; }

    void restartAds() { ++m_restarts; }
    int restartCount() const { return m_restarts; }

    void resetForTesting() { *this = AdBannerContainer(); }

private:
    AdBannerContainer() = default;

    QList<int> m_networks;
    int m_position = 0;
    double m_initialDelaySeconds = 0;
    QString m_adUnitId;
    int m_restarts = 0;
};

} // namespace platform
