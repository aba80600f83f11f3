/*
 * Tests the small platform services: the rating prompt, the store sheet, opening addresses, device
 * names and the analytics run marker. The fixture sets a known product page, application
 * identifier and version "2.1" before each test, and clears the version afterwards because Qt
 * keeps it for the whole process. Days pass by moving the fixture's clock, not by waiting.
 * Outcomes are read back from what the services record, such as opened addresses and analytics
 * events, and from a fake presenter that takes the place of the rating alert.
 */
#include "support/SmallFileSystem.h"
#include "support/TestEnvironment.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AnalyticsSession.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/StoreProductSheet.h"
#include "platform/services/UrlOpener.h"

#include <QCoreApplication>
#include <QFile>

using namespace platform;

namespace {

// Notes each title shown and holds the answer callback until the test picks a choice, so that
// checks can run while the prompt is still open.
class FakeRatingAlert : public RatingPrompt::Presenter
{
public:
    void presentRatingPrompt(const RatingPromptAlert& alert, std::function<void(RatingPrompt::Choice)> answer) override
    {
        shown << alert.title;
        pending = std::move(answer);
    }
    void answer(RatingPrompt::Choice choice)
    {
        // The callback is moved out and pending emptied before the call, so a prompt presented
        // from inside the callback keeps its own pending answer. With nothing pending the call
        // throws std::bad_function_call, which is why the tests assert that a title was shown
        // first.
        auto a = std::move(pending);
        pending = {};
        a(choice);
    }
    QStringList shown;
    std::function<void(RatingPrompt::Choice)> pending;
};

class StandInsTest : public tolvane::test::PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        PlatformSettings::setValueForTesting("store/productPageTemplate", "https://store.example/app/id{id}");
        PlatformSettings::setValueForTesting("store/applicationId", "123456789");
        QCoreApplication::setApplicationVersion("2.1");
        prompt().configure({});
        prompt().setPresenter(&alert);
    }
    void TearDown() override
    {
        QCoreApplication::setApplicationVersion({});
        PlatformTest::TearDown();
    }
    static RatingPrompt& prompt() { return RatingPrompt::shared(); }
    // Each use comes first and its share of the time after it: useOnDays(8, 4) makes a use every
    // half day, the last at day 3.5, and leaves the clock at day 4.
    void useOnDays(int uses, double days)
    {
        for (int i = 0; i < uses; ++i) {
            prompt().applicationWillEnterForeground();
            clock().advanceSeconds(days * 86400 / uses);
        }
    }
    FakeRatingAlert alert;
};

TEST_F(StandInsTest, TheRatingPromptComesAfterTenUsesAndThreeDaysAndHonoursTheAnswer)
{
    prompt().applicationLaunched();
    EXPECT_EQ(UserDefaults::standard().integerForKey(RatingPrompt::useCountKey()), 1);
    useOnDays(8, 4); // nine uses over four days
    // Four days are enough but nine uses are not: both conditions have to hold.
    EXPECT_TRUE(alert.shown.isEmpty());
    EXPECT_NEAR(prompt().daysSinceFirstUse(), 4, 1e-9);
    prompt().applicationWillEnterForeground(); // the tenth
    ASSERT_EQ(alert.shown.size(), 1);
    EXPECT_EQ(alert.shown[0], "Rate Tolvane");

    alert.answer(RatingPrompt::Choice::RemindLater);
    // These uses fall 0, 0.63 and 1.27 days after the answer and the clock stops at 1.9. The 0.1
    // added below makes two days, which is already enough.
    useOnDays(3, 1.9);
    EXPECT_EQ(alert.shown.size(), 1); // the reminder waits two days
    clock().advanceSeconds(0.1 * 86400);
    prompt().applicationWillEnterForeground();
    ASSERT_EQ(alert.shown.size(), 2);

    alert.answer(RatingPrompt::Choice::Rate);
    EXPECT_EQ(UrlOpener::openedUrls(), (QList<QUrl> {QUrl("https://store.example/app/id123456789")}));
    useOnDays(20, 10);
    EXPECT_EQ(alert.shown.size(), 2); // rated this version

    QCoreApplication::setApplicationVersion("2.2"); // a new version counts afresh and asks again
    prompt().applicationLaunched();
    EXPECT_EQ(prompt().usesCount(), 1);
    // The launch was use one, so the last of these nine is the tenth. It falls 8 x 3.5 / 9 = 3.1
    // days after the launch, past the three days, so the prompt comes during this call.
    useOnDays(9, 3.5);
    ASSERT_EQ(alert.shown.size(), 3);
    alert.answer(RatingPrompt::Choice::Decline);
    useOnDays(20, 10);
    EXPECT_EQ(alert.shown.size(), 3);
}

