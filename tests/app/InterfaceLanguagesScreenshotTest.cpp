#include "support/GestureHintFlags.h"
#include "support/LaunchedProgramTest.h"
#include "support/TestDatabase.h"

#include "core/LanguageTable.h"
#include "core/shell/TabBarViewController.h"
#include "logging/ExerciseAddLogViewController.h"
#include "plans/ExtraContent.h"
#include "plans/ExtrasDetailViewController.h"
#include "plans/ExtrasViewController.h"
#include "settings/SettingsLanguageViewController.h"
#include "workouts/WorkoutExerciseListViewController.h"
#include "workouts/WorkoutViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBarButton.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/SegmentButton.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewCellLabel.h"

using namespace platform;
using namespace tolvane::test;

namespace {

struct Shot
{
    const char* language;
    const char* profile;
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.language << " on " << shot.profile; }

} // namespace

// The launched program in another interface language, with a way to each tab.
class InterfaceLanguageProgramTest : public LaunchedProgramTest
{
protected:
    using TabRole = TabBarViewController::TabRole;

    void SetUp() override
    {
        LaunchedProgramTest::SetUp();
        startWithoutDefaultsOrHealthStore();
        useSmallCatalogue();
    }

    // A first launch with that language chosen on the language screen.
    bool launchIn(const QString& language, const QString& profile)
    {
        UserDefaults::standard().setObject("AppleLanguages", QStringList {language});
        UserDefaults::standard().setInteger("Language", LanguageTable::indexOfCode(language));
        Bundle::main().reloadForTesting();
        if (!launchProgram(profile))
            return false;
        setGestureHintsShown(true);
        return Bundle::main().interfaceLanguage() == language;
    }

    TabBarViewController* tabs() { return qobject_cast<TabBarViewController*>(window().rootViewController()); }

    // Selects a tab by its role (from the "More" list where the bar has no room) and returns its
    // stack: the tab on a phone, the split view's master or detail on a tablet.
    NavigationController* selectTab(TabRole role, bool detail = false)
    {
        const QList<ViewController*> all = tabs()->viewControllers();
        for (int i = 0; i < all.size(); ++i) {
            if (TabBarViewController::roleOf(all[i]) != role)
                continue;
            if (const int more = int(tabs()->moreViewControllers().indexOf(all[i])); more >= 0) {
                // "More" is the bar's last button, after the tabs that fit.
                EXPECT_TRUE(tabs()->tapTab(tabs()->visibleTabTitles().last()));
                EXPECT_TRUE(tabs()->openFromMoreList(more));
            } else {
                EXPECT_TRUE(tabs()->tapTab(TabBarController::titleOf(all[i])));
            }
            flush();
            if (auto* split = qobject_cast<SplitViewController*>(all[i]))
                return qobject_cast<NavigationController*>(detail ? split->detailViewController()
                                                                  : split->masterViewController());
            if (auto* stack = qobject_cast<NavigationController*>(all[i]))
                return stack;
            return all[i]->navigationController();
        }
        ADD_FAILURE() << "no tab of that role";
        return nullptr;
    }

    // The page of the three-day plan in the Extras tab.
    ExtrasDetailViewController* openPlanPage()
    {
        NavigationController* extras = selectTab(TabRole::Extras);
        auto* list = extras ? qobject_cast<ExtrasViewController*>(extras->rootViewController()) : nullptr;
        const int planRow = int(ExtraContent::listedExtraIds().indexOf("3daysplit"));
        if (!list || planRow < 0 || !list->tableView()->tapRow(IndexPath::forRow(planRow, 0)))
            return nullptr;
        flush();
        if (list->detailPage())
            return list->detailPage();
        return qobject_cast<ExtrasDetailViewController*>(extras->topViewController());
    }
};

