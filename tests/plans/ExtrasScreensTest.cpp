/*
 * Drives the launched program through its Extras tab on a phone and a tablet and checks the pages,
 * alerts, workout rows and stored hints that follow. openExtrasTab launches and returns the list;
 * openPage taps a row and returns the page it leads to, whichever container holds it. What a tap
 * brings up is checked after a flush. Gallery pictures have to be added before the page that shows
 * them is opened, and the plan override is static, so it is removed in TearDown.
 */
#include "support/GestureHintFlags.h"
#include "support/LaunchedProgramTest.h"
#include "support/TestDatabase.h"

#include "core/shell/TabBarViewController.h"
#include "personal_plan/PersonalWorkoutViewController.h"
#include "plans/ExtrasDetailViewController.h"
#include "plans/ExtrasInstaller.h"
#include "plans/ExtrasListCell.h"
#include "plans/ExtrasViewController.h"
#include "plans/ImageGallery.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/gestures/GestureHint.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

using namespace platform;
using namespace tolvane::test;

namespace {

// Three screenshots of the test's own for one extra, so the gallery has pages to show.
QImage drawnScreenshot(int number)
{
    // The same size as the JPEGs that the screenshot test saves for the real extras. The large
    // number in the middle tells the three pages apart in a screenshot.
    QImage image(440, 660, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn.
    image.fill(QColor(242, 242, 242));
    QPainter p(&image);
    p.fillRect(0, 0, 440, 88, QColor(239, 90, 40));
    p.setPen(Qt::darkGray);
    QFont font = p.font();
    font.setPixelSize(60);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
    return image;
}

} // namespace

class ExtrasScreensTest : public LaunchedProgramTest
{
protected:
    void SetUp() override
    {
        // The program is not launched here. Tests choose their profile in openExtrasTab and can
        // put pictures or data in place first.
        LaunchedProgramTest::SetUp();
        startWithoutDefaultsOrHealthStore();
        useSmallCatalogue();
    }
    void TearDown() override
    {
        // The one id overridden in these tests. Left in place, the override would reach later
        // tests in the same process.
        ExtrasInstaller::setPlanForTesting("routine1", {});
        LaunchedProgramTest::TearDown();
    }

    // The launched program's Extras tab, its one-time hints counted as seen.
    ExtrasViewController* openExtrasTab(const QString& profile)
    {
        // The checks here are EXPECT because googletest's ASSERT cannot be used in a function that
        // returns a value. Failures come back as nullptr, which the callers assert on.
        TabBarViewController* tabs = launchProgram(profile);
        EXPECT_NE(tabs, nullptr);
        // Otherwise a first-time hint could appear over the page, and the tests that look for a
        // returning hint could not tell it from a first one.
        setGestureHintsShown(true);
        if (!tabs || !tabs->tapTab(QStringLiteral("Extras")))
            return nullptr;
        flush();
        // Kept for tests that change to another tab later.
        m_tabs = tabs;
        ViewController* tab = tabs->selectedViewController();
        // On a tablet the tab holds a split view, with the list's navigation stack on its master
        // side. On a phone the tab is that stack itself.
        if (auto* split = qobject_cast<SplitViewController*>(tab))
            tab = split->masterViewController();
        auto* stack = qobject_cast<NavigationController*>(tab);
        return stack ? qobject_cast<ExtrasViewController*>(stack->rootViewController()) : nullptr;
    }

    // Phone: the page a tap on the row pushes; tablet: the split view's one page, refilled.
    ExtrasDetailViewController* openPage(ExtrasViewController* list, int row)
    {
        EXPECT_TRUE(list->tableView()->tapRow(IndexPath::forRow(row, 0)));
        flush();
        // Null on a phone, where the page is instead the top of the list's own stack. The cast
        // below gives nullptr if the tap pushed nothing.
        if (list->detailPage())
            return list->detailPage();
        return qobject_cast<ExtrasDetailViewController*>(list->navigationController()->topViewController());
    }

    static int rowHeight(ExtrasDetailViewController* page, int row)
    {
        // Taken from the table's layout, so it is the height a row really gets, not just the one
        // the page calculates.
        return page->tableView()->rectForRowAtIndexPath(IndexPath::forRow(row, 0)).height();
    }

