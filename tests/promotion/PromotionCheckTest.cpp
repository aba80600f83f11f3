/*
 * Runs the promotion check end to end against a local HTTP server and looks at what it shows,
 * stores, requests and logs. A test chooses a document with serve(), prepares the user defaults
 * and calls check(), which sets the use count, runs the check on a new thread and pumps events
 * until it reports its end. The server answers from the fixture's fields, so changing them between
 * two checks changes what the next one meets. The campaign name and its counter stay in the user
 * defaults from one check to the next, so the order of steps within a test matters.
 */
#include "support/TestEnvironment.h"

#include "platform/services/LocalHttpServer.h"

#include "promotion/PromotionCheck.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AdBannerContainer.h"
#include "platform/services/HttpClient.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/WebImageCache.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

using namespace platform;

namespace {

class PromotionCheckTest : public tolvane::test::PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The container and the image cache are shared objects that outlive a test; leftovers
        // would spoil the restart counts and download counts read below.
        AdBannerContainer::shared().resetForTesting();
        PlatformSettings::setValueForTesting("web/baseAddress", server.url(""));
        PlatformSettings::setValueForTesting("network/available", true);
        UserDefaults::standard().setObject("AppleLanguages", QStringList {"en"});
        WebImageCache::shared().clearDisk();
        WebImageCache::shared().clearMemory();
    }

    // An empty campaign leaves the Campaign element out altogether. The ampersand in the link is
    // written as an XML entity, so a test can tell whether the check decodes it.
    QByteArray document(const QString& campaign, qint64 interval, qint64 limit, const QString& show = "YES")
    {
        return QStringLiteral("<AdSettings>\n<ShowAds>%1</ShowAds>\n<ShowInterval>%2</ShowInterval>\n"
                              "<MaximumOpenTimes>%3</MaximumOpenTimes>\n<OpenURLOnClick>YES</OpenURLOnClick>\n"
                              "<URLtoOpen>https://example.org/p?a=1&amp;b=2</URLtoOpen>\n%4</AdSettings>")
            .arg(show)
            .arg(interval)
            .arg(limit)
            .arg(campaign.isEmpty() ? QString() : QStringLiteral("<Campaign>%1</Campaign>").arg(campaign))
            .toUtf8();
    }

    void serve(const QByteArray& doc)
    {
        // The server's handler holds the same mutex while it reads info, so a request gets either
        // the old document or the new one, whole.
        QMutexLocker lock(&mutex);
        info = doc;
    }

    // One check as an activation runs it, to its end (hand-over and download included).
    QList<PromotionCheck::Campaign> check(qint64 uses)
    {
        UserDefaults::standard().setInteger(RatingPrompt::useCountKey(), uses);
        QList<PromotionCheck::Campaign> shown;
        bool done = false;
        // Both callbacks write to locals of this function by reference, so it must not return
        // before the check has reported its end.
        Dispatch::toNewThread([&] {
            PromotionCheck::run([&](const PromotionCheck::Campaign& c) { shown << c; }, [&] { done = true; });
        });
        EXPECT_TRUE(pumpEventsUntil([&] { return done; }));
        settle();
        return shown;
    }

    qint64 timesOpened() { return UserDefaults::standard().integerForKey("AdTimesOpened"); }

    QMutex mutex;
    QByteArray info;
    bool germanImage = false;
    bool imageBroken = false;
    // Declared last on purpose of lifetime: the handler uses the members above, which are
    // therefore built before the server and destroyed after it.
    LocalHttpServer server {[this](const LocalHttpServer::Request& r) -> std::optional<LocalHttpServer::Reply> {
        QMutexLocker lock(&mutex);
        // An empty info falls through to the 404 at the end, which is how a test takes the
        // document away.
        if (r.target == "/promotion/pro/info.html" && !info.isEmpty())
            return LocalHttpServer::Reply {200, info, "text/xml"};
        if (r.target == "/promotion/pro/en_image.png")
            return imageBroken ? LocalHttpServer::Reply {404, ""} : LocalHttpServer::Reply {200, samplePng({8, 6}, Qt::blue), "image/png"};
        if (r.target == "/promotion/pro/de_image.png" && germanImage)
            return LocalHttpServer::Reply {200, samplePng({8, 6}, Qt::blue), "image/png"};
        return LocalHttpServer::Reply {404, "missing"};
    }};
};

