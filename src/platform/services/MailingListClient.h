#pragma once

#include "platform/services/HttpClient.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace platform {

// The client of the mailing-list service's API, version 1.3. A call is an HTTPS POST to the
// endpoint of the key's data centre (the part after the key's hyphen) with the path "/1.3/" and
// the query "method=<name>"; its body is the parameters plus "apikey" as one JSON object,
// percent-encoded as UTF-8 text. Key, list and endpoint are platform settings; a malformed key or
// an endpoint other than HTTPS (plain HTTP only to this machine) makes no request at all.
class MailingListClient
{
public:
    // answered: the service answered, whatever it said; false for no connection or a time-out.
    using Completion = std::function<void(bool answered, const HttpResponse& response)>;

    MailingListClient();
    MailingListClient(QString apiKey, QString listId, QString endpointTemplate);

    // Whether the settings allow a request at all (a key of the right form, an HTTPS endpoint).
    bool isConfigured() const;
    // The request of a call, or nothing when the settings do not allow one.
    std::optional<HttpRequest> requestFor(const QString& method, const QJsonObject& parameters) const;
    void callMethod(const QString& method, const QJsonObject& parameters, QObject* context, Completion completion) const;

    // "listSubscribe" for one address: the list, the address (spaces and tabs trimmed at both ends,
    // its case kept), "FNAME" only when a first name is given, single opt-in, existing members
    // updated, their interests kept.
    QJsonObject subscribeParameters(const QString& emailAddress, const QString& firstName) const;
    void subscribe(const QString& emailAddress, const QString& firstName, QObject* context, Completion completion) const;

    // Whether the service took the call: a 2xx answer whose body is not the service's error object
    // ({"error": ..., "code": ...}). Any other answer, and no answer, is a refusal.
    static bool accepted(const HttpResponse& response);

    // An address as sent: spaces and tabs trimmed at both ends, nothing else changed.
    static QString trimmedAddress(const QString& typed);

    // The data centre of a key ("us5" of "<32 hex>-us5"), or nothing for a malformed key.
    static std::optional<QString> dataCentre(const QString& apiKey);

    static constexpr qint64 kTimeoutMSecs = 10000;

private:
    QString m_apiKey;
    QString m_listId;
    QString m_endpoint;
};

} // namespace platform
