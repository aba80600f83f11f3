/*
 * Waits for a reply to finish, gathers its status, headers, body and error into one response and
 * hands that to the finished callback. An aborted request takes the same path, because the abort
 * makes the reply finish.
 */
#include "modules/network/QtNetworkTransfer.h"

#include <QNetworkReply>

QtNetworkTransfer::QtNetworkTransfer(QNetworkReply* reply, platform::HttpClient::Progress progress,
                                     platform::NetworkSession::Finished finished, QObject* parent)
    : QObject(parent)
    , m_reply(reply)
    , m_finished(std::move(finished))
{
    reply->setParent(this);
    if (progress)
        connect(reply, &QNetworkReply::downloadProgress, this, [progress](qint64 r, qint64 t) { progress(r, t); });
    connect(reply, &QNetworkReply::finished, this, [this] {
        const platform::HttpResponse outcome = response();
        // The deletion waits for the event loop, so this object still stands while the callback
        // runs.
        deleteLater();
        m_finished(outcome);
    });
}

void QtNetworkTransfer::abort(bool timedOut)
{
    // Set before the abort, which emits finished and so builds the response from this flag. Once
    // true it stays true, even after a later abort(false).
    m_timedOut = m_timedOut || timedOut;
    m_reply->abort();
}

platform::HttpResponse QtNetworkTransfer::response() const
{
    platform::HttpResponse response;
    response.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply is closed and can no longer be read.
    if (m_reply->isOpen())
        response.body = m_reply->readAll();
    for (const auto& pair : m_reply->rawHeaderPairs())
        response.headers << pair;
    response.timedOut = m_timedOut;
    // A missing status attribute reads as 0. A 404 has a status and sets no error here; a timeout
    // sets one even if a status had already come.
    if (m_timedOut)
        response.error = platform::ServiceError {QStringLiteral("The request timed out."), m_reply->url().toString()};
    else if (response.status == 0)
        response.error = platform::ServiceError {QStringLiteral("The server could not be reached."), m_reply->errorString()};
    return response;
}