    // Screenshots for "routine1" in a resource folder of the test's own.
    void addScreenshots()
    {
        // The folder is deleted together with this object, so a member keeps it alive while the
        // program reads from it.
        m_pictures = std::make_unique<QTemporaryDir>();
        // The name is extra id, page number from 1 and language, the pattern under which the real
        // screenshots are saved.
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(drawnScreenshot(i).save(m_pictures->filePath(QStringLiteral("routine1-%1-en.jpg").arg(i)), "JPG"));
        QStringList dirs = Bundle::main().resourceDirectories();
        // Added to the existing folders, not put in their place, so the program still finds its
        // other resources.
        dirs << m_pictures->path();
        Bundle::main().setResourceDirectoriesForTesting(dirs);
    }

    // Set by openExtrasTab; null until then.
    TabBarViewController* m_tabs = nullptr;
    std::unique_ptr<QTemporaryDir> m_pictures;
};

TEST_F(ExtrasScreensTest, OnAPhoneTheListShowsTheFourteenExtrasInOrderWithThreeNewBadges)
{
    ExtrasViewController* list = openExtrasTab("phone-4.7");
    ASSERT_NE(list, nullptr);
    TableView* table = list->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 14);
    const QStringList shortNames {"Personal Plan",    "3-Day Split at Home", "3-Day Split",  "4-Day Split at Home",
                                  "4-Day Split",      "Fat Loss Circuit",    "HST",          "Superset Week",
                                  "Abs Routine",      "Arms Routine",        "Shoulder Routine", "Chest Routine",
                                  "Back Routine",     "Leg Routine"};
    QList<int> badges;
    for (int row = 0; row < 14; ++row) {
        auto* cell = qobject_cast<ExtrasListCell*>(table->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
        if (!cell) {
            // A row outside the visible part has no cell. Scrolling it in creates one, so all
            // fourteen can be checked on a small screen.
            table->scrollToRowAtIndexPath(IndexPath::forRow(row, 0), TableViewScrollPosition::Bottom, false);
            cell = qobject_cast<ExtrasListCell*>(table->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
        }
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_EQ(cell->textLabel()->text(), shortNames.value(row));
        EXPECT_FALSE(cell->image().isNull()) << "the extra's picture, row " << row;
        // A cell may have a badge that is hidden, so its existence alone does not count.
        if (cell->newBadge() && cell->newBadge()->isVisible())
            badges << row;
    }
    // Counted from 0: "3-Day Split", "4-Day Split at Home" and "4-Day Split".
    EXPECT_EQ(badges, (QList<int> {2, 3, 4}));
    EXPECT_EQ(list->detailPage(), nullptr);
    // The loop may have left the table scrolled down; the screenshot should show its start.
    table->setContentOffset(QPoint(0, 0));
    flush();
    screenshot("extras-list-phone-4.7");
}

TEST_F(ExtrasScreensTest, OnAPhoneAPlanPageHasNoTitleAndItsRowsTheirHeights)
{
    // Before the page is opened, or its gallery would not have the three pictures checked below.
    addScreenshots();
    ExtrasViewController* list = openExtrasTab("phone-4.7");
    ASSERT_NE(list, nullptr);
    // Row 8 is "Abs Routine", whose id is "routine1", the one the pictures are named after.
    ExtrasDetailViewController* page = openPage(list, 8);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->extraId(), "routine1");
    EXPECT_EQ(page->title(), "");
    EXPECT_EQ(list->navigationController()->navigationBar()->buttonTitles(), QStringList {"Back"});
    EXPECT_EQ(page->cell(ExtrasDetailViewController::NameRow)->textLabel()->text(), "Abs Routine");
    // Tapping a plan's name leads nowhere, so it has no arrow, unlike the name of the personal
    // plan.
    EXPECT_EQ(page->cell(ExtrasDetailViewController::NameRow)->accessoryType(), TableViewCellAccessoryType::None);

    // The text is 50 points narrower than the page, which makes 325 on a 375-point phone. Heights
    // measured at another width would wrap differently and not match the rows.
    const int width = page->view()->width() - 50;
    const int description = ExtrasDetailViewController::textHeight(page->cell(ExtrasDetailViewController::DescriptionRow)->textLabel()->text(), width);
    const int note = ExtrasDetailViewController::textHeight(page->cell(ExtrasDetailViewController::NoteRow)->textLabel()->text(), width);
    // The third and fifth rows follow their texts; the other three are fixed. The expected text
    // heights are computed, so the check does not depend on the wording or the font.
    const QList<int> heights {75, 55, ExtrasDetailViewController::textRowHeight(description), 360,
                              ExtrasDetailViewController::textRowHeight(note)};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(rowHeight(page, row), heights.value(row)) << row;
    EXPECT_GE(heights.value(4), 64);

    ImageGallery* gallery = page->imageGallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->images().size(), 3);
    EXPECT_EQ(gallery->scrollView()->x(), 37) << "centred on the 375-point phone";
    // Once the pictures are there, the waiting indicator has to be gone.
    EXPECT_FALSE(gallery->spinner()->isVisible());
    screenshot("extras-plan-page-phone-4.7");
    // The last row lies below the tall gallery and is not in the first screenshot.
    page->tableView()->scrollToRowAtIndexPath(IndexPath::forRow(4, 0), TableViewScrollPosition::Bottom, false);
    flush();
    screenshot("extras-plan-page-bottom-phone-4.7");
}

