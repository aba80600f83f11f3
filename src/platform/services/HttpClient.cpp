#include "platform/services/HttpClient.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Scheduler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>

#include <atomic>
#include <memory>

namespace platform {
namespace {

std::atomic<int> g_started {0};

QNetworkRequest networkRequest(const HttpRequest& r)
{
    QNetworkRequest request(r.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(0); // the platform clock times the request
    for (const auto& [name, value] : r.headers)
        request.setRawHeader(name, value);
    if (!r.body.isEmpty() && !request.hasRawHeader("Content-Type"))
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    return request;
}

std::optional<ServiceError> refusal(const HttpRequest& r)
{
    const QString scheme = r.url.scheme().toLower();
    if (!r.url.isValid() || r.url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return ServiceError {QStringLiteral("The address cannot be loaded."), r.url.toString()};
    return std::nullopt;
}

QNetworkReply* start(QNetworkAccessManager& manager, const HttpRequest& r)
{
    ++g_started;
    return manager.sendCustomRequest(networkRequest(r), r.method, r.body);
}

HttpResponse responseOf(QNetworkReply* reply, bool timedOut)
{
    HttpResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        response.body = reply->readAll();
    for (const auto& pair : reply->rawHeaderPairs())
        response.headers << pair;
    response.timedOut = timedOut;
    if (timedOut)
        response.error = ServiceError {QStringLiteral("The request timed out."), reply->url().toString()};
    else if (response.status == 0)
        response.error = ServiceError {QStringLiteral("The server could not be reached."), reply->errorString()};
    return response;
}

QNetworkAccessManager& mainManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

void startOnMain(const HttpRequest& request, QPointer<QObject> context, bool hasContext,
                 HttpClient::Completion completion, HttpClient::Progress progress)
{
    auto deliver = [context, hasContext, completion](const HttpResponse& response) {
        if (!hasContext || context)
            completion(response);
    };
    if (auto refused = refusal(request)) {
        HttpResponse response;
        response.error = refused;
        deliver(response);
        return;
    }
    QNetworkReply* reply = start(mainManager(), request);
    auto timedOut = std::make_shared<bool>(false);
    const Scheduler::TimerId timer = Scheduler::main().after(request.timeoutMSecs, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    if (progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [context, hasContext, progress](qint64 r, qint64 t) {
            if (!hasContext || context)
                progress(r, t);
        });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, timer, timedOut, deliver] {
        Scheduler::main().cancel(timer);
        const HttpResponse response = responseOf(reply, *timedOut);
        reply->deleteLater();
        deliver(response);
    });
}

} // namespace

void HttpClient::send(const HttpRequest& request, QObject* context, Completion completion, Progress progress)
{
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    if (Dispatch::isMainThread())
        startOnMain(request, guard, hasContext, std::move(completion), std::move(progress));
    else
        Dispatch::toMain([=] { startOnMain(request, guard, hasContext, completion, progress); });
}

HttpResponse HttpClient::sendSynchronously(const HttpRequest& request)
{
    HttpResponse response;
    if (Dispatch::isMainThread()) {
        response.error = ServiceError {QStringLiteral("A synchronous request was made on the main thread."), {}};
        return response;
    }
    if (auto refused = refusal(request)) {
        response.error = refused;
        return response;
    }
    QNetworkAccessManager manager;
    QEventLoop loop;
    QNetworkReply* reply = start(manager, request);

    // The time-out fires on the main thread; the reply lives here, so it is aborted through this
    // thread's event loop, and the pointer is cleared here before the reply goes.
    struct Watch
    {
        QMutex mutex;
        QPointer<QNetworkReply> reply;
        bool timedOut = false;
    };
    auto watch = std::make_shared<Watch>();
    watch->reply = reply;
    const Scheduler::TimerId timer = Scheduler::main().after(request.timeoutMSecs, nullptr, [watch] {
        QMutexLocker lock(&watch->mutex);
        if (!watch->reply)
            return;
        watch->timedOut = true;
        QMetaObject::invokeMethod(watch->reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    Scheduler::main().cancel(timer);
    bool timedOut;
    {
        QMutexLocker lock(&watch->mutex);
        timedOut = watch->timedOut;
        watch->reply = nullptr;
    }
    response = responseOf(reply, timedOut);
    delete reply;
    return response;
}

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
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool HttpClient::isSecureOrLocal(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QHostAddress address(url.host());
    const bool loopback = url.host() == QLatin1String("localhost") || (!address.isNull() && address.isLoopback());
    return url.scheme() == QLatin1String("http") && loopback;
}

int HttpClient::requestsStarted() { return g_started.load(); }
void HttpClient::resetForTesting() { g_started = 0; }

} // namespace platform