// The program's main screens in other languages, to look at (build/test-output/languages-*.png):
// the tabs with the catalogue menu, the list of all exercises, the Extras list, a plan's page and
// its rows in the Workouts tab, the set-logging screen, the Logs and Body Stats tabs, the settings
// and the language screen.
class InterfaceLanguagesScreenshotTest : public InterfaceLanguageProgramTest, public ::testing::WithParamInterface<Shot>
{
protected:
    QString m_prefix;
    void shoot(const char* name) { screenshot(m_prefix + name); }
};

TEST_P(InterfaceLanguagesScreenshotTest, TheMainScreens)
{
    const QString language = GetParam().language;
    ASSERT_TRUE(launchIn(language, GetParam().profile));
    const bool pad = programProfile() == "tablet";
    m_prefix = QStringLiteral("languages-%1-%2-").arg(language, pad ? "tablet" : "phone");

    // The tabs and the catalogue menu, then the list of all exercises.
    NavigationController* exercises = selectTab(TabRole::Exercises);
    ASSERT_NE(exercises, nullptr);
    shoot("exercises");
    auto* menu = qobject_cast<TableViewController*>(exercises->rootViewController());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->tableView()->tapRow(IndexPath::forRow(0, 0)));
    flush();
    shoot("catalogue-all");

    // The Logs and Body Stats tabs as a first launch shows them.
    ASSERT_NE(selectTab(TabRole::Logs), nullptr);
    shoot("logs");
    ASSERT_NE(selectTab(TabRole::BodyStats), nullptr);
    shoot("body-stats");

    // The settings and the language screen.
    NavigationController* settings = selectTab(TabRole::Settings);
    ASSERT_NE(settings, nullptr);
    settings->popToRootViewController(false);
    flush();
    shoot("settings");
    auto* settingsScreen = qobject_cast<TableViewController*>(settings->rootViewController());
    ASSERT_NE(settingsScreen, nullptr);
    ASSERT_TRUE(settingsScreen->tableView()->tapRow(IndexPath::forRow(1, 0)));
    flush();
    ASSERT_NE(qobject_cast<SettingsLanguageViewController*>(window().topViewController()), nullptr);
    shoot("language");

    // The Extras list and a plan's page; its installation.
    ExtrasDetailViewController* page = openPlanPage();
    ASSERT_NE(page, nullptr);
    shoot("plan-page");
    ASSERT_TRUE(page->installButton()->tap());
    flush();
    StatusBarMessage::dismiss(false);
    setGestureHintsShown(true); // an installation shows the workouts list's hint again

    // The plan's rows, then the set-logging screen of its first exercise.
    NavigationController* workouts = selectTab(TabRole::Workouts);
    ASSERT_NE(workouts, nullptr);
    workouts->popToRootViewController(false);
    flush();
    auto* workoutList = qobject_cast<WorkoutViewController*>(workouts->rootViewController());
    ASSERT_NE(workoutList, nullptr);
    const QString planName = Bundle::main().localizedString("3daysplitExtraName", {}, {}, language);
    const int row = int(workoutList->workoutNameArray().indexOf(planName));
    ASSERT_GE(row, 0) << planName.toStdString();
    ASSERT_TRUE(workoutList->tableView()->tapRow(IndexPath::forRow(row, 0)));
    flush();
    shoot("plan-rows");
    NavigationController* rowsStack = pad ? selectTab(TabRole::Workouts, true) : workouts;
    ASSERT_NE(rowsStack, nullptr);
    auto* rows = qobject_cast<WorkoutExerciseListViewController*>(rowsStack->topViewController());
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(rows->tableView()->tapAccessory(IndexPath::forRow(1, 0)));
    flush();
    shoot("set-logging");
}