TEST_F(ExtrasScreensTest, TextRowsAreAtLeast64HighElseTwentyAboveTheirText)
{
    // The two rules meet at 44: a text of 43 would give 63 and is raised to 64, 44 gives exactly
    // 64, and 45 gives 65.
    const std::pair<int, int> cases[] = {{0, 64}, {20, 64}, {43, 64}, {44, 64}, {45, 65}, {100, 120}, {300, 320}};
    for (const auto& [text, row] : cases)
        EXPECT_EQ(ExtrasDetailViewController::textRowHeight(text), row) << text;
    // Short enough for the minimum row height. The long text in the next check must wrap at the
    // same width, which shows that the width is taken into account.
    EXPECT_LT(ExtrasDetailViewController::textHeight("One line.", 325), 44);
    EXPECT_GT(ExtrasDetailViewController::textHeight(QString("Many words ").repeated(60), 325), 100);
}

TEST_F(ExtrasScreensTest, OnAPhoneThePersonalPlanPageOpensTheQuestionnaireAndRefusesToInstallWithoutAnswers)
{
    ExtrasViewController* list = openExtrasTab("phone-4.7");
    ASSERT_NE(list, nullptr);
    ExtrasDetailViewController* page = openPage(list, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), "Personal Plan");
    EXPECT_EQ(page->cell(ExtrasDetailViewController::NameRow)->accessoryType(),
              TableViewCellAccessoryType::DisclosureIndicator);
    screenshot("extras-personal-page-phone-4.7");

    // The name and the description open the questionnaire, modally in a stack of its own.
    for (int row : {ExtrasDetailViewController::NameRow, ExtrasDetailViewController::DescriptionRow}) {
        ASSERT_TRUE(page->tableView()->tapRow(IndexPath::forRow(row, 0)));
        flush();
        // The questionnaire is presented by the page's navigation controller, not pushed, so the
        // page stays on top of its stack.
        auto* stack = qobject_cast<NavigationController*>(page->navigationController()->presentedViewController());
        ASSERT_NE(stack, nullptr) << row;
        auto* questionnaire = qobject_cast<PersonalWorkoutViewController*>(stack->rootViewController());
        ASSERT_NE(questionnaire, nullptr);
        EXPECT_EQ(questionnaire->title(), "Your Plan");
        EXPECT_EQ(questionnaire->tableViewStyle(), TableViewStyle::Grouped);
        if (row == ExtrasDetailViewController::NameRow)
            screenshot("extras-questionnaire-phone-4.7");
        // Needed for the next pass too: with the first questionnaire still open, its check could
        // not show that the second row opens one.
        ASSERT_TRUE(tapBarButton("Cancel")) << "the user can leave it";
        flush();
        EXPECT_EQ(page->navigationController()->presentedViewController(), nullptr);
    }
    // Other rows open nothing.
    ASSERT_TRUE(page->tableView()->tapRow(IndexPath::forRow(ExtrasDetailViewController::PictureRow, 0)));
    flush();
    EXPECT_EQ(page->navigationController()->presentedViewController(), nullptr);

    // Install with one answer missing: the alert, whose OK opens the questionnaire; nothing written.
    UserDefaults& defaults = UserDefaults::standard();
    const QStringList keys = ExtrasDetailViewController::questionnaireKeys();
    // Leaves out the last key. One unanswered question must be enough to refuse, whatever the
    // others hold.
    for (qsizetype i = 0; i + 1 < keys.size(); ++i)
        defaults.setInteger(keys.at(i), 1);
    const QList<QStringList> before = tableRows("SELECT COUNT(*) FROM WORKOUT");
    // Marks the workout hint as seen. An installation would reset it even when it fails, so
    // finding it still seen at the end shows that none was started.
    setGestureHintsShown(true);
    ASSERT_TRUE(page->installButton()->tap());
    flush();
    AlertQueue* alerts = AlertQueue::current();
    ASSERT_NE(alerts, nullptr);
    EXPECT_EQ(alerts->visibleTitle(), "Error");
    EXPECT_EQ(alerts->visibleButtonTitles(), QStringList {"OK"});
    screenshot("extras-personal-alert-phone-4.7");
    ASSERT_TRUE(answerAlert("OK"));
    flush();
    // The alert's OK goes to the same modal questionnaire as a tap on the name row.
    auto* stack = qobject_cast<NavigationController*>(page->navigationController()->presentedViewController());
    ASSERT_NE(stack, nullptr);
    EXPECT_NE(qobject_cast<PersonalWorkoutViewController*>(stack->rootViewController()), nullptr);
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM WORKOUT"), before);
    EXPECT_TRUE(defaults.dictionaryForKey(kTippsDictionary).value(kGestureClickWorkoutInfo).toBool())
        << "no installation ran";
}