TEST_F(PromotionCheckTest, TheIntervalGateAndTheCampaignCounter)
{
    serve(document("Spring", 3, 10));
    // With the served campaign already stored, the first check does not count as a new campaign,
    // and the counter goes on from 1 instead of starting again.
    UserDefaults::standard().setString("Campaign", "Spring");
    UserDefaults::standard().setInteger("AdTimesOpened", 1);
    struct Step
    {
        qint64 uses;
        bool shown;
        qint64 times;
    };
    // With interval 3 the check shows at uses 3, 6 and 9, and only those raise the counter: 1 to
    // 2, 3 and 4. The uses between leave it alone. The limit of 10 is never reached.
    for (const Step s : {Step {3, true, 2}, Step {4, false, 2}, Step {5, false, 2}, Step {6, true, 3},
                         Step {7, false, 3}, Step {8, false, 3}, Step {9, true, 4}}) {
        const QList<PromotionCheck::Campaign> shown = check(s.uses);
        EXPECT_EQ(shown.size(), s.shown ? 1 : 0) << s.uses;
        EXPECT_EQ(timesOpened(), s.times) << s.uses;
        if (!shown.isEmpty()) {
            EXPECT_EQ(shown[0].link, QStringLiteral("https://example.org/p?a=1&b=2"));
            EXPECT_EQ(shown[0].campaign, QStringLiteral("Spring"));
            EXPECT_EQ(shown[0].imageURL, QUrl(server.url("/promotion/pro/en_image.png")));
        }
    }
    EXPECT_TRUE(UserDefaults::standard().boolForKey("OpenURLOnClick"));

    // A new campaign comes up at its first check whatever the use count; an old one returns at 1.
    serve(document("Summer", 3, 10));
    // Use 4 is no multiple of 3 and was refused above for Spring; the changed campaign name alone
    // lets it through.
    EXPECT_EQ(check(4).size(), 1);
    EXPECT_EQ(UserDefaults::standard().stringForKey("Campaign"), "Summer");
    EXPECT_EQ(timesOpened(), 1);
    serve(document("Spring", 3, 10));
    // The stored name is Summer by now, so Spring, which had reached 4, counts as new again at use
    // 5.
    EXPECT_EQ(check(5).size(), 1);
    EXPECT_EQ(timesOpened(), 1);
}

TEST_F(PromotionCheckTest, LimitsIntervalZeroAndShowAdsInLowerCase)
{
    struct Case
    {
        const char* name;
        qint64 interval, limit, uses;
        QString show;
        int shown;
    };
    // The limit rows start from a counter of 0: the show would make it 1, which is not below limit
    // 1 but is below limit 2. Interval 0 shows only at count 0, and interval -3 passes at 6
    // because 6 is a multiple of 3 whatever the sign.
    for (const Case& c : {Case {"interval 0 at count 0", 0, 10, 0, "YES", 1}, Case {"interval 0 at count 3", 0, 10, 3, "YES", 0},
                         Case {"limit 1", 3, 1, 3, "YES", 0}, Case {"limit 0", 3, 0, 3, "YES", 0},
                         Case {"limit 2", 3, 2, 3, "YES", 1}, Case {"lower-case yes", 3, 10, 3, "yes", 0},
                         Case {"negative interval", -3, 10, 6, "YES", 1}}) {
        // Each case starts with a known campaign and a fresh counter, so neither the new-campaign
        // rule nor an earlier case decides the result.
        UserDefaults::standard().setString("Campaign", "Spring");
        UserDefaults::standard().setInteger("AdTimesOpened", 0);
        // Removed so that the last expectation proves this very check wrote it, even when nothing
        // was shown.
        UserDefaults::standard().removeObject("OpenURLOnClick");
        serve(document("Spring", c.interval, c.limit, c.show));
        EXPECT_EQ(check(c.uses).size(), c.shown) << c.name;
        EXPECT_TRUE(UserDefaults::standard().boolForKey("OpenURLOnClick")) << c.name << ": still copied";
    }
    // A number too large for 64 bits gives 0 rather than a clipped value; leading space is
    // skipped, reading stops at the first non-digit, and an absent text counts as 0.
    EXPECT_EQ(PromotionCheck::leadingInteger(QStringLiteral("99999999999999999999")), 0);
    EXPECT_EQ(PromotionCheck::leadingInteger(QStringLiteral(" 12abc")), 12);
    EXPECT_EQ(PromotionCheck::leadingInteger(std::nullopt), 0);
}

