/*
 * Runs the launched program against a local server that supplies the campaign picture, and checks
 * what the popup does with taps. A campaign is handed to the program's delegate, which makes the
 * popup and holds it. A tap on the popup ends the campaign and may open the link, while a tap
 * beside it closes the popup and leaves the campaign going. Opened links, events and the stored
 * counter are read back from their recording test modes and from the user defaults.
 */
#include "support/LaunchedProgramTest.h"

#include "platform/services/LocalHttpServer.h"

#include "app/Tolvane2AppDelegate.h"
#include "promotion/MJDetailViewController.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AdBannerContainer.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/WebImageCache.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/presentation/PopupPresenter.h"

#include <QPointer>

using namespace platform;

namespace {

class CampaignPopupTest : public tolvane::test::LaunchedProgramTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first; the settings that follow build on it and must be in place
        // before a test launches the program.
        LaunchedProgramTest::SetUp();
        useSmallCatalogue();
        startWithoutDefaultsOrHealthStore();
        // Links are recorded and not opened, so the tests can read them back and no browser
        // starts.
        UrlOpener::setRecordOnlyForTesting(true);
        PlatformSettings::setValueForTesting("ads/unitId", "unit-7");
        // Both caches are emptied so that a picture left by an earlier test can't stand in for the
        // one fetched here.
        WebImageCache::shared().clearDisk();
        WebImageCache::shared().clearMemory();
    }

    // Hands the program a campaign and returns the popup the delegate then holds. That may be the
    // previous one, if it is still on screen. A missing link is passed on as such, which differs
    // from an empty one.
    MJDetailViewController* handOver(const std::optional<QString>& link)
    {
        programDelegate()->presentCampaign({QUrl(server.url("/promotion/pro/en_image.png")), link, QStringLiteral("Spring")});
        flush();
        return programDelegate()->adViewController();
    }

    // Answers every path with the same 300 by 420 picture, so the address in the campaign needs no
    // matching file.
    LocalHttpServer server {[](const LocalHttpServer::Request&) { return LocalHttpServer::Reply {200, samplePng({300, 420}, QColor(239, 90, 40)), "image/png"}; }};
};

TEST_F(CampaignPopupTest, TheLaunchSetsUpTheBannerContainer)
{
    // Clears what an earlier launch left, so the values below come from this one.
    AdBannerContainer::shared().resetForTesting();
    launchProgram();
    const AdBannerContainer& ads = AdBannerContainer::shared();
    EXPECT_EQ(ads.networks(), QList<int> {2});
    EXPECT_EQ(ads.position(), 1);
    EXPECT_EQ(ads.initialDelaySeconds(), 2.0);
    // This is the value SetUp stored under "ads/unitId", so it shows that the launch reads the
    // setting.
    EXPECT_EQ(ads.adUnitId(), "unit-7");
}

