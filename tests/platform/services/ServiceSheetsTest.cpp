/*
 * Works the sheets and prompts that services put in front of the user: health permissions, mail
 * composing and the rating prompt, and at the end the marker file of the analytics session. Tests
 * tap through the controllers directly, then read the outcome from the health store, the mail
 * outbox, the user defaults or the window. Health answers persist in a database file, so a test
 * that wants the question asked again has to forget them first. Starting the application anew
 * replaces the window and takes an open sheet or alert with it.
 */
#include "support/AccessibleTree.h"
#include "support/UITest.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AnalyticsSession.h"
#include "platform/services/HealthPermissionViewController.h"
#include "platform/services/HealthStore.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/services/MailOutbox.h"
#include "platform/services/RatingPrompt.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/FormSheetController.h"

#include <QFile>

#include <atomic>
#include <deque>

using namespace platform;

namespace {

// The outcome of one authorization request. The members are atomic, so the callback may run on
// another thread than the test that reads them.
struct Answer
{
    std::atomic<int> calls {0};
    std::atomic<bool> success {false};
};

// Tells each result and, when asked to, dismisses the sheet as a screen does.
class ComposeRecorder : public MailComposeDelegate
{
public:
    // The result is only recorded here; the composer stays up until the test dismisses it.
    void mailComposeControllerDidFinishWithResult(MailComposer&, MailComposeResult result,
                                                  const std::optional<ServiceError>&) override
    {
        results.push_back(result);
    }
    // Keeps all results in order, so a second report for the same message would show up in the
    // size.
    std::vector<MailComposeResult> results;
};

} // namespace

class ServiceSheetsTest : public tolvane::test::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // Sent messages stop at the outbox: the hand-off that follows does nothing here.
        MailOutbox::setHandOffForTesting([](const MailOutboxItem&) {});
    }

    // Asks the store, as the start-up does, and waits until the sheet (if any) is up. The answer
    // lives as long as the test case: a sheet still up at the end answers while the case closes.
    Answer& request(const QSet<HealthType>& share, const QSet<HealthType>& read)
    {
        Answer& answer = m_answers.emplace_back();
        // The store object is a temporary and is gone after this statement, while the request
        // waits on for the user. The callback therefore refers only to the answer kept by the
        // fixture.
        HealthStore().requestAuthorization(share, read, [&answer](bool success, const std::optional<ServiceError>&) {
            // Set before the count goes up, so whoever sees the call counted also sees its result.
            answer.success = success;
            ++answer.calls;
        });
        settle();
        return answer;
    }

    // Closed before the file is removed, so the next store opens a new database and does not go on
    // with the old one. Without this, types answered earlier would not be asked for again.
    static void forgetHealthAnswers()
    {
        HealthStore::closeForTesting();
        QFile::remove(HealthStore::databasePath());
    }

    // Follows the chain from the window's top sheet through its navigation controller to the top
    // screen. A missing link or another kind of controller gives null, so the result also tells
    // whether the permission sheet is up.
    HealthPermissionViewController* permissionSheet()
    {
        FormSheetController* sheet = window().topFormSheet();
        auto* nav = sheet ? qobject_cast<NavigationController*>(sheet->contentViewController()) : nullptr;
        return nav ? qobject_cast<HealthPermissionViewController*>(nav->topViewController()) : nullptr;
    }

    MailComposeViewController* presentComposer(ComposeRecorder& recorder)
    {
        auto* root = showRoot(new ViewController);
        auto* composer = new MailComposeViewController;
        // The composer is given the recorder's address, so the recorder has to outlive its use.
        composer->setMailComposeDelegate(&recorder);
        composer->setToRecipients({"support@example.com"});
        composer->setSubject("Tolvane Support");
        composer->setMessageBody("Hello,\n\nmy database is attached.", false);
        // The sizes reappear in the attachment titles: 12 * 1024 bytes as "12 kB", and the 14
        // characters of the CSV line, its line break included, as "14 bytes".
        composer->addAttachmentData(QByteArray(12 * 1024, 'x'), "application/octet-stream", "database.sql");
        composer->addAttachmentData("Date,Exercise\n", "text/csv", "Tolvane.csv");
        root->presentViewController(composer, false);
        return composer;
    }

private:
    // A deque, because callbacks hold references to its elements and adding at the end leaves the
    // earlier ones in place. A vector would have to move them, which atomics do not allow.
    std::deque<Answer> m_answers;
};

