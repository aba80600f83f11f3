/*
 * Launches the application delegate inside the UI fixture and checks what a user meets from the
 * loading view to the root screen, then repeated activations, the catalogue update, rotation and
 * incoming URLs. launch() hands a RecordingDelegate to the fixture and keeps a plain pointer to it
 * for the assertions. Part of the start-up runs on another thread, so a test that looks at the
 * loading state has to keep the order hold, launch, look, release, settle. Without the hold the
 * look would race the thread, and before settle() the results of start-up are not there to be
 * read.
 */
#include "support/UITest.h"

#include "app/Tolvane2AppDelegate.h"
#include "body/WeightTrackerAddEntryViewController.h"
#include "core/db/DBConnection.h"
#include "core/db/LocalWallClock.h"
#include "core/startup/DBversionChain.h"
#include "core/startup/WBCSVParser.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AnalyticsSession.h"
#include "platform/services/HealthPermissionViewController.h"
#include "platform/services/HealthStore.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/RatingPrompt.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/presentation/ProgressOverlay.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QWaitCondition>

#include <atomic>

using namespace platform;

namespace {

// The delegate with its hooks recorded: the promotion check, the newsletter and the URL commands.
class RecordingDelegate : public Tolvane2AppDelegate
{
public:
    // A destructor's body runs before its members are destroyed, so a background showAds() still
    // finds live counters while this waits for it.
    ~RecordingDelegate() override { Dispatch::waitForBackgroundWork(); } // showAds may still run

    // Does not call the base class, so a test counts the checks without running the real one. The
    // delegate calls it from a background thread, as the newsletter test asserts.
    void showAds() override
    {
        ++adsChecks;
        if (Dispatch::isMainThread())
            adsCheckedOnTheMainThread = true;
    }
    // Keeps the time of each call instead of a count, so a test can check the delay to the
    // millisecond. The base class is not called, so nothing is put on screen.
    void presentNewsletter() override { newsletters << Clock::current().nowMSecs(); }

    // Atomic because showAds() writes them from a background thread while the test reads them. The
    // lists below have no such protection and rely on their hooks being called on the test's own
    // thread.
    std::atomic<int> adsChecks {0};
    std::atomic<bool> adsCheckedOnTheMainThread {false};
    QList<qint64> newsletters;
    QList<QUrl> urls;
    QList<bool> rootShownAtURL;

protected:
    // Unlike the other two hooks this one goes on to the base class, so the command really runs.
    // Both lists grow together: entry i of rootShownAtURL belongs to entry i of urls.
    void handleOpenURLCommand(const QUrl& url) override
    {
        urls << url;
        // Taken before the base class runs, so it tells whether the root was there when the URL
        // arrived and not what the command left behind.
        rootShownAtURL << (window()->rootViewController() != nullptr);
        Tolvane2AppDelegate::handleOpenURLCommand(url);
    }
};

// Holds the start-up thread at its first database open until released; never times out.
class StartupGate
{
public:
    // Has to be called before the launch, or the thread may be past its first open already. The
    // hook keeps a pointer to this gate, so the gate must outlive the background opens that use
    // it.
    void hold()
    {
        DBConnection::setOpenHookForTesting([this] {
            // Opens on the main thread pass straight through. That thread is the one that calls
            // release(), so holding it here would be a deadlock.
            if (!Dispatch::isMainThread()) {
                QMutexLocker lock(&m_mutex);
                // A loop because a wait can end without a wake-up. While it waits the mutex is
                // given up, which lets release() take it.
                while (!m_open)
                    m_opened.wait(&m_mutex);
            }
            return true;
        });
    }
    void close()
    {
        QMutexLocker lock(&m_mutex);
        m_open = false;
    }
    // The gate stays open afterwards, so later background opens do not wait. Calling it again, or
    // without hold(), changes nothing more.
    void release()
    {
        QMutexLocker lock(&m_mutex);
        m_open = true;
        // Wakes all waiters, since more than one background thread may have reached an open.
        m_opened.wakeAll();
    }

private:
    QMutex m_mutex;
    QWaitCondition m_opened;
    bool m_open = false;
};

// A sheet whose screen is held upright.
class PortraitScreen : public ViewController
{
public:
    InterfaceOrientationMask supportedInterfaceOrientations() const override { return InterfaceOrientationFlag::Portrait; }
};

// Asks for the shared object at each use instead of keeping a reference, so code that runs after
// resetForTesting() does not hold on to an earlier one.
UserDefaults& defaults() { return UserDefaults::standard(); }

} // namespace

