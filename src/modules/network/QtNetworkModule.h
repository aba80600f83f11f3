#pragma once

#include "platform/services/NetworkModule.h"

// The network module's implementation on Qt Network; the only code that links it.
class QtNetworkModule : public platform::NetworkModule
{
public:
    std::unique_ptr<platform::NetworkSession> newSession() override;
    bool hasRoutableAddress() override;
};
