#pragma once

namespace platform {

// Whether the internet is reachable now, as well as this machine can tell without sending
// anything: the platform setting "network/available" (true or false) decides when set (tests; CI
// has no internet); otherwise a network interface that is up with a routable address counts (the
// network module tells; without it, none does).
class NetworkReachability
{
public:
    static bool isInternetReachable();
};

} // namespace platform
