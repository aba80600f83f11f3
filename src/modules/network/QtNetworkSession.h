#pragma once

#include "platform/services/NetworkModule.h"

#include <memory>

class QNetworkAccessManager;

// A QNetworkAccessManager of the thread that made it; its transfers are its children.
class QtNetworkSession : public platform::NetworkSession
{
public:
    QtNetworkSession();
    ~QtNetworkSession() override;
    platform::NetworkTransfer* start(const platform::HttpRequest& request, platform::HttpClient::Progress progress,
                                     Finished finished) override;

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
};
