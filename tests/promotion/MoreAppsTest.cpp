/*
 * Checks the screen that offers three other apps, from its slots in the settings to the product
 * pages it opens. Each slot has a name, a store id and an icon; opening it leads to a recorded
 * product page address and a request for the campaign link, which a local server receives. The
 * settings are written before the screen is made. Further tests cover slots that can't be
 * requested, the layout on several devices and the fitting of a long button title.
 */
#include "support/UITest.h"

#include "platform/services/LocalHttpServer.h"

#include "promotion/moreAppsViewController.h"

#include "platform/foundation/PlatformSettings.h"
#include "platform/services/StoreProductSheetPresenter.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"

#include <QPointer>

using namespace platform;

namespace {

class MoreAppsTest : public tolvane::test::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        UrlOpener::setRecordOnlyForTesting(true);
        PlatformSettings::setValueForTesting("store/productPageTemplate", "https://store.example.com/app/id{id}");
        // Sends the campaign requests to the local server, where the tests can count them and read
        // their targets.
        PlatformSettings::setValueForTesting("store/webAddress", server.url(""));
        PlatformSettings::setValueForTesting("store/affiliateToken", "tok42");
        const char* ids[] = {"111", "222", "333"};
        // Slots count from 1 and the array from 0, hence ids[i - 1].
        for (int i = 1; i <= 3; ++i) {
            PlatformSettings::setValueForTesting(QStringLiteral("moreApps/slot%1/name").arg(i), QStringLiteral("App %1").arg(i));
            PlatformSettings::setValueForTesting(QStringLiteral("moreApps/slot%1/storeId").arg(i), ids[i - 1]);
            PlatformSettings::setValueForTesting(QStringLiteral("moreApps/slot%1/icon").arg(i), "000-dumbbell");
        }
    }

    // Presents the screen inside a navigation controller over an empty root, so there is a bar for
    // the Done button and a screen to return to.
    moreAppsViewController* presentScreen()
    {
        ViewController* root = showRoot(new ViewController);
        auto* screen = new moreAppsViewController;
        root->presentViewController(new NavigationController(screen), true);
        flush();
        return screen;
    }

    LocalHttpServer server {[](const LocalHttpServer::Request&) { return LocalHttpServer::Reply {200, "ok"}; }};
};

TEST_F(MoreAppsTest, ADownloadButtonOpensItsOwnProductAndRequestsItsCampaignLink)
{
    moreAppsViewController* screen = presentScreen();
    EXPECT_EQ(screen->nameLabel(2)->text(), "App 2");
    EXPECT_EQ(screen->downloadButton(2)->currentTitle(), "Download");
    screenshot("more-apps-phone-4.7");

    screen->downloadButton(2)->tap();
    // The request reaches the server some time after the tap, so the test waits for it before
    // reading the first entry.
    ASSERT_TRUE(pumpEventsUntil([&] { return !server.requests().empty(); }));
    flush();
    // The id comes from slot 2 and the last parameter from the affiliate token set above.
    EXPECT_EQ(server.requests()[0].target, "/de/app/id222?mt=8&ct=moreApps&at=tok42");
    EXPECT_EQ(UrlOpener::openedUrls(), (QList<QUrl> {QUrl("https://store.example.com/app/id222")}));

    screen->iconButton(1)->tap();
    flush();
    EXPECT_EQ(UrlOpener::openedUrls().last(), QUrl("https://store.example.com/app/id111")) << "the icon opens its product";
    ASSERT_TRUE(pumpEventsUntil([&] { return server.requests().size() == 2; }));

    // These are the numbers just outside the slots 1 to 3. The count below stays at 2, from the
    // download button of slot 2 and the icon of slot 1.
    for (int tag : {0, 4}) {
        screen->openAppStore(tag);
        flush();
    }
    EXPECT_EQ(UrlOpener::openedUrls().size(), 2) << "tags 0 and 4 open nothing";

    // Slot 1, then slot 3: the second presenter replaces the first.
    screen->openAppStore(1);
    StoreProductSheetPresenter* first = screen->productController();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->storeId(), "111");
    flush();
    screen->openAppStore(3);
    // Identified by its store id, because the presenter kept in "first" has been replaced and must
    // not be read any more.
    EXPECT_EQ(screen->productController()->storeId(), "333");
    flush();
    EXPECT_EQ(UrlOpener::openedUrls().last(), QUrl("https://store.example.com/app/id333"));
    // One request for each opening so far: slots 2, 1, 1 and 3.
    ASSERT_TRUE(pumpEventsUntil([&] { return server.requests().size() == 4; }));
}