// Fixture for launches from a clean installation. launch() returns while start-up may still be
// running, launchToTheEnd() also settles and answers the calorie question, and relaunchAt() only
// prepares stored state and needs a launch() after it.
class AppDelegateTest : public tolvane::test::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // An installation that was never launched (the fixture's own start counted a use).
        QFile::remove(defaults().filePath());
        // Comes after the file is removed: the values held in memory have to go as well, and with
        // the file gone there is no old use count left to read back.
        UserDefaults::resetForTesting();
        // The catalogue among the resources, else the tests' catalogue in front of the resources.
        Bundle& bundle = Bundle::main();
        if (bundle.pathForResource(WBCSVParser::kBasicExercisesFile).isEmpty())
            bundle.setResourceDirectoriesForTesting(
                QStringList {QStringLiteral(TOLVANE_SOURCE_DIR "/tests/core/startup/fixtures/catalogue")}
                + bundle.resourceDirectories());
    }
    void TearDown() override
    {
        // A test that fails an ASSERT while the gate is shut leaves the start-up thread waiting
        // without a time limit. Released first, that thread can end; otherwise the delegate's
        // destructor would wait for it for ever.
        m_gate.release();
        UITest::TearDown();
    }

    // The pointer is taken before ownership moves into startApplication(), because the unique_ptr
    // is empty afterwards. It is for looking only and must not be deleted.
    RecordingDelegate* launch(const QString& profile = QStringLiteral("phone-4.7"))
    {
        auto delegate = std::make_unique<RecordingDelegate>();
        RecordingDelegate* d = delegate.get();
        startApplication(profile, std::move(delegate));
        return d;
    }
    // A launch to the end of start-up without the health store; the calorie question answered No.
    RecordingDelegate* launchToTheEnd()
    {
        // Has to be set before the launch. With a health store the start would also present the
        // permission sheet that firstLaunch() looks for.
        PlatformSettings::setValueForTesting("health/available", false);
        RecordingDelegate* d = launch();
        settle();
        // Answers only this question. Another alert is left on screen for the test to find.
        if (window().alerts().visibleMessage() == QLatin1String("Count calories?"))
            answerAlert("No");
        return d;
    }
    // An installation that stopped before a step: the database and the settings both at its version.
    void relaunchAt(int version)
    {
        {
            DBConnection c;
            DBScope scope(c);
            ASSERT_TRUE(c.exec(QString("PRAGMA user_version = %1").arg(version)));
        }
        defaults().setInteger("DBversion", version);
        // Makes the next start an update and not a first launch. After relaunchAt(14), for
        // example, the later steps run, up to the calorie question of step 25.
        defaults().setBool("FirstLaunch", false);
        defaults().synchronize();
    }

    // Searches all presented controllers, since the permission sheet need not be the top one. A
    // controller that fails one of the casts is passed over, and null means that no such sheet is
    // up.
    HealthPermissionViewController* permissionSheet()
    {
        for (ViewController* c : window().presentedControllers())
            if (auto* sheet = qobject_cast<FormSheetController*>(c))
                if (auto* nav = qobject_cast<NavigationController*>(sheet->contentViewController()))
                    if (auto* health = qobject_cast<HealthPermissionViewController*>(nav->topViewController()))
                        return health;
        return nullptr;
    }
    // Looks at the top form sheet only, so null means either that no sheet is up or that another
    // screen is on top.
    WeightTrackerAddEntryViewController* weightSheet()
    {
        FormSheetController* sheet = window().topFormSheet();
        auto* nav = sheet ? qobject_cast<NavigationController*>(sheet->contentViewController()) : nullptr;
        return nav ? qobject_cast<WeightTrackerAddEntryViewController*>(nav->topViewController()) : nullptr;
    }
    static QString scalar(const QString& sql, const QVariantList& binds = {})
    {
        DBConnection c;
        DBScope scope(c);
        return c.firstText(sql, binds).value_or(QStringLiteral("<none>"));
    }

    void firstLaunch(const QString& profile);

    StartupGate m_gate;
};