INSTANTIATE_TEST_SUITE_P(Languages, InterfaceLanguagesScreenshotTest,
                         ::testing::Values(Shot {"de", "phone-4.7"}, Shot {"de", "tablet"}, Shot {"ru", "phone-4.7"},
                                           Shot {"ru", "tablet"}, Shot {"ja", "phone-4.7"}, Shot {"ja", "tablet"},
                                           Shot {"ar", "phone-4.7"}, Shot {"ar", "tablet"}, Shot {"zh-Hant", "phone-4.7"},
                                           Shot {"zh-Hant", "tablet"}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string name = std::string(info.param.language) + '_' + info.param.profile;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// On the narrowest phone, in every language, the texts of controls of a fixed width are shown
// whole: the tab bar's titles, the plan page's install button, the units screen's segments and the
// settings rows.
class InterfaceTextsFitTest : public InterfaceLanguageProgramTest, public ::testing::WithParamInterface<const char*>
{
protected:
    QStringList m_cut;
    // Shortened as the control shortens it, with metrics in whole points (QFontMetrics) or not.
    template <typename Metrics>
    void expectWhole(const QString& where, const QString& text, const QFont& font, int room)
    {
        const Metrics metrics(font);
        if (metrics.elidedText(text, Qt::ElideRight, room) != text)
            m_cut << QStringLiteral("%1 \"%2\": %3 points where %4 are free")
                         .arg(where, text)
                         .arg(metrics.horizontalAdvance(text))
                         .arg(room);
    }
};

TEST_P(InterfaceTextsFitTest, FixedWidthControlsShowTheirWholeText)
{
    const QString language = GetParam();
    ASSERT_TRUE(launchIn(language, "phone-4"));
    ASSERT_EQ(window().screenSize().width(), 320);

    // As TabBarButton and SegmentButton draw their titles.
    QFont tabFont;
    tabFont.setPixelSize(10);
    const QList<TabBarButton*> tabButtons = window().findChildren<TabBarButton*>();
    ASSERT_GE(tabButtons.size(), 5);
    for (const TabBarButton* button : tabButtons)
        expectWhole<QFontMetrics>("the tab", button->text(), tabFont, button->width() - 2);

    ExtrasDetailViewController* page = openPlanPage();
    ASSERT_NE(page, nullptr);
    Button* install = page->installButton();
    expectWhole<QFontMetricsF>("the install button", install->currentTitle(), install->fittedTitleFont(), install->width() - 4);

    NavigationController* settings = selectTab(TabRole::Settings);
    ASSERT_NE(settings, nullptr);
    settings->popToRootViewController(false);
    flush();
    auto* settingsScreen = qobject_cast<TableViewController*>(settings->rootViewController());
    ASSERT_NE(settingsScreen, nullptr);
    TableView* table = settingsScreen->tableView();
    for (int section = 0; section < table->numberOfSections(); ++section)
        for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
            table->scrollToRowAtIndexPath(IndexPath::forRow(row, section), TableViewScrollPosition::Middle, false);
            flush();
            const TableViewCell* cell = table->cellForRowAtIndexPath(IndexPath::forRow(row, section));
            ASSERT_NE(cell, nullptr);
            if (const TableViewCellLabel* label = cell->textLabel(); label && label->numberOfLines() == 1)
                expectWhole<QFontMetrics>("the settings row", label->text().simplified(), label->font(), label->width());
        }
    table->scrollToRowAtIndexPath(IndexPath::forRow(0, 0), TableViewScrollPosition::Top, false);
    ASSERT_TRUE(table->tapRow(IndexPath::forRow(0, 0)));
    flush();
    const QList<SegmentButton*> segments = window().topViewController()->view()->findChildren<SegmentButton*>();
    ASSERT_EQ(segments.size(), 9);
    QFont segmentFont;
    segmentFont.setPixelSize(13);
    for (const SegmentButton* segment : segments)
        expectWhole<QFontMetrics>("the unit segment", segment->text(), segmentFont, segment->width() - 8);

    EXPECT_TRUE(m_cut.isEmpty()) << language.toStdString() << ":\n" << m_cut.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, InterfaceTextsFitTest,
                         ::testing::Values("en", "de", "ru", "fr", "es", "pt", "tr", "it", "nl", "ja", "zh-Hans",
                                           "zh-Hant", "ar", "he", "pl", "el"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
