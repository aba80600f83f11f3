/*
 * Builds the calls to the mailing-list service and judges their answers. subscribe() gathers the
 * parameters and passes them to callMethod(), which gets its request from requestFor() and sends
 * it; without a request the completion still runs, with an error response. The completion's flag
 * says only that an answer came, so callers use accepted() to learn whether the service agreed.
 * The key, list and endpoint are fixed at construction.
 */
#include "platform/services/MailingListClient.h"

#include "platform/foundation/Dispatch.h"
#include "platform/services/ServiceSettings.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>

namespace platform {
namespace {

} // namespace

// Narrower than QString::trimmed(), which would also remove line breaks. An entry of blanks only
// gives an empty string, because `end` stops at `begin`.
QString MailingListClient::trimmedAddress(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// The settings are read once, here; a later change needs a new client.
MailingListClient::MailingListClient()
    : MailingListClient(ServiceSettings::mailingListApiKey(), ServiceSettings::mailingListId(),
                        ServiceSettings::mailingListEndpoint())
{
}

MailingListClient::MailingListClient(QString apiKey, QString listId, QString endpointTemplate)
    : m_apiKey(std::move(apiKey))
    , m_listId(std::move(listId))
    , m_endpoint(std::move(endpointTemplate))
{
}

std::optional<QString> MailingListClient::dataCentre(const QString& apiKey)
{
    // The captured part holds only lower-case letters and digits, so it brings no dot or slash
    // into the host name that requestFor() builds from it.
    static const QRegularExpression key(QStringLiteral("^[0-9a-f]{32}-([a-z0-9]{1,16})$"));
    const QRegularExpressionMatch match = key.match(apiKey);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

std::optional<HttpRequest> MailingListClient::requestFor(const QString& method, const QJsonObject& parameters) const
{
    const std::optional<QString> centre = dataCentre(m_apiKey);
    if (!centre || m_endpoint.isEmpty() || method.isEmpty())
        return std::nullopt;
    QString base = m_endpoint;
    // For a key ending in "-us5", "{dc}" becomes "us5"; an endpoint without the placeholder stays
    // as it is. Trailing slashes are cut so that just one stands before "1.3".
    base.replace(QLatin1String("{dc}"), *centre);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QUrl url(base + QStringLiteral("/1.3/"));
    if (!HttpClient::isSecureOrLocal(url)) // the key never travels in the clear
        return std::nullopt;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("method"), method);
    url.setQuery(query);

    // Inserted into a copy of the parameters, replacing any "apikey" the caller put there.
    QJsonObject body = parameters;
    body.insert(QStringLiteral("apikey"), m_apiKey);
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    // The whole JSON text is encoded as one piece, punctuation included: {"id" turns into
    // %7B%22id%22.
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact).toPercentEncoding();
    request.timeoutMSecs = kTimeoutMSecs;
    return request;
}

// Builds a request and throws it away, so this cannot disagree with what callMethod() does. The
// list id plays no part in the answer.
bool MailingListClient::isConfigured() const { return requestFor(QStringLiteral("listSubscribe"), {}).has_value(); }

bool MailingListClient::accepted(const HttpResponse& response)
{
    if (!response.succeeded())
        return false;
    // A 2xx status is not enough, since the body may still hold an error. A body that is not a
    // JSON object counts as accepted.
    const QJsonDocument body = QJsonDocument::fromJson(response.body);
    return !(body.isObject() && body.object().contains(QStringLiteral("error")));
}

void MailingListClient::callMethod(const QString& method, const QJsonObject& parameters, QObject* context,
                                   Completion completion) const
{
    const std::optional<HttpRequest> request = requestFor(method, parameters);
    if (!request) {
        HttpResponse none;
        none.error = ServiceError {QStringLiteral("The mailing list is not configured."), {}};
        Dispatch::toMain([completion, none] { completion(false, none); });
        return;
    }
    // The flag is true for error answers as well; only a response that did not arrive makes it
    // false.
    HttpClient::send(*request, context, [completion](const HttpResponse& r) { completion(r.answered(), r); });
}

QJsonObject MailingListClient::subscribeParameters(const QString& emailAddress, const QString& firstName) const
{
    QJsonObject mergeVars;
    if (!firstName.isEmpty())
        mergeVars.insert(QStringLiteral("FNAME"), firstName);
    // "merge_vars" is sent even when it is empty, that is, when no first name was given.
    return {
        {QStringLiteral("id"), m_listId},
        {QStringLiteral("email_address"), trimmedAddress(emailAddress)},
        {QStringLiteral("merge_vars"), mergeVars},
        {QStringLiteral("double_optin"), false},
        {QStringLiteral("update_existing"), QStringLiteral("true")},
        {QStringLiteral("replace_interests"), QStringLiteral("false")},
    };
}

void MailingListClient::subscribe(const QString& emailAddress, const QString& firstName, QObject* context,
                                  Completion completion) const
{
    callMethod(QStringLiteral("listSubscribe"), subscribeParameters(emailAddress, firstName), context,
               std::move(completion));
}

} // namespace platform