TEST_F(ExtrasScreensTest, OnAPhoneAFailedInstallationIsSaidAndASuccessfulOneShowsTheWorkoutHintAgain)
{
    ExtrasViewController* list = openExtrasTab("phone-4.7");
    ASSERT_NE(list, nullptr);
    ExtrasDetailViewController* page = openPage(list, 8);
    ASSERT_NE(page, nullptr);

    // The plan's exercise cannot take its name back from an exercise of the user's own: the page
    // says it was not installed.
    ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, id) VALUES ('Old Crunches', '10003'), (?, 'id')",
                        {defaultTableText("crunchesN")}));
    // One row holds the catalogue id under an old name, another holds the catalogue name. The
    // update by id would duplicate that name, so the installation stops.
    ASSERT_TRUE(page->installButton()->tap());
    flush();
    EXPECT_EQ(StatusBarMessage::lastMessage(), "The extra could not be installed.");
    screenshot("extras-not-installed-phone-4.7");
    // Both rows have to go, or the conflict could remain for the installations that follow.
    ASSERT_TRUE(execute("DELETE FROM EXERCISE WHERE id = 'id' OR name = 'Old Crunches'"));

    // A plan that can be written: silent, and the Workouts list shows its info-button hint again.
    ExtrasInstaller::setPlanForTesting("routine1", [] {
        PlanDefinition plan;
        // One header and one entry, so an installation writes two rows.
        plan.workouts = {PlanDefinition::Workout {"Abs", "Six exercises.", "0"}};
        plan.exercises = {{"10003", "crunches", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"}};
        plan.rows = {PlanDefinition::Row::entry("1", "crunches", "Abdominals", "2", "12 %@", "10003")};
        return plan;
    });
    // Forgets the failure message, which would otherwise still be among the shown ones when
    // silence is checked.
    StatusBarMessage::resetForTesting();
    setGestureHintsShown(true);
    // Two taps without a flush between them: both must install, and the second must not be
    // swallowed or refused as a repetition.
    ASSERT_TRUE(page->installButton()->tap());
    ASSERT_TRUE(page->installButton()->tap());
    flush();
    EXPECT_EQ(StatusBarMessage::shownMessages(), QStringList()) << "a success stays silent";
    // Two rows for each of the two installations.
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM WORKOUT WHERE workout_name = 'Abs'"), (QList<QStringList> {{"4"}}))
        << "installed twice";
    EXPECT_EQ(page->extraId(), "routine1") << "the page stays as it was";

    // The hint belongs to the Workouts list and appears when that list does, not on the Extras
    // page.
    ASSERT_TRUE(m_tabs->tapTab(QStringLiteral("Workouts")));
    flush();
    EXPECT_NE(GestureHint::visible(), nullptr) << "the info-button hint again";
}

TEST_F(ExtrasScreensTest, OnATabletThePersonalPlanPageIsTheDetailAndATapRefillsIt)
{
    addScreenshots();
    ExtrasViewController* list = openExtrasTab("tablet");
    ASSERT_NE(list, nullptr);
    flush();
    // Filled without a tap: on a tablet the list selects its first row by itself, so the detail
    // side is not left empty.
    ExtrasDetailViewController* page = list->detailPage();
    ASSERT_NE(page, nullptr);
    auto* detail = qobject_cast<NavigationController*>(list->splitViewController()->detailViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->rootViewController(), page);
    EXPECT_TRUE(list->cellSelected());
    EXPECT_EQ(page->extraId(), "personalworkout");
    EXPECT_EQ(page->cell(ExtrasDetailViewController::PictureRow)->textLabel()->text(), "Personal Plan");
    // The name row stays visible for the personal plan, because it is what opens the
    // questionnaire. For the other extra below it shrinks to 0.
    EXPECT_EQ(rowHeight(page, ExtrasDetailViewController::NameRow), 55);
    // Empty here, while the same extra has the title "Personal Plan" on a phone.
    EXPECT_EQ(page->title(), "");
    screenshot("extras-personal-page-tablet");

    // The questionnaire in a popover over the whole screen, without an arrow.
    ASSERT_TRUE(page->tableView()->tapRow(IndexPath::forRow(ExtrasDetailViewController::NameRow, 0)));
    flush();
    // The page holds the popover controller for as long as the popover is open.
    ASSERT_NE(page->popoverController(), nullptr);
    EXPECT_TRUE(page->popoverController()->isPopoverVisible());
    EXPECT_EQ(page->popoverController()->popoverArrowDirection(), 0);
    // The popover contains the same kind of stack as the phone's modal questionnaire, so the
    // Cancel button is in its bar.
    auto* stack = qobject_cast<NavigationController*>(page->popoverController()->contentViewController());
    ASSERT_NE(stack, nullptr);
    EXPECT_NE(qobject_cast<PersonalWorkoutViewController*>(stack->rootViewController()), nullptr);
    screenshot("extras-questionnaire-tablet");
    // Tapped on the popover's own stack, since the button does not belong to the page's navigation
    // bar.
    ASSERT_TRUE(stack->tapBarButton("Cancel")) << "a way out of a popover that covers the screen";
    flush();
    // The page lets go of the controller on Cancel, so a null pointer means that no questionnaire
    // is open.
    EXPECT_EQ(page->popoverController(), nullptr);

    // Another row: the same page, another extra; the name row hides behind the picture row's name.
    ExtrasDetailViewController* same = openPage(list, 8);
    // The page is refilled, not replaced. Pointers to it stay valid, and the detail stack keeps
    // its root.
    EXPECT_EQ(same, page);
    EXPECT_EQ(page->extraId(), "routine1");
    EXPECT_EQ(detail->rootViewController(), page);
    EXPECT_EQ(page->cell(ExtrasDetailViewController::PictureRow)->textLabel()->text(), "Abs Routine");
    // The picture row already shows the name on a tablet, and a plan has no questionnaire to open,
    // so the row would only repeat it.
    EXPECT_EQ(rowHeight(page, ExtrasDetailViewController::NameRow), 0);
    ASSERT_NE(page->imageGallery(), nullptr);
    EXPECT_EQ(page->imageGallery()->images().size(), 3);
    EXPECT_EQ(page->imageGallery()->scrollView()->x(), 201);
    screenshot("extras-plan-page-tablet");

    // The first row was selected on its own once: a reload of the list does not do it again.
    list->tableView()->reloadData();
    flush();
    EXPECT_EQ(page->extraId(), "routine1");

    // The install button with an answer missing: the alert's OK presents the questionnaire modally.
    ExtrasDetailViewController* personal = openPage(list, 0);
    ASSERT_TRUE(personal->installButton()->tap());
    flush();
    ASSERT_TRUE(answerAlert("OK"));
    flush();
    // From the alert the questionnaire comes up modally even on a tablet, whereas a tap on the
    // name row opens the popover.
    EXPECT_NE(qobject_cast<NavigationController*>(personal->navigationController()->presentedViewController()),
              nullptr);
}