TEST_F(PromotionCheckTest, NoWebSiteOrNoNetworkMakesNoRequest)
{
    serve(document("Spring", 3, 10));
    PlatformSettings::setValueForTesting("web/baseAddress", "");
    // The counter is compared once after all three refused checks, so a request by any of them
    // fails the test.
    const int before = HttpClient::requestsStarted();
    EXPECT_TRUE(check(3).isEmpty());
    PlatformSettings::setValueForTesting("web/baseAddress", "http://promotion.example.com");
    EXPECT_TRUE(check(3).isEmpty()) << "not HTTPS";
    EXPECT_TRUE(Analytics::recordedEvents().isEmpty()) << "no event without a web site";
    PlatformSettings::setValueForTesting("web/baseAddress", server.url(""));
    PlatformSettings::setValueForTesting("network/available", false);
    EXPECT_TRUE(check(3).isEmpty());
    EXPECT_EQ(HttpClient::requestsStarted(), before);
    // The single event comes from the third check: with a web site but no network, the event is
    // recorded before the check gives up.
    EXPECT_EQ(Analytics::recordedEvents(), QStringList {"ShowAds"});
    EXPECT_FALSE(UserDefaults::standard().hasObjectForKey("AdTimesOpened"));
    EXPECT_FALSE(UserDefaults::standard().hasObjectForKey("Campaign"));
    EXPECT_EQ(AdBannerContainer::shared().restartCount(), 0);
}

TEST_F(PromotionCheckTest, AMissingDocumentRestartsTheBannerOnce)
{
    serve({});
    EXPECT_TRUE(check(3).isEmpty());
    EXPECT_EQ(AdBannerContainer::shared().networks(), QList<int> {2});
    EXPECT_EQ(AdBannerContainer::shared().restartCount(), 1);
    EXPECT_FALSE(UserDefaults::standard().hasObjectForKey("AdTimesOpened"));
}

TEST_F(PromotionCheckTest, TheLanguagesPictureElseEnglishOnceAndAFailedDownloadShowsNothing)
{
    // Interval 1 lets every use from 1 to 4 through, so only the pictures decide what is shown.
    serve(document("Spring", 1, 100));
    UserDefaults::standard().setObject("AppleLanguages", QStringList {"de"});
    germanImage = true;
    QList<PromotionCheck::Campaign> shown = check(1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].imageURL, QUrl(server.url("/promotion/pro/de_image.png")));

    // The German picture now answers 404 while the language stays German, which forces the step to
    // the English one.
    germanImage = false;
    shown = check(2);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].imageURL, QUrl(server.url("/promotion/pro/en_image.png")));
    const auto imageLoads = [&] {
        int n = 0;
        for (const LocalHttpServer::Request& r : server.requests())
            n += r.target == "/promotion/pro/en_image.png";
        return n;
    };
    const int loads = imageLoads();
    EXPECT_EQ(check(3).size(), 1);
    EXPECT_EQ(imageLoads(), loads) << "a picture on disk is not downloaded again";

    serve(document("Autumn", 1, 100)); // a new campaign empties the cache
    // With the cache emptied, the English picture must be fetched again and now fails; had it
    // stayed on disk, the campaign would still be shown.
    imageBroken = true;
    Analytics::clearForTesting();
    EXPECT_TRUE(check(4).isEmpty());
    EXPECT_EQ(timesOpened(), 1) << "counted all the same";
    QFile log(Analytics::logFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Image Download Error"));
}

} // namespace