// The program started on an empty data root, as the user sees it on a device of this profile.
void AppDelegateTest::firstLaunch(const QString& profile)
{
    // Before the launch, so that the loading view can be examined for as long as needed.
    m_gate.hold();
    RecordingDelegate* d = launch(profile);
    EXPECT_EQ(Tolvane2AppDelegate::shared(), d);

    // Behind the loading view while the start-up thread works.
    EXPECT_TRUE(window().isVisible());
    // No root yet is what tells the loading phase from the finished one; after the release the
    // same call must return the tab bar controller.
    EXPECT_EQ(window().rootViewController(), nullptr);
    ASSERT_NE(d->loadingView(), nullptr);
    EXPECT_EQ(d->loadingView()->geometry(), QRect(QPoint(), window().screenSize()));
    ASSERT_NE(d->hud(), nullptr);
    EXPECT_EQ(ProgressOverlay::overlayFor(d->loadingView()), d->hud());
    EXPECT_EQ(d->hud()->mode(), ProgressOverlayMode::Indeterminate);
    EXPECT_EQ(LocalNotificationCenter::shared().registeredKinds(),
              LocalNotificationCenter::Kind::Alert | LocalNotificationCenter::Kind::Sound);
    EXPECT_TRUE(QFile::exists(AnalyticsSession::runMarkerPath())) << "analytics with crash reports";
    screenshot(QStringLiteral("delegate-loading-%1").arg(profile));

    m_gate.release();
    settle();
    ASSERT_NE(window().rootViewController(), nullptr);
    EXPECT_EQ(window().rootViewController()->className(), "TabBarViewController");
    EXPECT_EQ(d->loadingView(), nullptr);
    EXPECT_TRUE(d->hasFinishedLoading());
    EXPECT_EQ(d->runState().myDate(), LocalWallClock::now());
    EXPECT_EQ(DBversionChain::storedVersion(), DBversionChain::kFinalVersion);
    EXPECT_FALSE(defaults().boolForKey("FirstLaunch"));
    EXPECT_TRUE(DBConnection::filePath().contains("/groups/group.apple.watch/")) << DBConnection::filePath().toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM WORKOUT"), "13") << "the sample workout";
    // Rows whose id is the literal text 'id' do not come from the catalogue and are left out. The
    // bound is a minimum, so a catalogue may grow without breaking the test.
    EXPECT_GT(scalar("SELECT count(*) FROM EXERCISE WHERE id != 'id'").toInt(), 400);

    // A first launch asks for the health store and whether to count calories.
    HealthPermissionViewController* health = permissionSheet();
    // The sheet and the alert are up at the same time. The pointer is kept, because the permission
    // sheet is used again after the weight has been entered.
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->writeTitles().size(), 4);
    EXPECT_EQ(health->readTitles(), (QStringList {"Weight", "Body Fat Percentage"}));
    EXPECT_EQ(window().alerts().visibleMessage(), "Count calories?");
    EXPECT_EQ(window().alerts().visibleButtonTitles(), (QStringList {"No", "Yes"}));
    screenshot(QStringLiteral("delegate-first-launch-%1").arg(profile));

    // Yes without a known weight: the add-entry sheet for a weight, which refuses 0 and stays.
    ASSERT_TRUE(answerAlert("Yes"));
    WeightTrackerAddEntryViewController* sheet = weightSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(window().topFormSheet()->presentedFormSheetSize(), QSize(300, 148));
    EXPECT_EQ(sheet->title(), "Weight");
    EXPECT_EQ(sheet->databaseRow(), MeasurementColumn::Weight);
    EXPECT_TRUE(sheet->caloriesCheck());
    // Nothing has been picked yet, so the weight is 0. The same sheet object must still be on top
    // afterwards, which rules out a close and a reopening.
    EXPECT_FALSE(sheet->save());
    EXPECT_EQ(sheet->refusal(), "Please pick a weight above 0.");
    EXPECT_EQ(weightSheet(), sheet);
    screenshot(QStringLiteral("delegate-weight-sheet-%1").arg(profile));
    // Component 0 holds the whole pounds and component 1 the tenths: rows 172 and 5 give 172.5,
    // the value expected below in the settings and in the health store.
    sheet->weightPicker()->pickRow(172, 0);
    sheet->weightPicker()->pickRow(5, 1);
    EXPECT_TRUE(sheet->save());
    // Lets the dismissal that save() started take effect before the sheet is looked for.
    flush();
    EXPECT_EQ(weightSheet(), nullptr);
    EXPECT_TRUE(defaults().boolForKey("settingCalories")) << "through CaloriesWeightEntered";
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "172.5");

    // Allowing the health store exports the stored weight in the unit of the region (en_US: lb).
    health->tapTurnAllCategories();
    ASSERT_TRUE(health->tapAllow());
    settle();
    EXPECT_TRUE(Analytics::recordedEvents().contains("HealthKit authotized"));
    QList<platform::HealthSample> weights;
    // The answer comes through the callback, which writes to `weights` by reference. settle() has
    // to run before the list is read and while it still exists.
    HealthStore().executeAnchoredQuery(platform::HealthType::BodyMass, 0, 0,
                                       [&](const QList<platform::HealthSample>& s, qint64,
                                           const std::optional<ServiceError>&) { weights = s; });
    settle();
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(weights.size(), 1);
    EXPECT_EQ(weights[0].quantity, HealthQuantity(172.5, platform::HealthUnit::Pound));
    flush();
    EXPECT_TRUE(window().presentedControllers().isEmpty());
    screenshot(QStringLiteral("delegate-root-%1").arg(profile));
}

