/*
 * Tests the image cache and the mailing list client against an HTTP server inside the test
 * process. The server picks its reply from the request's path alone, so a test chooses success,
 * failure or silence by the address it asks for. Replies arrive through the event loop, so the
 * helpers start a call and then pump events until its callback has run. Ageing and timeouts come
 * from moving the fixture's clock.
 */
#include "support/TestEnvironment.h"

#include "LocalHttpServer.h"

#include "platform/foundation/Dispatch.h"
#include "platform/services/HttpClient.h"
#include "platform/services/MailingListClient.h"
#include "platform/services/WebImageCache.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTimer>

using namespace platform;

namespace {

// Returning nullopt leaves a request without a reply, which is how a timeout is brought about. A
// client whose base address ends in "/silent" asks for "/silent/1.3/...", which misses the "/1.3/"
// test above it and stays unanswered.
std::optional<LocalHttpServer::Reply> answer(const LocalHttpServer::Request& r)
{
    if (r.target == "/en_image.png")
        return LocalHttpServer::Reply {200, samplePng(), "image/png"};
    if (r.target == "/text.png")
        return LocalHttpServer::Reply {200, "not a picture"};
    if (r.target.startsWith("/1.3/"))
        return LocalHttpServer::Reply {500, "{\"error\":\"refused\"}", "application/json"};
    if (r.target.startsWith("/silent"))
        return std::nullopt;
    return LocalHttpServer::Reply {404, "missing"};
}

class WebServicesTest : public tolvane::test::PlatformTest
{
protected:
    struct Download
    {
        bool done = false;
        std::optional<QImage> image;
        std::optional<ServiceError> error;
        bool finished = false;
        qint64 progressReports = 0;
    };

    Download download(const QString& path)
    {
        Download d;
        WebImageCache::shared().downloadImage(
            QUrl(server.url(path)), [&](qint64, qint64) { ++d.progressReports; },
            [&](const std::optional<QImage>& image, const std::optional<ServiceError>& error, bool finished) {
                EXPECT_TRUE(Dispatch::isMainThread());
                // The whole struct is replaced here, so the progress count gathered so far has to
                // be passed along or it would fall back to 0.
                d = {true, image, error, finished, d.progressReports};
            });
        pumpEventsUntil([&] { return d.done; });
        return d;
    }

