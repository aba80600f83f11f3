/*
 * Launches the program and calls presentNewsletter() on its delegate, then looks at the window's
 * top form sheet and the delegate's newsletterInviteWindow(). Without an account nothing comes up,
 * with one a second call keeps the first sheet, and a call made during start-up takes effect after
 * loading. The account is read from settings, so configureAccount() runs before the program
 * starts.
 */
#include "support/LaunchedProgramTest.h"

#include "app/Tolvane2AppDelegate.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/services/HttpClient.h"
#include "platform/services/NewsletterSignupViewController.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/FormSheetController.h"

using namespace platform;

namespace {

class NewsletterInvitationTest : public tolvane::test::LaunchedProgramTest
{
protected:
    void SetUp() override
    {
        LaunchedProgramTest::SetUp();
        useSmallCatalogue();
        startWithoutDefaultsOrHealthStore();
    }
    static void configureAccount()
    {
        PlatformSettings::setValueForTesting("mailingList/apiKey", QString(32, 'b') + "-us7");
        PlatformSettings::setValueForTesting("mailingList/listId", "abcdef0123");
        PlatformSettings::setValueForTesting("mailingList/endpoint", "https://{dc}.api.example.net");
    }
};

TEST_F(NewsletterInvitationTest, WithoutAnAccountNothingIsShown)
{
    launchProgram();
    programDelegate()->presentNewsletter();
    flush();
    EXPECT_EQ(window().topFormSheet(), nullptr);
    EXPECT_EQ(programDelegate()->newsletterInviteWindow(), nullptr);
    // The log line shows that the call got as far as the account check, which an absent sheet
    // alone would not prove.
    EXPECT_TRUE(ConsoleLog::recentLines().contains("No newsletter invitation: no mailing-list account is configured."));
    EXPECT_EQ(HttpClient::requestsStarted(), 0);
}

TEST_F(NewsletterInvitationTest, OneInvitationAtATimeOverTheShell)
{
    configureAccount();
    launchProgram();
    programDelegate()->presentNewsletter();
    flush();
    NewsletterSignupViewController* first = programDelegate()->newsletterInviteWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(window().topFormSheet(), first->sheet());
    EXPECT_EQ(first->titleText(), "Sign Up Today!");

    programDelegate()->presentNewsletter(); // the second trigger of the launch
    flush();
    // The same pointer means that the second call neither replaced the open invitation nor stacked
    // another on it.
    EXPECT_EQ(programDelegate()->newsletterInviteWindow(), first);
    EXPECT_EQ(window().topFormSheet(), first->sheet());

    ASSERT_TRUE(first->sheet()->tapBackground());
    flush();
    EXPECT_EQ(window().topFormSheet(), nullptr);
    EXPECT_EQ(HttpClient::requestsStarted(), 0);
}

TEST_F(NewsletterInvitationTest, AnInvitationDueBeforeTheRootComesUpOnceItIsShown)
{
    configureAccount();
    auto delegate = std::make_unique<Tolvane2AppDelegate>();
    // The unique_ptr is moved into startApplication() on the next line, so the test keeps a raw
    // pointer to go on calling the delegate.
    Tolvane2AppDelegate* d = delegate.get();
    startApplication("phone-4.7", std::move(delegate));
    d->presentNewsletter(); // start-up still covers the window
    EXPECT_EQ(d->newsletterInviteWindow(), nullptr);
    settle();
    // The calorie question is answered if it is up, and the test carries on without it otherwise.
    if (window().alerts().visibleMessage() == QLatin1String("Count calories?"))
        answerAlert("No");
    flush();
    ASSERT_TRUE(d->hasFinishedLoading());
    ASSERT_NE(d->newsletterInviteWindow(), nullptr);
    EXPECT_EQ(window().topFormSheet(), d->newsletterInviteWindow()->sheet());
}

} // namespace
