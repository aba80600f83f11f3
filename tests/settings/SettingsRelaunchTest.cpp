/*
 * Launches the whole program, changes the week start or the language on the Settings tab and
 * launches it again, to show that the change takes effect at the second launch and not before. The
 * screens are found by type through the tab bar. A relaunch makes new screens, so a test has to
 * fetch them again from the tab bar it returns.
 */
#include "support/LaunchedProgramTest.h"
#include "support/TestDatabase.h"

#include "core/shell/TabBarViewController.h"
#include "history/LogCalendarViewController.h"
#include "settings/SettingsLanguageViewController.h"
#include "settings/SettingsViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/table/TableView.h"

using platform::IndexPath;

namespace {

// The program itself: what the settings store reaches the screens at the next launch.
class SettingsRelaunchTest : public tolvane::test::LaunchedProgramTest
{
protected:
    // Prepares the defaults and the catalogue before a test makes its first launch.
    void SetUp() override
    {
        LaunchedProgramTest::SetUp();
        startWithoutDefaultsOrHealthStore();
        useSmallCatalogue();
    }
    // Finds the first tab whose root screen has the given type, or null if there is none.
    template <typename Screen>
    Screen* root(TabBarViewController* tabs)
    {
        for (platform::ViewController* tab : tabs->viewControllers())
            if (auto* screen = qobject_cast<Screen*>(TabBarViewController::rootScreenOf(tab)))
                return screen;
        return nullptr;
    }
    // The Settings tab shown, its screen.
    SettingsViewController* openSettings(TabBarViewController* tabs)
    {
        for (int i = 0; i < tabs->viewControllers().size(); ++i)
            if (qobject_cast<SettingsViewController*>(TabBarViewController::rootScreenOf(tabs->viewControllers().at(i)))) {
                // A tab that is not on the bar cannot be tapped and is opened through the More
                // list. Four tabs stand on the bar before More, so tab 4 is entry 0 of the list
                // and tab 6 is entry 2.
                if (!tabs->tapTab(i)) {
                    EXPECT_TRUE(tabs->tapTab(QStringLiteral("More")));
                    EXPECT_TRUE(tabs->openFromMoreList(i - 4));
                }
                flush();
            }
        return root<SettingsViewController>(tabs);
    }
};

} // namespace

TEST_F(SettingsRelaunchTest, AfterARelaunchTheCalendarsWeeksStartOnTheNewDay)
{
    TabBarViewController* tabs = launchProgram();
    ASSERT_NE(tabs, nullptr);
    // With nothing stored, the weeks start on Monday; this is the state the change is measured
    // against.
    ASSERT_FALSE(root<LogCalendarViewController>(tabs)->weekStartsOnSunday());
    SettingsViewController* settings = openSettings(tabs);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->weekStartSwitch()->tap());
    flush();
    // The switch alone stores nothing; the week start is stored once the alert is confirmed.
    ASSERT_TRUE(answerAlert("OK"));
    flush();
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey("WeekStart"));
    EXPECT_FALSE(root<LogCalendarViewController>(tabs)->weekStartsOnSunday()) << "the running calendar keeps its weeks";

    tabs = relaunchProgram();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(root<LogCalendarViewController>(tabs)->weekStartsOnSunday());
    // The row's text comes from the new program's screen, so it shows that the stored value was
    // read back.
    EXPECT_EQ(openSettings(tabs)->tableView()->textsOfRow(IndexPath::forRow(2, 0)).first(), "Week start: Sun.");
}

TEST_F(SettingsRelaunchTest, AChosenLanguageReLocalizesTheCatalogueAtTheNextLaunchAndClearsTheFlag)
{
    platform::Bundle& bundle = platform::Bundle::main();
    // The fixture's directory goes in front of the program's own and holds the test translation
    // expected after the relaunch.
    bundle.setResourceDirectoriesForTesting(QStringList {QStringLiteral(TOLVANE_SOURCE_DIR "/tests/settings/fixtures/language")}
                                            + bundle.resourceDirectories());
    TabBarViewController* tabs = launchProgram();
    ASSERT_NE(tabs, nullptr);
    // The name before the change, for comparison with the two later queries.
    EXPECT_EQ(tolvane::test::tableRows("SELECT name FROM EXERCISE WHERE id = '100026'"), QList<QStringList>({{"Butterfly"}}));

    SettingsViewController* settings = openSettings(tabs);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->tableView()->tapRow(IndexPath::forRow(1, 0)));
    flush();
    auto* languages = qobject_cast<SettingsLanguageViewController*>(window().topViewController());
    ASSERT_NE(languages, nullptr);
    // Row 7 is Italian, as the stored "Language" 7 and "AppleLanguages" "it" show at the end.
    ASSERT_TRUE(languages->tableView()->tapRow(IndexPath::forRow(7, 0)));
    ASSERT_TRUE(tapBarButton("Save"));
    flush();
    // Saving brings two alerts, one after the other; the flush between them lets the second appear
    // before it is answered.
    ASSERT_TRUE(answerAlert("OK"));
    flush();
    ASSERT_TRUE(answerAlert("OK"));
    flush();
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey("LanguageChanged"));
    EXPECT_EQ(tolvane::test::tableRows("SELECT name FROM EXERCISE WHERE id = '100026'"), QList<QStringList>({{"Butterfly"}}))
        << "nothing changes before the next launch";

    // A new process reads the bundle's languages anew.
    bundle.setResourceDirectoriesForTesting(bundle.resourceDirectories());
    ASSERT_NE(relaunchProgram(), nullptr);
    // Both texts come from the fixture, so the catalogue's row was rewritten during the launch.
    EXPECT_EQ(tolvane::test::tableRows("SELECT name, description FROM EXERCISE WHERE id = '100026'"),
              QList<QStringList>({{"Farfalla di prova", "Come si fa la farfalla di prova."}}));
    // The flag is gone while the chosen language stays stored, so the two must be kept apart.
    EXPECT_FALSE(platform::UserDefaults::standard().boolForKey("LanguageChanged"));
    EXPECT_EQ(platform::UserDefaults::standard().integerForKey("Language"), 7);
    EXPECT_EQ(platform::UserDefaults::standard().stringArrayForKey("AppleLanguages"), QStringList({"it"}));
}
