#pragma once

#include "platform/services/ServiceError.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

#include <functional>
#include <optional>

namespace platform {

struct HttpRequest
{
    QByteArray method = "GET";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    qint64 timeoutMSecs = 60000; // on the platform clock

    static HttpRequest get(const QUrl& url, qint64 timeoutMSecs = 60000) { return {"GET", url, {}, {}, timeoutMSecs}; }
};

struct HttpResponse
{
    int status = 0; // 0: no answer
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    std::optional<ServiceError> error; // no answer (no connection, time-out), or a refused request
    bool timedOut = false;

    // The server answered, whatever its status.
    bool answered() const { return status > 0; }
    bool succeeded() const { return status >= 200 && status < 300; }
};

// HTTP and HTTPS requests (redirects followed, certificates checked). Each request has its own
// time-out on the platform clock, so tests drive it with a ManualClock.
class HttpClient
{
public:
    using Completion = std::function<void(const HttpResponse& response)>;
    using Progress = std::function<void(qint64 received, qint64 total)>;

    // Asynchronous, from any thread; progress and the outcome arrive on the main thread, and not at
    // all once `context` (if given) is destroyed.
    static void send(const HttpRequest& request, QObject* context, Completion completion, Progress progress = {});
    // Blocks the calling thread until the outcome: for plain background threads only. On the main
    // thread it refuses at once, since the main thread never waits for the network.
    static HttpResponse sendSynchronously(const HttpRequest& request);

    // The body of a successful (2xx) answer to a GET from a background thread, or nothing.
    static std::optional<QByteArray> loadData(const QUrl& url, qint64 timeoutMSecs = 60000);
    // The same, read as UTF-8; nothing when it is not valid UTF-8.
    static std::optional<QString> loadText(const QUrl& url, qint64 timeoutMSecs = 60000);

    // HTTPS, or plain HTTP to this machine only (tests): where a key or a user's data may go.
    static bool isSecureOrLocal(const QUrl& url);

    static int requestsStarted(); // since the start or the last reset (tests: "no request was made")
    static void resetForTesting();
    static bool hasMainSession(); // made at the first request on the main thread, ended as the application goes
};

} // namespace platform