TEST_F(AppDelegateTest, AFirstLaunchOnAPhoneShowsTheLoadingViewRunsTheWholeChainAndShowsTheRoot)
{
    // Nothing follows the call: a failed ASSERT inside firstLaunch() returns from there only and
    // would not stop the test.
    firstLaunch(QStringLiteral("phone-4.7"));
}

TEST_F(AppDelegateTest, AFirstLaunchOnATabletShowsTheLoadingViewRunsTheWholeChainAndShowsTheRoot)
{
    firstLaunch(QStringLiteral("tablet"));
}

// The launch is use 1 and each return from the background adds one, so the second return makes
// three uses and starts the delay. The clock moves only by advance(), which makes the millisecond
// checks exact.
TEST_F(AppDelegateTest, TheNewsletterComesOnceOneSecondAfterAnActivationPastTheSecondUse)
{
    RecordingDelegate* d = launchToTheEnd(); // the launch is the first use
    const auto returnFromTheBackground = [this] {
        app().enterBackground();
        app().returnToForeground(); // another use
    };
    // Well beyond the delay of 1000, so a newsletter wrongly due after the first use would have
    // shown by now.
    clock().advance(2000);
    EXPECT_EQ(d->newsletters.size(), 0);
    returnFromTheBackground();
    EXPECT_EQ(RatingPrompt::shared().usesCount(), 2);
    clock().advance(2000);
    EXPECT_EQ(d->newsletters.size(), 0) << "two uses";

    returnFromTheBackground();
    EXPECT_EQ(RatingPrompt::shared().usesCount(), 3);
    // Set at the activation and not when the newsletter appears: here it is true although no time
    // has passed yet.
    EXPECT_TRUE(defaults().boolForKey("NewsletterShown"));
    const qint64 activated = clock().nowMSecs();
    // 999 and then 1 pin the delay from both sides: nothing at activation + 999, one call at
    // exactly activation + 1000.
    clock().advance(999);
    EXPECT_EQ(d->newsletters.size(), 0);
    clock().advance(1);
    EXPECT_EQ(d->newsletters, QList<qint64> {activated + 1000});

    returnFromTheBackground();
    clock().advance(5000);
    EXPECT_EQ(d->newsletters.size(), 1) << "offered once";
    settle();
    // One launch and three returns make four. The settle() before it is needed because the checks
    // run in the background and may not have counted yet.
    EXPECT_EQ(d->adsChecks, 4) << "the promotion check at every activation";
    EXPECT_FALSE(d->adsCheckedOnTheMainThread);
}

TEST_F(AppDelegateTest, TheCatalogueUpdateAlertCancelChangesNothingAndOkReLocalizesBehindTheOverlay)
{
    launchToTheEnd();
    // Takes the first catalogue row and remembers its text before any change, as the value that OK
    // has to bring back.
    const QString id = scalar("SELECT id FROM EXERCISE WHERE id != 'id' ORDER BY rowid LIMIT 1");
    const QString description = scalar("SELECT description FROM EXERCISE WHERE id = ?", {id});
    // Both passes start from the same hand-made change and the same version. Cancel must keep
    // 'changed by hand' and OK must restore the text read above.
    for (const QString button : {"Cancel", "OK"}) {
        SCOPED_TRACE(button.toStdString());
        {
            DBConnection c;
            DBScope scope(c);
            ASSERT_TRUE(c.exec("UPDATE EXERCISE SET description = 'changed by hand' WHERE id = ?", {id}));
        }
        relaunchAt(14);
        launch();
        settle();
        EXPECT_EQ(window().alerts().visibleTitle(), "Attention!");
        EXPECT_TRUE(window().alerts().visibleMessage().startsWith("Exercise descriptions are now available in French"));
        EXPECT_EQ(window().alerts().visibleButtonTitles(), (QStringList {"Cancel", "OK"}));
        ASSERT_NE(window().rootViewController(), nullptr) << "the alert does not hold up the start-up";
        ASSERT_TRUE(answerAlert(button));
        const bool ok = button == QLatin1String("OK");
        // Checked before settle(), while the overlay can still be seen. After OK it must be there
        // and after Cancel it must not; once the work has ended it is gone in both cases.
        EXPECT_EQ(ProgressOverlay::overlayFor(window().view()) != nullptr, ok);
        settle();
        EXPECT_EQ(ProgressOverlay::overlayFor(window().view()), nullptr);
        EXPECT_EQ(scalar("SELECT description FROM EXERCISE WHERE id = ?", {id}), ok ? description : "changed by hand");
        // Holds for Cancel too: declining the texts does not leave the installation at version 14.
        EXPECT_EQ(DBversionChain::storedVersion(), DBversionChain::kFinalVersion);
        EXPECT_EQ(window().alerts().visibleMessage(), "Count calories?") << "step 25 follows";
        // Clears the screen for the next pass, which expects the catalogue alert to be the visible
        // one.
        answerAlert("No");
    }
}

