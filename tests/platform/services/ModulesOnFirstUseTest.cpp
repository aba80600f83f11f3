/*
 * Points the module search at an empty directory and checks what callers of HTTP requests,
 * reachability and sounds then see. Requests come back with an error that carries the reason, and
 * sounds are recorded as inaudible. Both cases go through withoutModules() first, and TearDown
 * puts the normal search back, since that setting belongs to the process and not to the fixture.
 */
#include "support/TestEnvironment.h"

#include "LocalHttpServer.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/MediaModule.h"
#include "platform/foundation/ModuleLibrary.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/services/HttpClient.h"
#include "platform/services/NetworkModule.h"
#include "platform/services/NetworkReachability.h"
#include "platform/services/SystemSound.h"

#include <QTemporaryDir>

using namespace platform;

// The network and the media modules are loaded at their first use; where one cannot be loaded,
// what needed it refuses with a message that says why, and nothing crashes.
class ModulesOnFirstUseTest : public tolvane::test::PlatformTest
{
protected:
    // The directories change before the resets, so a lookup made after the resets meets the empty
    // directory only.
    void withoutModules()
    {
        ModuleLibrary::setSearchDirectoriesForTesting(QStringList {m_empty.path()});
        NetworkModule::resetForTesting();
        MediaModule::resetForTesting();
    }
    void TearDown() override
    {
        // nullopt lifts the override. Left in place, it would send later tests in the same process
        // to a directory that is deleted with this fixture.
        ModuleLibrary::setSearchDirectoriesForTesting(std::nullopt);
        NetworkModule::resetForTesting();
        MediaModule::resetForTesting();
        PlatformTest::TearDown();
    }

    QTemporaryDir m_empty;
};

TEST_F(ModulesOnFirstUseTest, WithoutTheNetworkModuleRequestsAreRefusedWithTheReasonAndLaterOnesWorkOnceItIsThere)
{
    // The server is up from the start, so the refusals below come from the missing module and not
    // from an unreachable address.
    LocalHttpServer server([](const LocalHttpServer::Request&) { return LocalHttpServer::Reply {200, "here"}; });
    const HttpRequest request = HttpRequest::get(QUrl(server.url("/hello")), 10000);
    withoutModules();
    HttpClient::resetForTesting();

    std::optional<HttpResponse> async;
    HttpClient::send(request, nullptr, [&](const HttpResponse& r) { async = r; });
    HttpResponse sync;
    // The response is written through a reference to a local, so this send must have ended before
    // the loop reads sync.
    Dispatch::toNewThread([&] { sync = HttpClient::sendSynchronously(request); });
    settle();
    ASSERT_TRUE(async);
    for (const HttpResponse& r : {*async, sync}) {
        EXPECT_FALSE(r.answered());
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->description, "The network cannot be used.");
        EXPECT_TRUE(r.error->failureReason.startsWith("Network support could not be loaded: libtolvane_network.so is not in"))
            << r.error->failureReason.toStdString();
    }
    EXPECT_EQ(HttpClient::requestsStarted(), 0);
    EXPECT_TRUE(server.requests().empty());

    // Reachability cannot be told without it: not reachable, and the console says why.
    PlatformSettings::setValueForTesting("network/available", QVariant());
    EXPECT_FALSE(NetworkReachability::isInternetReachable());
    EXPECT_TRUE(ConsoleLog::recentLines().join('\n').contains("Network support could not be loaded"));

    // The module beside the program, as built and as installed.
    ModuleLibrary::setSearchDirectoriesForTesting(std::nullopt);
    NetworkModule::resetForTesting();
    // Emptied so that the wait below ends on the new response and not on the refusal still held
    // from the first send.
    async.reset();
    HttpClient::send(request, nullptr, [&](const HttpResponse& r) { async = r; });
    ASSERT_TRUE(pumpEventsUntil([&] { return async.has_value(); }));
    EXPECT_EQ(async->status, 200);
    EXPECT_EQ(async->body, "here");
}

TEST_F(ModulesOnFirstUseTest, WithoutTheMediaModuleSoundsAreRecordedSilentAndTheConsoleSaysWhyOnce)
{
    withoutModules();
    SystemSound::setAudibleForTesting(true);
    const SystemSound beep("beepbeep3", "m4a");
    // The resource is found, so a missing file cannot be the reason for the silence.
    ASSERT_FALSE(beep.path().isEmpty());
    beep.play();
    beep.playAlert();
    settle();
    const QList<SystemSound::Play> plays = SystemSound::recordedPlays();
    ASSERT_EQ(plays.size(), 2);
    EXPECT_FALSE(plays[0].audible);
    EXPECT_FALSE(plays[1].audible);
    EXPECT_FALSE(SystemSound::hasAudioOutput());
    // Two plays must leave a single line: the reason is told at the first and not repeated.
    const QStringList said = ConsoleLog::recentLines().filter("Sounds are silent.");
    ASSERT_EQ(said.size(), 1) << ConsoleLog::recentLines().join('\n').toStdString();
    EXPECT_TRUE(said[0].contains("Sound and camera support could not be loaded: libtolvane_media.so is not in"))
        << said[0].toStdString();
}
