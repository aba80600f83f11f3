/*
 * Validates a base address and extends its path into the shared link, giving nullopt for an
 * unusable one.
 */
#include "core/ProductLink.h"

#include "platform/services/ServiceSettings.h"

std::optional<QUrl> ProductLink::url() { return forAddress(platform::ServiceSettings::webBaseAddress()); }

std::optional<QUrl> ProductLink::forAddress(const QString& address)
{
    QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) || url.host().isEmpty())
        return std::nullopt;
    QString path = url.path();
    // Trailing slashes all go, so a path "/a//" becomes "/a/shortlink/pro" and a bare "/" becomes
    // "/shortlink/pro".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/shortlink/pro"));
    // A null string removes the query together with its question mark; the fragment below goes
    // likewise.
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}