TEST_F(CampaignPopupTest, ATapOpensTheLinkAsWrittenOnlyWhenAskedAndEndsTheCampaign)
{
    // An empty "opened" means that nothing may be opened, even where a link is given.
    struct Case
    {
        const char* name;
        bool openOnClick;
        std::optional<QString> link;
        std::optional<QUrl> opened;
    };
    // In the second case the space becomes %20 while %C3%A4 stays as written and isn't escaped
    // again. The command and the file address open nothing even though opening is switched on.
    const Case cases[] = {
        {"a link with a query", true, QStringLiteral("https://example.org/p?a=1&b=2"), QUrl("https://example.org/p?a=1&b=2")},
        {"spaces escaped, escapes kept", true, QStringLiteral("https://example.org/a b?q=%C3%A4"),
         QUrl::fromEncoded("https://example.org/a%20b?q=%C3%A4")},
        {"NO opens nothing", false, QStringLiteral("https://example.org/p"), std::nullopt},
        {"the program's own command", true, QStringLiteral("tolvanepro://importDatabase?x=1"), std::nullopt},
        {"a file", true, QStringLiteral("file:///etc/passwd"), std::nullopt},
        {"no link", true, std::nullopt, std::nullopt},
    };
    launchProgram();
    for (const Case& c : cases) {
        UrlOpener::resetForTesting();
        // Switched on again after each reset, so that no case depends on the mode surviving it.
        UrlOpener::setRecordOnlyForTesting(true);
        Analytics::clearForTesting();
        UserDefaults::standard().setBool("OpenURLOnClick", c.openOnClick);
        // Starts well away from the end value, so the jump to 1000000 below can't be a leftover
        // from the case before.
        UserDefaults::standard().setInteger("AdTimesOpened", 3);
        // A QPointer turns null when its object is destroyed, which is how the release is checked
        // further down.
        QPointer<MJDetailViewController> popup = handOver(c.link);
        ASSERT_TRUE(popup) << c.name;
        ASSERT_TRUE(PopupPresenter::isPresented(popup)) << c.name;
        popup->backgroundTouched();
        flush();
        if (c.opened)
            EXPECT_EQ(UrlOpener::openedUrls(), QList<QUrl> {*c.opened}) << c.name;
        else
            EXPECT_TRUE(UrlOpener::openedUrls().isEmpty()) << c.name;
        EXPECT_TRUE(popup.isNull()) << c.name << ": released";
        EXPECT_EQ(programDelegate()->adViewController(), nullptr) << c.name;
        EXPECT_EQ(window().topFormSheet(), nullptr) << c.name;
        // The campaign ends in all six cases, also where no link was opened: the counter and the
        // three events are the same for each.
        EXPECT_EQ(UserDefaults::standard().integerForKey("AdTimesOpened"), 1000000) << c.name;
        EXPECT_EQ(Analytics::recordedEvents(), (QStringList {"ShowAds", "ShowAds", "ShowAds"})) << c.name;
    }
}

TEST_F(CampaignPopupTest, ATapBesideItOnlyClosesItAndOneIsShownAtATime)
{
    for (const char* profile : {"phone-4.7", "tablet"}) {
        launchProgram(profile);
        UserDefaults::standard().setInteger("AdTimesOpened", 3);
        MJDetailViewController* popup = handOver(QStringLiteral("https://example.org/p"));
        ASSERT_NE(popup, nullptr);
        // The picture arrives over the network after the popup is up; without the wait the
        // screenshot could miss it.
        ASSERT_TRUE(pumpEventsUntil([&] { return WebImageCache::shared().isImageOnDisk(popup->imageURL()); }));
        flush();
        screenshot(QStringLiteral("campaign-popup-%1").arg(profile));

        // A second hand-over while it is up shows no second one.
        handOver(QStringLiteral("https://example.org/other"));
        EXPECT_EQ(programDelegate()->adViewController(), popup) << profile;

        // This taps the sheet's background beside the popup, whereas backgroundTouched() in the
        // test above is called on the popup itself. The counter therefore stays at 3.
        ASSERT_TRUE(PopupPresenter::sheetOf(popup)->tapBackground());
        flush();
        EXPECT_FALSE(PopupPresenter::isPresented(popup)) << profile;
        EXPECT_EQ(programDelegate()->adViewController(), popup) << profile << ": still held";
        EXPECT_EQ(UserDefaults::standard().integerForKey("AdTimesOpened"), 3) << profile;
        EXPECT_EQ(window().topFormSheet(), nullptr) << profile;

        // The next hand-over replaces the closed one.
        QPointer<MJDetailViewController> closed = popup;
        MJDetailViewController* next = handOver(QStringLiteral("https://example.org/next"));
        EXPECT_NE(next, nullptr);
        // The release is checked through the QPointer and not by comparing next with popup, since
        // a new object may get the address of the destroyed one.
        EXPECT_TRUE(closed.isNull()) << profile;
        EXPECT_TRUE(PopupPresenter::isPresented(next)) << profile;
    }
}

} // namespace
