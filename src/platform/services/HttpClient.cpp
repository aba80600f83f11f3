/*
 * Sends HTTP requests in two ways. Asynchronous ones run on the main thread in one shared session,
 * whichever thread asked; synchronous ones run on the calling thread in a session of their own,
 * with a local event loop that waits for the answer. Both check the address first, then load the
 * network module, and report a failure of either step as an error in the response. The main
 * scheduler times both, and a time-out aborts the transfer, whose finish callback then ends the
 * request.
 */
#include "platform/services/HttpClient.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Scheduler.h"
#include "platform/services/NetworkModule.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QPointer>
#include <QStringDecoder>

#include <arpa/inet.h>

#include <atomic>
#include <memory>
#include <utility>

namespace platform {
namespace {

// Atomic because synchronous requests raise it from their own threads. Refused requests are not
// counted.
std::atomic<int> g_started {0};

std::optional<ServiceError> refusal(const HttpRequest& r)
{
    const QString scheme = r.url.scheme().toLower();
    if (!r.url.isValid() || r.url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return ServiceError {QStringLiteral("The address cannot be loaded."), r.url.toString()};
    return std::nullopt;
}

// The network module, or the refusal a request gets when it cannot be loaded.
NetworkModule* networkModule(std::optional<ServiceError>& refused)
{
    QString reason;
    NetworkModule* module = NetworkModule::load(&reason);
    if (!module)
        refused = ServiceError {QStringLiteral("The network cannot be used."), reason};
    return module;
}

NetworkTransfer* start(NetworkSession& session, const HttpRequest& r, HttpClient::Progress progress,
                       NetworkSession::Finished finished)
{
    ++g_started;
    return session.start(r, std::move(progress), std::move(finished));
}

NetworkSession* g_mainSession = nullptr;

// The pointer is cleared before the session is deleted, so nothing that runs during the deletion
// can find it through the pointer.
void endMainSession() { delete std::exchange(g_mainSession, nullptr); }

// The main thread's session, made at the first request there. It ends as the application begins
// to go, while the application still exists: the manager's own thread must be stopped before the
// application is cleared, or an event it delivers then finds no application.
NetworkSession* mainSession(NetworkModule& module)
{
    if (!g_mainSession) {
        g_mainSession = module.newSession().release();
        qAddPostRoutine(endMainSession);
    }
    return g_mainSession;
}

void startOnMain(const HttpRequest& request, QPointer<QObject> context, bool hasContext,
                 HttpClient::Completion completion, HttpClient::Progress progress)
{
    // A null QPointer alone could mean either that no context was given or that it has been
    // destroyed. hasContext tells them apart: without a context the answer is delivered
    // regardless, with a destroyed one it is dropped.
    auto deliver = [context, hasContext, completion](const HttpResponse& response) {
        if (!hasContext || context)
            completion(response);
    };
    std::optional<ServiceError> refused = refusal(request);
    NetworkModule* module = refused ? nullptr : networkModule(refused);
    if (refused) {
        HttpResponse response;
        response.error = refused;
        deliver(response);
        return;
    }
    if (progress)
        progress = [context, hasContext, progress](qint64 r, qint64 t) {
            if (!hasContext || context)
                progress(r, t);
        };
    // The finish callback has to be built before the timer exists, so both share this slot and the
    // callback reads the id when it runs.
    auto timer = std::make_shared<Scheduler::TimerId>();
    NetworkTransfer* transfer = start(*mainSession(*module), request, progress, [timer, deliver](const HttpResponse& response) {
        Scheduler::main().cancel(*timer);
        deliver(response);
    });
    *timer = Scheduler::main().after(request.timeoutMSecs, transfer->object(), [transfer] { transfer->abort(true); });
}

} // namespace

// On the main thread a refused request calls its completion before this returns; from another
// thread the work is queued to the main thread first. The context is guarded here, so its
// destruction while the request is queued is noticed too.
void HttpClient::send(const HttpRequest& request, QObject* context, Completion completion, Progress progress)
{
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    if (Dispatch::isMainThread())
        startOnMain(request, guard, hasContext, std::move(completion), std::move(progress));
    else
        Dispatch::toMain([=] { startOnMain(request, guard, hasContext, completion, progress); });
}

// Blocks the caller until the transfer finishes or is aborted by the time-out. It is refused on
// the main thread, where the time-out has to fire.
HttpResponse HttpClient::sendSynchronously(const HttpRequest& request)
{
    HttpResponse response;
    if (Dispatch::isMainThread()) {
        response.error = ServiceError {QStringLiteral("A synchronous request was made on the main thread."), {}};
        return response;
    }
    std::optional<ServiceError> refused = refusal(request);
    NetworkModule* module = refused ? nullptr : networkModule(refused);
    if (refused) {
        response.error = refused;
        return response;
    }
    const std::unique_ptr<NetworkSession> session = module->newSession();
    QEventLoop loop;
    bool finished = false;
    NetworkTransfer* transfer = start(*session, request, {}, [&](const HttpResponse& outcome) {
        response = outcome;
        finished = true;
        loop.quit();
    });

    // The time-out fires on the main thread; the transfer lives here, so it is aborted through
    // this thread's event loop, and the pointer is cleared here before the transfer goes.
    struct Watch
    {
        QMutex mutex;
        QPointer<QObject> transfer;
    };
    // Shared with the timer's callback, which may still be running on the main thread when this
    // function returns; the mutex must outlive both.
    auto watch = std::make_shared<Watch>();
    watch->transfer = transfer->object();
    const Scheduler::TimerId timer = Scheduler::main().after(request.timeoutMSecs, nullptr, [watch, transfer] {
        // Held through the check and the posting, so the transfer cannot be destroyed between
        // them.
        QMutexLocker lock(&watch->mutex);
        if (watch->transfer)
            QMetaObject::invokeMethod(watch->transfer, [transfer] { transfer->abort(true); }, Qt::QueuedConnection);
    });
    // quit() has no effect on a loop that is not running yet, so a transfer that finished during
    // start must skip exec() or the wait would never end.
    if (!finished)
        loop.exec();
    Scheduler::main().cancel(timer);
    {
        // Cancelling may come too late for a callback already under way. After this block it has
        // either posted its abort, which Qt discards along with the destroyed object, or will find
        // null.
        QMutexLocker lock(&watch->mutex);
        watch->transfer = nullptr;
    }
    return response;
}

// A successful answer without a body gives an empty array, which differs from the nullopt of a
// failure.
std::optional<QByteArray> HttpClient::loadData(const QUrl& url, qint64 timeoutMSecs)
{
    const HttpResponse response = sendSynchronously(HttpRequest::get(url, timeoutMSecs));
    if (!response.succeeded())
        return std::nullopt;
    return response.body;
}

std::optional<QString> HttpClient::loadText(const QUrl& url, qint64 timeoutMSecs)
{
    const std::optional<QByteArray> data = loadData(url, timeoutMSecs);
    if (!data)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(*data);
    // The decoding happens in the conversion to QString above, so the error state means something
    // only from here on. Malformed UTF-8 fails the load instead of yielding replacement
    // characters.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Accepts https to whatever host, but http only to this machine. The host is parsed as text and no
// name is looked up, so a name that merely resolves to loopback does not count.
bool HttpClient::isSecureOrLocal(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    // A loopback address (127.0.0.0/8, ::1, or IPv4 loopback mapped into IPv6), read here without
    // the network library.
    const QByteArray host = url.host().toLatin1();
    in_addr v4 {};
    in6_addr v6 {};
    bool loopback = url.host() == QLatin1String("localhost");
    if (::inet_pton(AF_INET, host.constData(), &v4) == 1)
        loopback = (ntohl(v4.s_addr) >> 24) == 127;
    else if (::inet_pton(AF_INET6, host.constData(), &v6) == 1)
        loopback = IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return url.scheme() == QLatin1String("http") && loopback;
}

int HttpClient::requestsStarted() { return g_started.load(); }
void HttpClient::resetForTesting() { g_started = 0; }
bool HttpClient::hasMainSession() { return g_mainSession != nullptr; }

} // namespace platform
