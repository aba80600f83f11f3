/*
 * Sends requests through HttpClient to a small local server and checks the status, body, error and
 * timeout that come back, both by callback on the main thread and by a blocking call on a
 * background thread. The fixture hands answer() to the server, which calls it on its own thread,
 * while sendAsync() and sendFromBackground() turn the two ways of sending into plain return
 * values. The timeout test moves the fixture's clock by hand, but only after the server has seen
 * the request. Two tests form a pair: one starts this program again to run the other in a child
 * process.
 */
#include "support/TestEnvironment.h"

#include "LocalHttpServer.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/services/HttpClient.h"
#include "platform/services/NetworkReachability.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace platform;

namespace {

// Picks the reply by the request's target and touches no shared state, so it can run on the
// server's thread while a test is busy on another.
std::optional<LocalHttpServer::Reply> answer(const LocalHttpServer::Request& r)
{
    if (r.target == "/hello")
        return LocalHttpServer::Reply {200, "Hallo Welt ✓"};
    // A prefix match, since the target includes the query: "/echo?method=listSubscribe" must land
    // here too. The reply joins what the server received with "|", so one body comparison covers
    // method, headers and body.
    if (r.target.startsWith("/echo"))
        return LocalHttpServer::Reply {201, r.method + "|" + r.header("X-Test") + "|" + r.header("Content-Type") + "|" + r.body};
    if (r.target == "/silent")
        return std::nullopt;
    return LocalHttpServer::Reply {404, "not here"};
}

class HttpClientTest : public tolvane::test::PlatformTest
{
protected:
    // The callback fills a local that is returned once the event loop has delivered the answer. An
    // empty result means that none came within the bound of pumpEventsUntil(), so callers check it
    // before use.
    std::optional<HttpResponse> sendAsync(const HttpRequest& request)
    {
        std::optional<HttpResponse> result;
        HttpClient::send(request, nullptr, [&](const HttpResponse& r) {
            EXPECT_TRUE(Dispatch::isMainThread());
            result = r;
        });
        pumpEventsUntil([&] { return result.has_value(); });
        return result;
    }

    // The blocking call runs on a new thread and writes into a local here, so settle() has to come
    // before the return reads it.
    HttpResponse sendFromBackground(const HttpRequest& request)
    {
        HttpResponse result;
        Dispatch::toNewThread([&] { result = HttpClient::sendSynchronously(request); });
        settle();
        return result;
    }

    LocalHttpServer server {answer};
};

TEST_F(HttpClientTest, GetPostAndAnErrorStatusBothAsynchronouslyAndFromABackgroundThread)
{
    HttpRequest post {"POST", QUrl(server.url("/echo?method=listSubscribe")), {{"X-Test", "yes"}, {"Content-Type", "application/json"}},
                      "{\"a\":1}", 10000};
    struct Case
    {
        const char* what;
        HttpRequest request;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"get", HttpRequest::get(QUrl(server.url("/hello"))), 200, "Hallo Welt ✓"},
        {"post", post, 201, "POST|yes|application/json|{\"a\":1}"},
        {"error status", HttpRequest::get(QUrl(server.url("/nothing"))), 404, "not here"},
    };
    for (const Case& c : cases) {
        const std::optional<HttpResponse> async = sendAsync(c.request);
        ASSERT_TRUE(async) << c.what;
        const HttpResponse sync = sendFromBackground(c.request);
        // Both ways of sending must give the same response. An error status still counts as
        // answered and sets no error: 404 fails only succeeded(), as it is not below 300.
        for (const HttpResponse& r : {*async, sync}) {
            EXPECT_EQ(r.status, c.status) << c.what;
            EXPECT_EQ(r.body, c.body) << c.what;
            EXPECT_TRUE(r.answered()) << c.what;
            EXPECT_EQ(r.succeeded(), c.status < 300) << c.what;
            EXPECT_FALSE(r.error) << c.what;
        }
    }
    // Each case sends twice, so indexes 0 and 1 are the "get" case and 2 is the asynchronous
    // "post". The query must arrive unchanged.
    EXPECT_EQ(server.requests()[2].target, "/echo?method=listSubscribe");

    // The loaders give the body of a successful answer only.
    std::optional<QString> text;
    // Starts with a value, so that the check below can only pass if loadData() really returned
    // nothing for the 404.
    std::optional<QByteArray> missing = QByteArray("?");
    Dispatch::toNewThread([&] {
        text = HttpClient::loadText(QUrl(server.url("/hello")));
        missing = HttpClient::loadData(QUrl(server.url("/nothing")));
    });
    settle();
    EXPECT_EQ(text, "Hallo Welt ✓");
    EXPECT_FALSE(missing);
}

