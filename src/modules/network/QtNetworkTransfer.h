#pragma once

#include "platform/services/NetworkModule.h"

#include <QObject>

class QNetworkReply;

// One QNetworkReply and its outcome; deletes itself (later) once the outcome is handed over.
class QtNetworkTransfer : public QObject, public platform::NetworkTransfer
{
    Q_OBJECT
public:
    QtNetworkTransfer(QNetworkReply* reply, platform::HttpClient::Progress progress,
                      platform::NetworkSession::Finished finished, QObject* parent);

    QObject* object() override { return this; }
    void abort(bool timedOut) override;

private:
    platform::HttpResponse response() const;

    QNetworkReply* m_reply;
    platform::NetworkSession::Finished m_finished;
    bool m_timedOut = false;
};