TEST_F(AppDelegateTest, RotationFollowsTheTopFormSheetsScreenAndOtherwiseTheRoot)
{
    RecordingDelegate* d = launchToTheEnd();
    // A root that turns (the Exercises tab's menu is held upright on a phone).
    window().setRootViewController(new ViewController);
    // The delegate gives the mask of the screen that decides: the root's while no sheet is up,
    // then the sheet's content.
    EXPECT_EQ(d->applicationSupportedInterfaceOrientationsForWindow(&app()), orientation::all());
    window().rotateDeviceLeft();
    // The interface turns against the device: a device turned left shows landscape right.
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::LandscapeRight);
    window().rotateDeviceRight();
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::Portrait);

    auto* sheet = new FormSheetController(QSize(300, 148), new PortraitScreen);
    window().rootViewController()->presentViewController(sheet, false);
    EXPECT_EQ(d->applicationSupportedInterfaceOrientationsForWindow(&app()),
              InterfaceOrientationMask(InterfaceOrientationFlag::Portrait));
    // The device is now turned although the interface is not. That difference is what the last
    // check relies on.
    window().rotateDeviceLeft();
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::Portrait) << "the sheet's screen decides";
    sheet->dismissViewController(false);
    flush();
    EXPECT_EQ(d->applicationSupportedInterfaceOrientationsForWindow(&app()), orientation::all());
    // Applies the rules to the device's present position. It has been turned left since the sheet
    // was up, so the root goes to landscape without another turn.
    ViewController::attemptRotationToDeviceOrientation();
    EXPECT_EQ(window().interfaceOrientation(), InterfaceOrientation::LandscapeRight) << "the root's rules again";
}

TEST_F(AppDelegateTest, AURLThatArrivesWhileTheStartupThreadRunsIsHandledOnceItHasFinished)
{
    PlatformSettings::setValueForTesting("health/available", false);
    m_gate.hold();
    RecordingDelegate* d = launch();
    const QUrl first("tolvanepro://localhost/importDatabase?U0VDUkVUIERBVEE");
    // True means accepted, not done: the URL waits, and `urls` stays empty until start-up has
    // ended.
    EXPECT_TRUE(app().openURL(first));
    EXPECT_TRUE(d->urls.isEmpty()) << "start-up is still running";
    m_gate.release();
    settle();
    EXPECT_EQ(d->urls, QList<QUrl> {first});
    // The waiting URL is handled only after the root is in place, so a command can rely on having
    // a screen.
    EXPECT_EQ(d->rootShownAtURL, QList<bool> {true});
    const QUrl second("tolvanepro://changetabfirst");
    // Checked without settle(), because after start-up the command runs inside the call.
    EXPECT_FALSE(app().openURL(second)) << "a host command answers NO";
    EXPECT_EQ(d->urls, (QList<QUrl> {first, second})) << "at once after start-up";
    const QString log = ConsoleLog::recentLines().join('\n');
    EXPECT_TRUE(log.contains("URL command tolvanepro://localhost/importDatabase"));
    EXPECT_FALSE(log.contains("U0VDUkVU")) << "the query (a whole database) stays out of the log";

    // An outside URL cannot write lines of its own or terminal sequences into the log.
    ConsoleLog::clearForTesting();
    EXPECT_FALSE(app().openURL(QUrl("tolvanepro://host/a%0AURL command faked%1B[31m"))) << "a host command";
    const QStringList lines = ConsoleLog::recentLines();
    // The log was cleared just before, so a second line could only come from this URL. An ASSERT,
    // since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1) << lines.join('|').toStdString();
    EXPECT_TRUE(lines[0].startsWith("URL command tolvanepro://host/a"));
    EXPECT_FALSE(lines[0].contains('\n'));
    EXPECT_FALSE(lines[0].contains(QChar(0x1b)));
}