TEST_F(HttpClientTest, ARequestTimesOutOnThePlatformClock)
{
    const HttpRequest request = HttpRequest::get(QUrl(server.url("/silent")), 10000);

    std::optional<HttpResponse> async;
    HttpClient::send(request, nullptr, [&](const HttpResponse& r) { async = r; });
    // The clock may move only once the request is under way. The size is polled here and takes no
    // permits from the server's semaphore, which matters for waitForRequests() below.
    ASSERT_TRUE(pumpEventsUntil([&] { return server.requests().size() == 1; }));
    // One millisecond short of the 10000 limit: the events are processed and no completion may
    // come. The next step of 1 reaches the limit exactly.
    clock().advance(9999);
    QCoreApplication::processEvents();
    EXPECT_FALSE(async);
    clock().advance(1);
    ASSERT_TRUE(pumpEventsUntil([&] { return async.has_value(); }));
    EXPECT_TRUE(async->timedOut);
    EXPECT_FALSE(async->answered());
    EXPECT_TRUE(async->error);

    HttpResponse sync;
    Dispatch::toNewThread([&] { sync = HttpClient::sendSynchronously(request); });
    // Counts from the start of the test: one permit is from the asynchronous request above and the
    // second from this one. Waiting for 1 would return at once, and the clock could move before
    // the request had started.
    ASSERT_TRUE(server.waitForRequests(2));
    clock().advance(10000);
    settle();
    EXPECT_TRUE(sync.timedOut);
    EXPECT_FALSE(sync.answered());
}

TEST_F(HttpClientTest, RefusalsAndUnreachableServers)
{
    struct Case
    {
        const char* what;
        QUrl url;
    };
    // Three ways to get no answer: a port where no server is expected, a scheme that is not HTTP,
    // and a URL without a host. Each must report an error that is not a timeout.
    const Case cases[] = {
        {"no server", QUrl("http://127.0.0.1:1/")},
        {"a file", QUrl("file:///etc/hostname")},
        {"no host", QUrl("http:///path")},
    };
    for (const Case& c : cases) {
        const HttpResponse r = sendFromBackground(HttpRequest::get(c.url, 10000));
        EXPECT_FALSE(r.answered()) << c.what;
        EXPECT_TRUE(r.error) << c.what;
        EXPECT_FALSE(r.timedOut) << c.what;
    }
    const HttpResponse onMain = HttpClient::sendSynchronously(HttpRequest::get(QUrl(server.url("/hello"))));
    EXPECT_TRUE(onMain.error); // the main thread never waits for the network
    EXPECT_TRUE(server.requests().empty());

    // A completion whose context has gone is not called.
    bool called = false;
    auto context = std::make_unique<QObject>();
    HttpClient::send(HttpRequest::get(QUrl(server.url("/hello"))), context.get(), [&](const HttpResponse&) { called = true; });
    context.reset();
    // The request still goes out although its context is gone; only the completion is dropped.
    // Waiting for a size of 1 relies on the list having been empty just above.
    ASSERT_TRUE(pumpEventsUntil([&] { return server.requests().size() == 1; }));
    EXPECT_TRUE(sendAsync(HttpRequest::get(QUrl(server.url("/hello"))))); // the first answer has arrived by now
    EXPECT_FALSE(called);
}

// Run by the next test in a process of its own, so that its application goes at the end.
TEST_F(HttpClientTest, ARequestInAProcessOfItsOwn)
{
    // In an ordinary run the variable is unset and the test skips itself; the parent test sets it
    // for the child.
    if (qEnvironmentVariableIsEmpty("TOLVANE_TEST_NETWORK_AT_EXIT"))
        GTEST_SKIP() << "only as a helper of TheMainSessionEndsWhileTheApplicationStillExists";
    // Added before the main session's end, so it runs after it, while the application still exists.
    // A session still there would stop its manager's thread only after the application is cleared,
    // and an event that thread delivered then would find no application.
    qAddPostRoutine([] {
        if (HttpClient::hasMainSession()) {
            std::fputs("the main session is still open as the application goes\n", stderr);
            // Ends the process at once with a code the parent can tell from success, without
            // running the remaining post routines or destructors.
            std::_Exit(3);
        }
    });
    ASSERT_TRUE(sendAsync(HttpRequest::get(QUrl(server.url("/hello")))));
    EXPECT_TRUE(HttpClient::hasMainSession());
}

TEST_F(HttpClientTest, TheMainSessionEndsWhileTheApplicationStillExists)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TOLVANE_TEST_NETWORK_AT_EXIT", "1");
    child.setProcessEnvironment(env);
    // Puts the child's stderr into the same output, so a failure in the parent shows the message
    // of the post routine as well.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=HttpClientTest.ARequestInAProcessOfItsOwn"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // Exit code 0 is not enough, because a skipped test also exits with 0. It would be reported as
    // 0 tests passed, so this line proves that the child's test really ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST_F(HttpClientTest, NetworkAvailabilityFollowsTheSetting)
{
    // Both values are set in turn, so neither check depends on the default or on the machine's
    // real connection.
    PlatformSettings::setValueForTesting("network/available", false);
    EXPECT_FALSE(NetworkReachability::isInternetReachable());
    PlatformSettings::setValueForTesting("network/available", true);
    EXPECT_TRUE(NetworkReachability::isInternetReachable());
}

} // namespace