TEST_F(StandInsTest, TheStoreSheetLoadsOnlyARealProductAndOpensItsPage)
{
    struct Finished : StoreProductSheetDelegate
    {
        void productViewControllerDidFinish(StoreProductSheet&) override { ++count; }
        int count = 0;
    };
    struct Case
    {
        const char* what;
        QString id;
        bool presentFirst;
        bool loaded;
    };
    // Showing and loading may come in either order. A sheet that was shown and then refused its
    // product still finishes, but opens no page, so the last row expects one finish and no
    // address.
    const Case cases[] = {
        {"a product", "123456789", false, true},
        {"shown before it loaded", "987654321", true, true},
        {"no identifier", "", false, false},
        {"not an identifier", "12/../3", true, false},
    };
    for (const Case& c : cases) {
        UrlOpener::resetForTesting();
        StoreProductSheet sheet;
        Finished delegate;
        sheet.setDelegate(&delegate);
        // Optional, to keep "not reported yet" apart from a reported false. EXPECT_FALSE(loaded)
        // below checks that it is empty, not that loading failed.
        std::optional<bool> loaded;
        if (c.presentFirst)
            sheet.present();
        sheet.loadProduct(c.id, [&](bool ok, const std::optional<ServiceError>& error) {
            loaded = ok;
            EXPECT_EQ(error.has_value(), !ok) << c.what;
        });
        EXPECT_FALSE(loaded) << c.what; // reported later, on the main thread
        settle();
        EXPECT_EQ(loaded, c.loaded) << c.what;
        if (!c.presentFirst && c.loaded)
            sheet.present();
        settle();
        const QList<QUrl> expected = c.loaded ? QList<QUrl> {QUrl("https://store.example/app/id" + c.id)} : QList<QUrl> {};
        EXPECT_EQ(UrlOpener::openedUrls(), expected) << c.what;
        EXPECT_EQ(delegate.count, c.presentFirst || c.loaded ? 1 : 0) << c.what;
    }
    PlatformSettings::setValueForTesting("store/productPageTemplate", "");
    EXPECT_TRUE(StoreProductSheet::productPageUrl("123").isEmpty());
}

TEST_F(StandInsTest, OnlyWebAndMailAddressesAreOpened)
{
    struct Case
    {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/page", true},
        {"http://example.com", true},
        {"mailto:support@example.com", true},
        {"file:///etc/passwd", false},
        {"fb://profile/123", false},
        {"javascript:alert(1)", false},
        {"https://", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlOpener::canOpenUrl(QUrl(c.url)), c.opens) << c.url;
        EXPECT_EQ(UrlOpener::openUrl(QUrl(c.url)), c.opens) << c.url;
    }
    // The record is not reset inside the loop, so three entries after seven cases show that a
    // refused address leaves none.
    EXPECT_EQ(UrlOpener::openedUrls().size(), 3);
}

TEST_F(StandInsTest, DeviceNamesAndTheInstallationsIdentifier)
{
    EXPECT_FALSE(DeviceInfo::name().isEmpty());
    EXPECT_FALSE(DeviceInfo::model().isEmpty());
    EXPECT_FALSE(DeviceInfo::machineIdentifier().isEmpty());
    PlatformSettings::setValueForTesting("device/machineIdentifier", "iPhone7,1");
    EXPECT_EQ(DeviceInfo::machineIdentifier(), "iPhone7,1");
    const QString id = DeviceInfo::identifierForVendor();
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(DeviceInfo::identifierForVendor(), id);
}

TEST_F(StandInsTest, ARunThatDidNotFinishIsReportedAtTheNextStart)
{
    AnalyticsSession::start();
    AnalyticsSession::finish();
    // This run is left open for the start() below to find. The run before it was closed by
    // finish(), so nothing is reported yet.
    AnalyticsSession::start();
    EXPECT_FALSE(Analytics::recordedEvents().contains("Crash: previous run ended unexpectedly"));
    AnalyticsSession::start(); // the run before ended without finish()
    EXPECT_EQ(Analytics::recordedEvents().count("Crash: previous run ended unexpectedly"), 1);
    AnalyticsSession::finish();
}

TEST_F(StandInsTest, ARunMarkerThatCannotBeWrittenIsNotLeftHalfWritten)
{
    tolvane::test::SmallFileSystem disk(256 * 1024);
    if (!disk.isMounted())
        GTEST_SKIP() << "no right to mount a small file system here";
    FileLocations::setDataRootForTesting(disk.path());
    const QString marker = AnalyticsSession::runMarkerPath(); // its folder made while there is room
    ASSERT_TRUE(disk.fill(0));
    AnalyticsSession::start();
    EXPECT_FALSE(QFile::exists(marker)) << "an empty marker would report a crash at the next start";
    EXPECT_TRUE(ConsoleLog::recentLines().join('\n').contains("The analytics run marker could not be written"));
    disk.free();
    AnalyticsSession::start();
    EXPECT_TRUE(QFile::exists(marker));
    AnalyticsSession::finish();
    // The data root goes back to the fixture's folder before disk is destroyed at the end of the
    // scope.
    FileLocations::setDataRootForTesting(dataRoot());
}

} // namespace