TEST_F(MoreAppsTest, AnEmptySlotOrAStoreLinkInTheClearRequestsNothing)
{
    // Leaves slot 1 without an id, while slot 2 keeps "222". The two calls below thus cover
    // different reasons for sending no request.
    PlatformSettings::setValueForTesting("moreApps/slot1/storeId", "");
    PlatformSettings::setValueForTesting("store/webAddress", "http://store.example.com");
    moreAppsViewController* screen = presentScreen();
    screen->openAppStore(1);
    screen->openAppStore(2);
    flush();
    // A request would arrive late, so the test lets things come to rest before it expects none.
    settle();
    EXPECT_TRUE(server.requests().empty());
    // Slot 2 still opens its product page, although its campaign link is not requested over plain
    // http. Slot 1 opens nothing.
    EXPECT_EQ(UrlOpener::openedUrls(), (QList<QUrl> {QUrl("https://store.example.com/app/id222")}));
    EXPECT_FALSE(StoreProductSheetPresenter::mayRequest(QUrl("http://store.example.com/de/app/id2")));
    EXPECT_TRUE(StoreProductSheetPresenter::mayRequest(QUrl("https://store.example.com/de/app/id2")));
    // Plain http is accepted for this loopback address but refused for the store's host above.
    EXPECT_TRUE(StoreProductSheetPresenter::mayRequest(QUrl("http://127.0.0.1:8080/x")));
}

TEST_F(MoreAppsTest, DoneOnAPhoneOnlyAndTheBackgroundFollowsTheScreenWidth)
{
    // The expected width of the background and whether a Done button is there; the height is 568
    // for every profile.
    struct Profile
    {
        const char* name;
        int width;
        bool done;
    };
    for (const Profile p : {Profile {"phone-4", 320, true}, Profile {"phone-4.7", 374, true},
                            Profile {"phone-5.5", 413, true}, Profile {"tablet", 320, false}}) {
        startApplication(p.name);
        // Held weakly, so that after Done the pointer shows whether the screen was destroyed.
        QPointer<moreAppsViewController> screen = presentScreen();
        EXPECT_EQ(screen->backgroundView()->width(), p.width) << p.name;
        EXPECT_EQ(screen->backgroundView()->height(), 568) << p.name;
        EXPECT_EQ(screen->navigationItem()->rightBarButtonItem() != nullptr, p.done) << p.name;
        if (QString(p.name) == "tablet")
            screenshot("more-apps-tablet");
        if (p.done) {
            ASSERT_TRUE(tapBarButton("Done"));
            flush();
            EXPECT_TRUE(screen.isNull()) << p.name;
        }
    }
}

TEST_F(MoreAppsTest, ALongDownloadTitleShrinksToTenPointsBeforeItIsCut)
{
    moreAppsViewController* screen = presentScreen();
    Button* button = screen->downloadButton(1);
    // "Download" fits, so the fitted font has the size of the button's own font. This is the
    // reference for the longer title below, which comes down to 10.
    EXPECT_EQ(button->fittedTitleFont().pixelSize(), button->font().pixelSize());
    button->setTitle("Herunterladen und installieren");
    EXPECT_EQ(button->fittedTitleFont().pixelSize(), 10);
}

} // namespace
