#pragma once

#include "platform/services/HttpClient.h"

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace platform {

// One request in flight, made by a NetworkSession; it goes (with object()) once its outcome has
// been handed over, or with its session.
class NetworkTransfer
{
public:
    // Lives and dies with the transfer, on its thread: a context for timers and queued calls.
    virtual QObject* object() = 0;
    // On the transfer's thread: ends it now; its outcome says it timed out when `timedOut`.
    virtual void abort(bool timedOut) = 0;

protected:
    ~NetworkTransfer() = default;
};

// A connection pool of the calling thread (whose event loop delivers the outcomes).
class NetworkSession
{
public:
    using Finished = std::function<void(const HttpResponse& response)>;
    virtual ~NetworkSession() = default;
    // Starts `request` (already checked by HttpClient); progress and the outcome come on this
    // thread, the outcome once.
    virtual NetworkTransfer* start(const HttpRequest& request, HttpClient::Progress progress, Finished finished) = 0;
};

// What the network module (Qt Network, with its security libraries) does for HttpClient and
// NetworkReachability; loaded on the first request, never at launch.
class NetworkModule
{
public:
    virtual std::unique_ptr<NetworkSession> newSession() = 0;
    // A network interface that is up with a routable address.
    virtual bool hasRoutableAddress() = 0;

    // The module, or nothing with `error` saying why it could not be loaded.
    static NetworkModule* load(QString* error = nullptr);
    static void resetForTesting();

protected:
    ~NetworkModule() = default;
};

} // namespace platform
