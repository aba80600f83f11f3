/*
 * Decides step by step whether a campaign is due and passes it on. The run method goes through its
 * gates in a fixed order: address, network, settings document, show flag, interval, counter, limit
 * and picture; the first one that fails ends the check. The document's records become a Settings
 * value in readSettings, and the small static helpers hold the arithmetic and comparisons. What
 * lasts between checks lies in the user defaults: the campaign and its counter, which the pop-up
 * also writes, and "OpenURLOnClick", which the pop-up reads on a tap.
 */
#include "promotion/PromotionCheck.h"

#include "promotion/HtmlParser.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AdBannerContainer.h"
#include "platform/services/HttpClient.h"
#include "platform/services/NetworkReachability.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/WebImageCache.h"

#include <QMutex>
#include <QScopeGuard>
#include <QRegularExpression>

#include <limits>
#include <utility>

using platform::ConsoleLog;
using platform::UserDefaults;

namespace {

const QString kEvent = QStringLiteral("ShowAds");
const QString kCampaignKey = QStringLiteral("Campaign");
const QString kTimesOpenedKey = QStringLiteral("AdTimesOpened");

// A local static is built on first use, and the language makes that safe when two threads arrive
// together.
QMutex& checkMutex()
{
    static QMutex mutex;
    return mutex;
}

QString base()
{
    QString address = platform::ServiceSettings::webBaseAddress();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

QString text(const std::optional<QString>& value) { return value ? *value : QStringLiteral("(null)"); }

void event(const QString& key, const QString& value) { platform::Analytics::logEvent(kEvent, {{key, value}}); }

} // namespace

QString PromotionCheck::documentUrl(const QString& address) { return address + QStringLiteral("/promotion/pro/info.html"); }

qint64 PromotionCheck::leadingInteger(const std::optional<QString>& value)
{
    if (!value)
        return 0;
    // Takes leading digits and ignores the rest: " 12 times" gives 12, "-3x" gives -3 and "x12"
    // gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?[0-9]+)"));
    const QRegularExpressionMatch match = number.match(*value);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const qint64 n = match.captured(1).toLongLong(&ok);
    return ok ? n : 0; // beyond 64 bits
}

qint64 PromotionCheck::remainder(qint64 uses, qint64 interval)
{
    // Avoids a division by zero. Handing back the count itself makes 0 the one value that is due.
    if (interval == 0)
        return uses;
    if (interval == -1)
        return 0; // (and the lowest number by -1 would overflow)
    // With an interval of 5, use 10 gives 0 and is due, while use 12 gives 2 and is not. The sign
    // of the interval does not matter for the test against 0: 12 % -5 is 2 as well.
    return uses % interval;
}

bool PromotionCheck::sameCampaign(const std::optional<QString>& a, const std::optional<QString>& b)
{
    // Two missing campaigns do not count as the same. A document without one is therefore treated
    // as new on each check: it passes the interval gate and its counter restarts at 1.
    return a && b && *a == *b;
}

PromotionCheck::Settings PromotionCheck::readSettings(const QList<HtmlElement>& records)
{
    // The defaults stand for records the document lacks: without "ShowAds" nothing is shown, and
    // without "MaximumOpenTimes" the limit of 0 stops the check later.
    Settings s;
    UserDefaults& defaults = UserDefaults::standard();
    for (const HtmlElement& r : records) {
        if (r.tag == QLatin1String("ShowAds")) {
            // The comparison is exact, so "yes" or "YES " counts as no.
            s.show = r.value == QStringLiteral("YES");
        } else if (r.tag == QLatin1String("ShowInterval")) {
            s.interval = leadingInteger(r.value);
        } else if (r.tag == QLatin1String("MaximumOpenTimes")) {
            s.limit = leadingInteger(r.value);
        } else if (r.tag == QLatin1String("OpenURLOnClick")) {
            // Goes to the user defaults and not into Settings, because the pop-up looks it up at
            // the moment of the tap. It is written even if a later gate ends the check, and a
            // document without this record leaves the earlier value in place.
            defaults.setBool(QStringLiteral("OpenURLOnClick"), r.value == QStringLiteral("YES"));
            defaults.synchronize();
        } else if (r.tag == QLatin1String("URLtoOpen")) {
            s.link = r.value;
        } else if (r.tag == QLatin1String("Campaign")) {
            s.campaign = r.value;
        }
    }
    return s;
}

void PromotionCheck::run(const HandOver& handOver, const std::function<void()>& ended)
{
    // Ends the check where the download does not go on past it.
    struct EndOnReturn
    {
        std::function<void()> ended;
        ~EndOnReturn()
        {
            // An empty function means that none was given or that the picture's download has taken
            // it over; then nothing is posted here.
            if (ended)
                platform::Dispatch::toMain(ended);
        }
    } end {ended};
    // Declared after `end`, so it is destroyed first: the mutex is already free when `ended` is
    // posted. It is held through the blocking loads but not until the picture's download reports
    // back.
    QMutexLocker lock(&checkMutex());
    const QString address = base();
    if (address.isEmpty()) {
        ConsoleLog::log(QStringLiteral("No promotion check: no web site is configured."));
        return;
    }
    if (!platform::HttpClient::isSecureOrLocal(QUrl(address))) {
        ConsoleLog::log(QStringLiteral("No promotion check: the web site is not an HTTPS address."));
        return;
    }

    ConsoleLog::log(QStringLiteral("Show Ads"));
    if (!platform::NetworkReachability::isInternetReachable()) {
        ConsoleLog::log(QStringLiteral("No internet connection!"));
        event(QStringLiteral("Internet Connection"), QStringLiteral("No Internet Connection"));
        return;
    }
    ConsoleLog::log(QStringLiteral("internet connection available"));
    event(QStringLiteral("Internet Connection"), QStringLiteral("Internet Connection Available"));

    UserDefaults& defaults = UserDefaults::standard();
    const QString language = defaults.stringArrayForKey(QStringLiteral("AppleLanguages")).value(0);
    const QString document = documentUrl(address);
    // This load only tests that the document can be fetched; its text is dropped and the parser
    // downloads it again. On failure the ad banners are restarted with the banner network alone,
    // on the main thread, and the campaign and its counter stay as they are.
    if (!platform::HttpClient::loadText(QUrl(document), kTimeoutMSecs)) {
        ConsoleLog::log(QStringLiteral("html file not exists"));
        platform::Dispatch::toMain([] {
            platform::AdBannerContainer& ads = platform::AdBannerContainer::shared();
            ads.setNetworks({platform::AdBannerContainer::kBannerNetwork});
            ads.restartAds();
        });
        return;
    }
    ConsoleLog::log(QStringLiteral("html file exists"));

    HtmlParser parser;
    const Settings s = readSettings(parser.loadHtmlByURL(document).elementArray());
    ConsoleLog::log(QStringLiteral("language: %1, show: %2, interval: %3, limit: %4, campaign: %5, link: %6")
                        .arg(language, s.show ? QStringLiteral("YES") : QStringLiteral("NO"))
                        .arg(s.interval)
                        .arg(s.limit)
                        .arg(text(s.campaign), text(s.link)));
    platform::Dispatch::toMain([] {
        QStringList networks;
        for (int n : platform::AdBannerContainer::shared().networks())
            networks << QString::number(n);
        ConsoleLog::log(QStringLiteral("Ad networks: (%1)").arg(networks.join(QStringLiteral(", "))));
    });
    if (!s.show)
        return;

    ConsoleLog::log(QStringLiteral("Adds will be shown"));
    platform::WebImageCache& cache = platform::WebImageCache::shared();
    cache.setMaxCacheAgeSeconds(kMaxImageAgeSeconds);
    const QString languageImage = address + QStringLiteral("/promotion/pro/%1_image.png").arg(language);
    QUrl imageURL;
    // The whole picture is loaded just to learn whether it exists, and an empty answer counts as
    // missing. The English picture is not tested here, so its absence shows up as a download error
    // at the end.
    const std::optional<QByteArray> probe = platform::HttpClient::loadData(QUrl(languageImage), kTimeoutMSecs);
    if (probe && !probe->isEmpty()) {
        imageURL = QUrl(languageImage);
        ConsoleLog::log(QStringLiteral("image URL exists: %1").arg(languageImage));
    } else {
        imageURL = QUrl(address + QStringLiteral("/promotion/pro/en_image.png"));
        ConsoleLog::log(QStringLiteral("image URL not exists. Take default english image: %1").arg(imageURL.toString()));
    }
    ConsoleLog::log(QStringLiteral("imageURL: %1").arg(imageURL.toString()));

    const qint64 uses = platform::RatingPrompt::shared().usesCount();
    const qint64 rest = remainder(uses, s.interval);
    // Tells a campaign that was never stored from one stored as empty text, which stringForKey
    // alone might not.
    const std::optional<QString> stored = defaults.hasObjectForKey(kCampaignKey)
        ? std::optional<QString>(defaults.stringForKey(kCampaignKey))
        : std::nullopt;
    ConsoleLog::log(QStringLiteral("modulo: %1").arg(rest));
    ConsoleLog::log(QStringLiteral("uses: %1").arg(uses));
    ConsoleLog::log(QStringLiteral("campaign: %1 and saved Campaign: %2").arg(text(s.campaign), text(stored)));
    const bool same = sameCampaign(s.campaign, stored);
    // The interval holds back only a campaign already known; a changed one goes on at once. With
    // interval 5 and use 12, the known campaign ends here and its counter does not move.
    if (rest != 0 && same)
        return;

    qint64 times = 1;
    if (same) {
        const qint64 before = defaults.integerForKey(kTimesOpenedKey);
        // Stays at the largest value, since adding one there would overflow.
        times = before == std::numeric_limits<qint64>::max() ? before : before + 1;
    } else {
        // The picture's address depends on the language and not on the campaign, so a cached
        // picture of the previous campaign would be found under the same address and shown for the
        // new one.
        cache.clearDisk();
        cache.clearMemory();
        if (s.campaign)
            defaults.setString(kCampaignKey, *s.campaign);
        else
            defaults.removeObject(kCampaignKey);
    }
    defaults.setInteger(kTimesOpenedKey, times);
    defaults.synchronize();
    // The counter is stored before this test, so it counts checks that got this far and not
    // pop-ups seen. With a limit of 3 the counts 1 and 2 go on and the third stops, which makes at
    // most two showings; a limit of 1 or less gives none.
    if (times >= s.limit)
        return;

    const Campaign found {imageURL, s.link, s.campaign};
    if (cache.isImageOnDisk(imageURL)) {
        platform::Dispatch::toMain([handOver, found] { handOver(found); });
        ConsoleLog::log(QStringLiteral("image already downloaded"));
        return;
    }
    cache.downloadImage(
        imageURL, [](qint64 received, qint64) { ConsoleLog::log(QStringLiteral("downloading: %1").arg(received)); },
        [handOver, found, times, ended = std::exchange(end.ended, {})](
            const std::optional<QImage>& image, const std::optional<platform::ServiceError>& error, bool finished) {
            // Runs when the callback is left, so `ended` comes after the hand-over. A call that is
            // neither finished nor an error leaves it for a later one.
            const auto endNow = qScopeGuard([&] {
                if (ended && (finished || error))
                    ended();
            });
            // An image that arrives before the download is finished is not handed over. A finished
            // download without an image is logged as an error even if no error came with it.
            if (image && finished) {
                handOver(found);
                ConsoleLog::log(QStringLiteral("AdTimesOpened: %1").arg(times));
                ConsoleLog::log(QStringLiteral("image download completed"));
                event(QStringLiteral("Image Download"), QStringLiteral("Image Download Completed"));
            } else if (error || (finished && !image)) {
                ConsoleLog::log(QStringLiteral("image download error: %1").arg(error ? error->description : QString()));
                event(QStringLiteral("Image Download"), QStringLiteral("Image Download Error"));
            }
        });
}
