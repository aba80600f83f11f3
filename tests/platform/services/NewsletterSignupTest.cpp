/*
 * Drives the sign-up dialog against a local HTTP server and acts as its delegate. A test presents
 * the dialog, types into its fields and submits; the server replies according to the answer
 * member, and the outcome is read from the progress overlay, the dialog and the count of finish
 * calls. The server records its requests over the whole test, so waits compare with a count taken
 * earlier. The time-out runs on the manual clock and comes only when a test advances it.
 */
#include "support/UITest.h"

#include "LocalHttpServer.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/services/HttpClient.h"
#include "platform/services/MailingListClient.h"
#include "platform/services/NewsletterSignupDelegate.h"
#include "platform/services/NewsletterSignupViewController.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/presentation/Keyboard.h"
#include "platform/ui/presentation/ProgressOverlay.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

using namespace platform;

namespace {

struct Case
{
    const char* typed;
    bool enabled;
};

// The fixture is itself the dialog's delegate: present() passes this, and the finish call counts
// and closes. A refused sign-up must leave finished at 0, a completed or abandoned one must raise
// it to 1.
class NewsletterSignupTest : public tolvane::test::UITest, public NewsletterSignupDelegate
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        root = showRoot(new ViewController);
    }

    NewsletterSignupViewController* present()
    {
        NewsletterSignupSettings settings;
        settings.title = "Sign Up Today!";
        settings.firstCopy = " ";
        settings.secondCopy = "We'd love to stay in touch for support, tips, and offers on all of our apps.";
        settings.apiKey = key;
        settings.listId = "0123456789";
        settings.endpoint = server.url("");
        // Nothing here deletes the dialog. It goes away with its sheet once closed, so a test that
        // looks at it afterwards holds it in a QPointer.
        auto* dialog = new NewsletterSignupViewController(settings, this);
        dialog->presentOver(root);
        flush();
        return dialog;
    }

    void newsletterSignupDidFinish(NewsletterSignupViewController& dialog) override
    {
        // Closing is the delegate's part; counting the calls shows whether the dialog reported its
        // end exactly once.
        ++finished;
        dialog.close();
    }

    QString hudText()
    {
        // Looked up on the window's view and not on the dialog, so the text can still be read
        // after the dialog has closed. Without an overlay the result is a null string, which
        // matches none of the expected texts.
        ProgressOverlay* hud = ProgressOverlay::overlayFor(window().view());
        return hud ? hud->labelText() : QString();
    }

    // Types an address, submits, and waits for the outcome (the time-out on the manual clock).
    void submit(NewsletterSignupViewController* dialog, bool waitForTimeout = false)
    {
        // Requests add up over a test: after three refused submits the count is 3, and the wait
        // below ends only when a fourth arrives.
        const size_t before = server.requests().size();
        // A failed ASSERT returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(dialog->tapSubmit());
        EXPECT_EQ(hudText(), "Subscribing");
        // The request has to reach the server before the clock moves, or the time-out could end it
        // before the server had recorded it.
        ASSERT_TRUE(pumpEventsUntil([&] { return server.requests().size() > before; }));
        if (waitForTimeout)
            clock().advance(MailingListClient::kTimeoutMSecs);
        ASSERT_TRUE(pumpEventsUntil([&] { return !dialog->isSubscribing(); }));
        flush();
    }

    // ErrorBody is a refusal sent with status 200, so the client has to read the body to notice
    // it. Silent gives no reply at all and leaves the end to the time-out.
    enum class Answer { Accept, ErrorBody, ServerError, Silent };
    // Declared before the server because the server's handler reads it: members are built in this
    // order and destroyed in reverse, so it exists as long as the handler can run.
    Answer answer = Answer::Accept;
    const QString key = QString(32, 'a') + "-us5";
    LocalHttpServer server {[this](const LocalHttpServer::Request&) -> std::optional<LocalHttpServer::Reply> {
        // Read when a request comes in, so a test sets answer before it submits and can change it
        // between submits on the same server.
        switch (answer) {
        case Answer::Accept: return LocalHttpServer::Reply {200, "true", "application/json"};
        case Answer::ErrorBody:
            return LocalHttpServer::Reply {200, R"({"error":"Invalid list","code":200})", "application/json"};
        case Answer::ServerError: return LocalHttpServer::Reply {500, "oops"};
        case Answer::Silent: return std::nullopt;
        }
        return std::nullopt;
    }};
    ViewController* root = nullptr;
    int finished = 0;
};

