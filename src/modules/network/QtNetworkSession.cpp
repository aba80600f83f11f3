/*
 * Turns a platform request into a Qt request, sends it and wraps the reply in a transfer. One
 * manager serves all requests of a session and is the parent of their transfers, so a started
 * transfer belongs to the manager and not to the caller.
 */
#include "modules/network/QtNetworkSession.h"

#include "modules/network/QtNetworkTransfer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

QNetworkRequest networkRequest(const platform::HttpRequest& r)
{
    QNetworkRequest request(r.url);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(0); // the platform clock times the request
    for (const auto& [name, value] : r.headers)
        request.setRawHeader(name, value);
    // Runs after the headers are copied, so a type given by the caller wins; a request without a
    // body gets none.
    if (!r.body.isEmpty() && !request.hasRawHeader("Content-Type"))
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    return request;
}

} // namespace

QtNetworkSession::QtNetworkSession()
    : m_manager(std::make_unique<QNetworkAccessManager>())
{
}

// The transfers still in flight go with the manager, their children.
QtNetworkSession::~QtNetworkSession() = default;

platform::NetworkTransfer* QtNetworkSession::start(const platform::HttpRequest& request,
                                                   platform::HttpClient::Progress progress, Finished finished)
{
    QNetworkReply* reply = m_manager->sendCustomRequest(networkRequest(request), request.method, request.body);
    return new QtNetworkTransfer(reply, std::move(progress), std::move(finished), m_manager.get());
}