TEST_F(ServiceSheetsTest, ThePermissionSheetListsTheTypesAsksOnceAndKeepsTheAnswers)
{
    const QSet<HealthType> share {HealthType::BodyMass, HealthType::BodyFatPercentage, HealthType::Workout,
                                  HealthType::ActiveEnergyBurned};
    const QSet<HealthType> read {HealthType::BodyMass, HealthType::BodyFatPercentage};
    // The taps that answer the sheet, and the types that may be written afterwards; all others in
    // share must end up denied.
    struct Case
    {
        const char* name;
        std::function<void(HealthPermissionViewController*)> act;
        QSet<HealthType> shareAllowed;
    };
    const Case cases[] = {
        {"weight only",
         [](HealthPermissionViewController* s) {
             EXPECT_FALSE(s->tapAllow()) << "nothing switched on yet";
             EXPECT_TRUE(s->tapSwitch(HealthType::BodyMass, true));
             // The second argument picks the side: true for the switch that allows writing, false
             // for the one that allows reading. Workouts are only in share, so they have no
             // reading switch.
             EXPECT_FALSE(s->tapSwitch(HealthType::Workout, false)) << "workouts are not read";
             EXPECT_TRUE(s->tapAllow());
         },
         {HealthType::BodyMass}},
        {"all categories",
         [](HealthPermissionViewController* s) {
             EXPECT_EQ(s->turnAllCategoriesTitle(), "Turn All Categories On");
             s->tapTurnAllCategories();
             EXPECT_EQ(s->turnAllCategoriesTitle(), "Turn All Categories Off");
             EXPECT_TRUE(s->isSwitchOn(HealthType::BodyFatPercentage, false));
             EXPECT_TRUE(s->tapAllow());
         },
         share},
        {"don't allow", [](HealthPermissionViewController* s) { s->tapDontAllow(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases ask for the same types, so without this the second one would get no sheet.
        forgetHealthAnswers();
        Answer& first = request(share, read);
        HealthPermissionViewController* sheet = permissionSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(first.calls, 0) << "the store waits for the user";
        // The titles have a fixed order, although the types are passed in sets, which have none.
        EXPECT_EQ(sheet->writeTitles(), (QStringList {"Weight", "Body Fat Percentage", "Active Energy", "Workouts"}));
        EXPECT_EQ(sheet->readTitles(), (QStringList {"Weight", "Body Fat Percentage"}));
        c.act(sheet);
        settle();
        flush();
        EXPECT_EQ(window().topFormSheet(), nullptr) << "an answered sheet is dismissed";
        EXPECT_EQ(first.calls, 1);
        // Success means that the question was answered, not that access was given: it is true
        // after "don't allow" too.
        EXPECT_TRUE(first.success);
        // With "weight only", BodyMass is authorized and the other three are denied. None may stay
        // undetermined, or the request below would bring the sheet up again.
        for (HealthType t : share)
            EXPECT_EQ(HealthStore().authorizationStatusForType(t), c.shareAllowed.contains(t)
                                                                       ? HealthStore::AuthorizationStatus::SharingAuthorized
                                                                       : HealthStore::AuthorizationStatus::SharingDenied)
                << healthTypeIdentifier(t).toStdString();

        // The same request once more: it has to succeed without a sheet, from the kept answers.
        Answer& again = request(share, read);
        EXPECT_EQ(window().topFormSheet(), nullptr) << "asked once";
        EXPECT_EQ(again.calls, 1);
        EXPECT_TRUE(again.success);
    }
}

TEST_F(ServiceSheetsTest, ASheetThatGoesAwayUnansweredLeavesTheTypesToBeAskedAgain)
{
    Answer& first = request({HealthType::Workout}, {});
    ASSERT_NE(permissionSheet(), nullptr);
    startApplication("phone-4.7"); // the window with the sheet goes
    settle();
    // The callback must still come when the sheet is lost, but with false, and the type stays
    // undetermined. That is what makes the next request show the sheet again.
    EXPECT_EQ(first.calls, 1);
    EXPECT_FALSE(first.success);
    EXPECT_EQ(HealthStore().authorizationStatusForType(HealthType::Workout),
              HealthStore::AuthorizationStatus::NotDetermined);
    request({HealthType::Workout}, {});
    ASSERT_NE(permissionSheet(), nullptr);
    EXPECT_EQ(permissionSheet()->writeTitles(), QStringList {"Workouts"});
    EXPECT_EQ(permissionSheet()->readTitles(), QStringList {});
}

TEST_F(ServiceSheetsTest, UnderAnAlertThePermissionSheetCannotBeWorkedAndItsSwitchesAreNamedApart)
{
    using tolvane::test::AccessibleTree;
    showRoot(new ViewController);
    request({HealthType::BodyMass, HealthType::Workout}, {HealthType::BodyMass});
    ASSERT_NE(permissionSheet(), nullptr);
    const AccessibleTree tree(&window());
    const QStringList switches = tree.names(QAccessible::CheckBox);
    // Weight and Workouts for writing and Weight for reading make three.
    EXPECT_EQ(switches.size(), 3);
    // The set drops duplicates, so three names are left only if the two Weight switches are named
    // differently.
    EXPECT_EQ(QSet<QString>(switches.begin(), switches.end()).size(), 3) << switches.join(", ").toStdString();
    EXPECT_FALSE(tree.names(QAccessible::StaticText).contains(QString())) << "no empty title";
    // Kept across the alert on purpose: the tree no longer offers the button then, but a client
    // that found it earlier can still hold it.
    QAccessibleInterface* turnAll = tree.find(QAccessible::Button, "Turn All Categories On");
    ASSERT_NE(turnAll, nullptr);

    auto* alert = new AlertController("Count calories?", "", AlertControllerStyle::Alert);
    alert->addAction("No", AlertActionStyle::Cancel);
    window().rootViewController()->presentViewController(alert, false);
    ASSERT_TRUE(window().alerts().isShowing());
    EXPECT_EQ(tree.find(QAccessible::Button, "Turn All Categories On"), nullptr) << "hidden under the alert";
    // Pressed directly through the interface held from before, which skips the lookup that would
    // now fail. Whether it had an effect is checked after the alert has closed.
    turnAll->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(tree.find(QAccessible::Button, "No"));
    ASSERT_TRUE(window().alerts().tapButton("No"));
    EXPECT_EQ(permissionSheet()->writeTitles().size(), 2);
    EXPECT_FALSE(permissionSheet()->isAllowEnabled()) << "no switch was turned on under the alert";
    // The same interface works again once the alert is gone, so only the alert had blocked it.
    EXPECT_TRUE(tolvane::test::doAccessibleAction(turnAll, QAccessibleActionInterface::pressAction()));
    EXPECT_TRUE(permissionSheet()->isAllowEnabled());
    permissionSheet()->tapDontAllow();
    settle();
}

TEST_F(ServiceSheetsTest, ThePermissionSheetOnAPhoneAndATablet)
{
    for (const char* profile : {"phone-4", "tablet"}) {
        startApplication(profile);
        showRoot(new ViewController);
        // The first profile ends with an answer, and without forgetting it the second would show
        // no sheet.
        forgetHealthAnswers();
        request({HealthType::BodyMass, HealthType::BodyFatPercentage, HealthType::Workout, HealthType::ActiveEnergyBurned},
                {HealthType::BodyMass, HealthType::BodyFatPercentage});
        ASSERT_NE(permissionSheet(), nullptr) << profile;
        permissionSheet()->tapSwitch(HealthType::BodyMass, true);
        const QRect frame = window().topFormSheet()->sheetFrame();
        // The rectangle starts at the origin and has the size of the screen, so the sheet must not
        // stick out on either side.
        EXPECT_TRUE(QRect(QPoint(), window().screenSize()).contains(frame)) << profile;
        screenshot(QStringLiteral("health-permission-%1").arg(profile));
        permissionSheet()->tapDontAllow();
        settle();
    }
}

TEST_F(ServiceSheetsTest, TheComposeSheetShowsTheMessageRefusesBadAddressesAndNeverClosesItself)
{
    struct Case
    {
        const char* name;
        std::function<void(MailComposeViewController*)> act;
        MailComposeResult result;
        // How many messages this case adds, not how many the outbox holds.
        int outboxMessages;
    };
    const Case cases[] = {
        {"send", [](MailComposeViewController* c) { EXPECT_TRUE(c->tapSend()); }, MailComposeResult::Sent, 1},
        {"cancel", [](MailComposeViewController* c) { c->tapCancel(); }, MailComposeResult::Cancelled, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The outbox is not emptied between the cases, so the check below works with the
        // difference.
        const qsizetype before = MailOutbox::outboxMessages().size();
        ComposeRecorder recorder;
        MailComposeViewController* composer = presentComposer(recorder);
        EXPECT_EQ(composer->fieldText(MailComposeField::To), "support@example.com");
        EXPECT_EQ(composer->fieldText(MailComposeField::Body), "Hello,\n\nmy database is attached.");
        EXPECT_EQ(composer->screenTitle(), "Tolvane Support");
        EXPECT_EQ(composer->attachmentTitles(), (QStringList {"database.sql (12 kB)", "Tolvane.csv (14 bytes)"}));

        composer->enterText(MailComposeField::To, "");
        // An empty field disables Send. Text that is not an address leaves the sheet up as well,
        // but is refused at the tap, with an alert.
        EXPECT_FALSE(composer->isSendEnabled()) << "no recipient";
        composer->enterText(MailComposeField::To, "support@example.com, not an address");
        EXPECT_FALSE(composer->tapSend());
        EXPECT_EQ(window().alerts().visibleTitle(), "Invalid Address");
        EXPECT_TRUE(answerAlert("OK"));
        EXPECT_TRUE(recorder.results.empty()) << "the user corrects the address";

        // A semicolon separates addresses as a comma does; the sent message must list both.
        composer->enterText(MailComposeField::To, "support@example.com; me@example.org");
        composer->enterText(MailComposeField::Subject, "");
        // Without a subject the title falls back to a fixed text.
        EXPECT_EQ(composer->screenTitle(), "New Message");
        composer->enterText(MailComposeField::Body, "It crashed.");
        c.act(composer);
        ASSERT_EQ(recorder.results.size(), 1u);
        EXPECT_EQ(recorder.results[0], c.result);
        EXPECT_EQ(MailOutbox::outboxMessages().size() - before, c.outboxMessages);
        if (c.outboxMessages) {
            EXPECT_EQ(composer->message().to, (QStringList {"support@example.com", "me@example.org"}));
            EXPECT_EQ(composer->message().body, "It crashed.");
        }
        flush();
        // Sending or cancelling only reports the result. The recorder does not dismiss the sheet,
        // so it must still be presented.
        EXPECT_EQ(window().presentedControllers(), QList<ViewController*> {composer}) << "only its delegate closes it";
        EXPECT_FALSE(composer->tapSend()) << "finished";
        // Done here in the delegate's place, so that the next case starts without a presented
        // sheet.
        composer->dismissViewController(false);
        flush();
    }
}

TEST_F(ServiceSheetsTest, TheComposeSheetOnAPhoneAndATablet)
{
    for (const char* profile : {"phone-4.7", "tablet"}) {
        startApplication(profile);
        ComposeRecorder recorder;
        presentComposer(recorder);
        screenshot(QStringLiteral("mail-compose-%1").arg(profile));
    }
}

TEST_F(ServiceSheetsTest, TheRatingPromptCountsLaunchesAndReturnsAndAsksThroughAnAlert)
{
    RatingPrompt& prompt = RatingPrompt::shared();
    // Nothing has been done yet in this test, so the one use comes from the start of the
    // application in SetUp.
    EXPECT_EQ(prompt.usesCount(), 1) << "the launch";
    app().enterBackground();
    app().returnToForeground();
    EXPECT_EQ(prompt.usesCount(), 2);

    // Ten uses over more than three days bring the prompt at the next return.
    UserDefaults::standard().setInteger(RatingPrompt::useCountKey(), 9);
    clock().advance(4 * 24 * 3600 * 1000LL);
    app().enterBackground();
    app().returnToForeground();
    EXPECT_EQ(window().alerts().visibleButtonTitles(), (QStringList {"Rate Now", "Remind Me Later", "No, Thanks"}));
    EXPECT_TRUE(answerAlert("No, Thanks"));
    // The uses and the days still suffice here, so it is the refusal that keeps the prompt away.
    app().enterBackground();
    app().returnToForeground();
    EXPECT_FALSE(window().alerts().isShowing()) << "declined for this version";

    // An alert that goes away unanswered counts as "later".
    UserDefaults::standard().removeObject("RatingPromptDeclinedVersion");
    app().enterBackground();
    app().returnToForeground();
    ASSERT_TRUE(window().alerts().isShowing());
    // The new start discards the window with the open alert. That must store a remind date, and
    // the launch itself must not ask again.
    startApplication("phone-4.7");
    EXPECT_TRUE(UserDefaults::standard().dateForKey("RatingPromptRemindDate").isValid());
    EXPECT_FALSE(window().alerts().isShowing()) << "not again within the remind period";
}

TEST_F(ServiceSheetsTest, TheAnalyticsSessionEndsCleanlyWhenTheApplicationTerminates)
{
    AnalyticsSession::start();
    // The marker exists while a session runs and is removed by an orderly end. One still there at
    // a start would mean that the last run broke off.
    ASSERT_TRUE(QFile::exists(AnalyticsSession::runMarkerPath()));
    app().terminate();
    EXPECT_FALSE(QFile::exists(AnalyticsSession::runMarkerPath())) << "no crash reported at the next start";
}