TEST_F(NewsletterSignupTest, SubmitIsEnabledOnlyForAnAddress)
{
    const Case cases[] = {
        {"", false},
        {"anna", false},
        {"anna@localhost", false},          // a single label
        {"anna@example.org", true},
        {" \tAnna.Berg@Example.COM \t", true}, // spaces, tabs and capitals around it
        {"anna@mail.example.org", true},
        {"anna@[192.168.0.1]", true},
        {"anna@[999.1.1.1]", false},
        {"an na@example.org", false},
        {"\"anna..berg\"@example.org", true}, // a quoted local part
        {"anna..berg@example.org", false},
        {"anna@-example.org", false},
        {"anna@@example.org", false},
    };
    NewsletterSignupViewController* dialog = present();
    ASSERT_TRUE(dialog->isShown());
    for (const Case& c : cases) {
        // Starts from an empty field, so the previous address cannot influence this case.
        dialog->emailField()->setText({});
        dialog->emailField()->enterText(QString::fromUtf8(c.typed));
        // The button and the static check must agree on the same raw text. Both therefore have to
        // allow for the white space around an address, as in the case with tabs.
        EXPECT_EQ(dialog->isSubmitEnabled(), c.enabled) << c.typed;
        EXPECT_EQ(NewsletterSignupViewController::isValidEmailAddress(QString::fromUtf8(c.typed)), c.enabled) << c.typed;
    }
    // The last case, with its two @ signs, is still in the field, so Submit is disabled and a tap
    // on it must send nothing.
    EXPECT_FALSE(dialog->submitButton()->isEnabled());
    EXPECT_FALSE(dialog->tapSubmit());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(NewsletterSignupTest, AnAcceptedSignUpIsTheListCallAndClosesWithSubscribed)
{
    NewsletterSignupViewController* dialog = present();
    EXPECT_EQ(dialog->titleText(), "Sign Up Today!");
    EXPECT_EQ(window().topFormSheet(), dialog->sheet());
    // The surrounding space and tab must be gone from the address in the request, while its
    // capitals stay as typed.
    dialog->emailField()->enterText(" Anna.Berg@Example.com\t");
    submit(dialog);

    ASSERT_EQ(server.requests().size(), 1u);
    const LocalHttpServer::Request r = server.requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/1.3/?method=listSubscribe");
    // The JSON travels percent-encoded in the body and has to be decoded before it can be parsed.
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromPercentEncoding(r.body)).object();
    // The comparison covers the JSON types too: double_optin is a boolean, while update_existing
    // and replace_interests are strings. merge_vars is an empty object because no name was typed.
    EXPECT_EQ(body, (QJsonObject {{"apikey", key},
                                  {"id", "0123456789"},
                                  {"email_address", "Anna.Berg@Example.com"},
                                  {"merge_vars", QJsonObject {}},
                                  {"double_optin", false},
                                  {"update_existing", "true"},
                                  {"replace_interests", "false"}}));
    EXPECT_EQ(hudText(), "Subscribed");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(window().topFormSheet(), nullptr);
    for (const QString& line : ConsoleLog::recentLines())
        EXPECT_FALSE(line.contains(key)) << "the key is never logged";
}