    // The part after the dash names the data centre, "us5", which the client puts in place of {dc}
    // in its base address.
    const QString key = QString(32, 'a') + "-us5";
    LocalHttpServer server {answer};
};

TEST_F(WebServicesTest, TheImageCacheKeepsDownloadsOnDiskAndInMemoryUpToTheirMaximumAge)
{
    WebImageCache& cache = WebImageCache::shared();
    cache.setMaxCacheAgeSeconds(3000000);
    const QUrl url(server.url("/en_image.png"));
    EXPECT_FALSE(cache.isImageOnDisk(url));

    const Download d = download("/en_image.png");
    ASSERT_TRUE(d.image);
    EXPECT_EQ(d.image->size(), QSize(4, 3));
    EXPECT_TRUE(d.finished);
    EXPECT_FALSE(d.error);
    EXPECT_GE(d.progressReports, 1);
    EXPECT_TRUE(cache.isImageOnDisk(url));
    EXPECT_TRUE(cache.imageFromMemory(url));

    cache.clearMemory();
    EXPECT_FALSE(cache.imageFromMemory(url));
    EXPECT_TRUE(cache.image(url)); // back from disk
    EXPECT_TRUE(cache.imageFromMemory(url));

    // The clock counts milliseconds, and 3000000 x 1000 does not fit a 32-bit int, hence the LL.
    // At exactly the maximum age the image is still kept; one second more and it is gone, its file
    // included.
    clock().advance(3000000LL * 1000);
    EXPECT_TRUE(cache.isImageOnDisk(url));
    clock().advance(1000);
    EXPECT_FALSE(cache.isImageOnDisk(url)); // too old: gone
    EXPECT_FALSE(QFile::exists(cache.diskPath(url)));

    ASSERT_TRUE(download("/en_image.png").image);
    // image() falls back from memory to disk, so both have to be emptied before it finds nothing.
    cache.clearDisk();
    cache.clearMemory();
    EXPECT_FALSE(cache.image(url));

    // Two ways to fail: the first path gets a 404, the second a 200 whose body is no picture. Both
    // must end with an error and leave nothing on disk.
    for (const char* path : {"/de_image.png", "/text.png"}) {
        const Download failed = download(path);
        EXPECT_FALSE(failed.image) << path;
        EXPECT_TRUE(failed.error) << path;
        EXPECT_TRUE(failed.finished) << path;
        EXPECT_FALSE(cache.isImageOnDisk(QUrl(server.url(path)))) << path;
    }
}

TEST_F(WebServicesTest, TheSubscriptionRequestIsExactlyTheListServicesCall)
{
    const MailingListClient client(key, "0123456789", "https://{dc}.api.example.net");
    const std::optional<HttpRequest> request =
        client.requestFor("listSubscribe", client.subscribeParameters(" \tAnna.Berg@Example.com\t ", ""));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->url.toString(), "https://us5.api.example.net/1.3/?method=listSubscribe");
    EXPECT_EQ(request->timeoutMSecs, 10000);
    EXPECT_FALSE(request->body.contains('{')); // percent-encoded
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromPercentEncoding(request->body)).object();
    // The address is trimmed but keeps its capitals, while a name keeps even its trailing space.
    // The comparison ignores the order of the keys but not their types: "true" and "false" are
    // strings here, double_optin a real boolean.
    const QJsonObject expected {
        {"apikey", key},
        {"id", "0123456789"},
        {"email_address", "Anna.Berg@Example.com"},
        {"merge_vars", QJsonObject {}},
        {"double_optin", false},
        {"update_existing", "true"},
        {"replace_interests", "false"},
    };
    EXPECT_EQ(body, expected);
    EXPECT_TRUE(body.value("double_optin").isBool());
    const QJsonObject named = client.subscribeParameters("a@example.com", "Anna Maria ");
    EXPECT_EQ(named.value("merge_vars").toObject(), (QJsonObject {{"FNAME", "Anna Maria "}}));
}

TEST_F(WebServicesTest, AnyAnswerCountsAsAnswerAndNoAnswerOrNoSettingsDoesNot)
{
    struct Outcome
    {
        bool done = false;
        bool answered = false;
    };
    auto call = [&](const MailingListClient& client, bool advance) {
        Outcome o;
        client.subscribe("a@example.com", "", nullptr, [&](bool answered, const HttpResponse&) { o = {true, answered}; });
        if (advance) {
            EXPECT_TRUE(pumpEventsUntil([&] { return !server.requests().empty(); }));
            // Moving the clock by the whole timeout lets the ten seconds pass without waiting for
            // them.
            clock().advance(MailingListClient::kTimeoutMSecs);
        }
        pumpEventsUntil([&] { return o.done; });
        settle();
        return o;
    };
    const QString local = server.url("");
    const Outcome refused = call(MailingListClient(key, "l", local), false);
    EXPECT_TRUE(refused.done);
    EXPECT_TRUE(refused.answered); // a 500 is still an answer
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/1.3/?method=listSubscribe");
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromPercentEncoding(server.requests()[0].body)).object()["apikey"], key);

    // No answer within ten seconds.
    const Outcome timedOut = call(MailingListClient(key, "l", server.url("/silent")), true);
    EXPECT_TRUE(timedOut.done);
    EXPECT_FALSE(timedOut.answered);

    // Settings that allow no request: nothing is sent, and the outcome is "no answer".
    const int started = HttpClient::requestsStarted();
    for (const MailingListClient& client :
         {MailingListClient("not-a-key", "l", local), MailingListClient(key, "l", ""),
          MailingListClient(key, "l", "http://{dc}.api.example.net"), MailingListClient(key.toUpper(), "l", local)}) {
        const Outcome o = call(client, false);
        EXPECT_TRUE(o.done);
        EXPECT_FALSE(o.answered);
    }
    // The counter is static and earlier calls have already raised it, so it is compared with its
    // value before the loop and not with zero.
    EXPECT_EQ(HttpClient::requestsStarted(), started);
    EXPECT_EQ(MailingListClient::dataCentre(key), "us5");
}

} // namespace