TEST_F(NewsletterSignupTest, ARefusalOrNoAnswerShowsErrorAndKeepsTheDialogWithItsFields)
{
    // A QPointer, because the dialog is deleted after the accepted submit and the last check needs
    // to see it become null.
    QPointer<NewsletterSignupViewController> dialog = present();
    dialog->emailField()->enterText("anna@example.org");
    dialog->nameField()->enterText("Anna ");
    // The fields are filled in once, before the loop. Each round submits what the refusal before
    // it left there, so a dialog that cleared its fields would fail here.
    for (Answer refusal : {Answer::ErrorBody, Answer::ServerError, Answer::Silent}) {
        answer = refusal;
        submit(dialog, refusal == Answer::Silent);
        EXPECT_EQ(hudText(), "Error") << int(refusal);
        EXPECT_TRUE(dialog->isShown()) << int(refusal);
        EXPECT_EQ(dialog->emailField()->text(), "anna@example.org");
        EXPECT_EQ(dialog->nameField()->text(), "Anna ");
        EXPECT_EQ(finished, 0);
        clock().advance(2000); // the message goes
    }
    // The last request is the one that got no reply; the server has recorded it all the same. The
    // name keeps its trailing space, unlike the address, which is trimmed.
    const QJsonObject sent =
        QJsonDocument::fromJson(QByteArray::fromPercentEncoding(server.requests().back().body)).object();
    EXPECT_EQ(sent.value("merge_vars").toObject(), (QJsonObject {{"FNAME", "Anna "}}));

    // The connection is back: the second submit goes through.
    answer = Answer::Accept;
    submit(dialog);
    EXPECT_EQ(hudText(), "Subscribed");
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(dialog.isNull()) << "gone with its sheet";
}

TEST_F(NewsletterSignupTest, ATapOutsideThePanelFinishesWithoutARequest)
{
    QPointer<NewsletterSignupViewController> dialog = present();
    // A valid address is in the field, so the missing request is due to the tap outside and not to
    // a disabled Submit.
    dialog->emailField()->enterText("anna@example.org");
    ASSERT_TRUE(dialog->sheet()->tapBackground());
    flush();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(window().topFormSheet(), nullptr);
    EXPECT_TRUE(dialog.isNull()) << "gone with its sheet";
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(NewsletterSignupTest, ReturnMovesToTheNameThenSubmitsAndTheKeyboardLiftsThePanel)
{
    for (const char* profile : {"phone-4.7", "tablet"}) {
        startApplication(profile);
        // Restarting the application replaces the window, so the root set in SetUp can no longer
        // present anything. The finish count starts again as well, while the server and its
        // requests carry over.
        root = showRoot(new ViewController);
        finished = 0;
        NewsletterSignupViewController* dialog = present();
        // Taken before the keyboard appears, as the position to compare with.
        const QRect resting = dialog->sheet()->sheetFrame();
        screenshot(QStringLiteral("newsletter-%1").arg(profile));

        dialog->emailField()->becomeFirstResponder();
        flush();
        ASSERT_TRUE(window().keyboard().isShown()) << profile;
        EXPECT_EQ(window().keyboard().currentType(), KeyboardType::EmailAddress);
        EXPECT_LE(dialog->sheet()->sheetFrame().bottom(), window().keyboard().visibleFrame().top()) << profile;
        // Less or equal, since a panel that already clears the keyboard may stay where it is.
        EXPECT_LE(dialog->sheet()->sheetFrame().top(), resting.top()) << profile;
        dialog->emailField()->enterText("anna@example.org");
        screenshot(QStringLiteral("newsletter-keyboard-%1").arg(profile));

        click(dialog->view()->findChild<Label*>("FieldLabel1"), QPoint(5, 5)); // "Name"
        EXPECT_TRUE(dialog->nameField()->hasFocus()) << "a tap on the label";
        // The tap on the label has moved the focus to the name. It goes back to the address so
        // that the Return key has to move it by itself.
        dialog->emailField()->becomeFirstResponder();
        EXPECT_FALSE(dialog->emailField()->pressReturn());
        EXPECT_TRUE(dialog->nameField()->hasFocus()) << profile;
        // The server still holds the request from the first profile, so the wait needs the count
        // as it stands now.
        const size_t before = server.requests().size();
        dialog->nameField()->enterText("Anna");
        dialog->nameField()->pressReturn();
        EXPECT_FALSE(window().keyboard().isShown()) << profile;
        ASSERT_TRUE(pumpEventsUntil([&] { return server.requests().size() > before; }));
        ASSERT_TRUE(pumpEventsUntil([&] { return finished == 1; }));
        flush();
        EXPECT_EQ(window().topFormSheet(), nullptr);
    }
}

} // namespace
