/*
 * Runs the personal plan's questionnaire and its Install button inside the launched program, once
 * per device profile, and checks both what is on screen and what ends up in UserDefaults. Each
 * test calls openPersonalPage first; the page it returns is then handed to openQuestionnaire and
 * isOpen, or its Install button is tapped directly. answerRow and answerShown work on the open
 * questionnaire, while stored looks past the screen at the defaults. A tap is followed by flush()
 * before its result is read. The defaults, the random sequence, the SQL hook and the banner log
 * are reached through static calls, so they are shared by the whole process.
 */
#include "support/GestureHintFlags.h"
#include "support/LaunchedProgramTest.h"
#include "support/TestDatabase.h"

#include "core/db/DBConnection.h"
#include "core/shell/TabBarViewController.h"
#include "personal_plan/PersonalPlanAnswers.h"
#include "personal_plan/PersonalPlanKeychain.h"
#include "personal_plan/PersonalWorkoutViewController.h"
#include "personal_plan/PlanRandomSource.h"
#include "plans/ExtrasDetailViewController.h"
#include "plans/ExtrasViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewCellLabel.h"

using namespace platform;
using namespace tolvane::test;

// The questionnaire as the user meets it: from the personal plan's Extras page, on a phone
// (presented over the whole screen) and on a tablet (in a popover over the screen).
class QuestionnaireScreenTest : public LaunchedProgramTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        LaunchedProgramTest::SetUp();
        startWithoutDefaultsOrHealthStore();
        useSmallCatalogue();
        // Pins the random source so that a plan made during a test does not vary from run to run.
        PlanRandomSource::setSequenceForTesting({0});
    }
    void TearDown() override
    {
        PlanRandomSource::setSequenceForTesting({});
        // The install test's hook captures a local counter by reference. If an ASSERT there
        // returns early, this is the line that removes the hook before another statement can reach
        // the dead counter.
        DBConnection::setStatementHookForTesting({});
        LaunchedProgramTest::TearDown();
    }

    // The parameter serves twice: as the profile to launch with and as the suffix that keeps the
    // two devices' screenshots apart.
    QString profile() const { return GetParam(); }
    bool tablet() const { return profile() == "tablet"; }

    // Returns null as soon as a step of the way fails, so callers must ASSERT on the result.
    // Checks inside are EXPECT because gtest's ASSERT macros need a function that returns void.
    ExtrasDetailViewController* openPersonalPage()
    {
        TabBarViewController* tabs = launchProgram(profile());
        EXPECT_NE(tabs, nullptr);
        setGestureHintsShown(true);
        if (!tabs || !tabs->tapTab(QStringLiteral("Extras")))
            return nullptr;
        flush();
        ViewController* tab = tabs->selectedViewController();
        // Only a split controller is unwrapped to its master side; when the cast gives null, the
        // tab itself is taken as the navigation stack.
        if (auto* split = qobject_cast<SplitViewController*>(tab))
            tab = split->masterViewController();
        auto* stack = qobject_cast<NavigationController*>(tab);
        auto* list = stack ? qobject_cast<ExtrasViewController*>(stack->rootViewController()) : nullptr;
        if (!list)
            return nullptr;
        // A list that already has its detail page beside it needs no row tap; otherwise the tapped
        // page is found on top of the navigation stack.
        if (list->detailPage())
            return list->detailPage();
        EXPECT_TRUE(list->tableView()->tapRow(IndexPath::forRow(0, 0)));
        flush();
        return qobject_cast<ExtrasDetailViewController*>(list->navigationController()->topViewController());
    }

    // Opens the questionnaire from the plan's name row.
    PersonalWorkoutViewController* openQuestionnaire(ExtrasDetailViewController* page)
    {
        EXPECT_TRUE(page->tableView()->tapRow(IndexPath::forRow(ExtrasDetailViewController::NameRow, 0)));
        flush();
        // The questionnaire is the root of its own navigation stack. On the tablet that stack is
        // the popover's content, on the phone it is what the page's navigation controller
        // presents. Null means that it did not open.
        NavigationController* stack = nullptr;
        if (tablet())
            stack = page->popoverController() ? qobject_cast<NavigationController*>(page->popoverController()->contentViewController()) : nullptr;
        else
            stack = qobject_cast<NavigationController*>(page->navigationController()->presentedViewController());
        return stack ? qobject_cast<PersonalWorkoutViewController*>(stack->rootViewController()) : nullptr;
    }
    static bool isOpen(ExtrasDetailViewController* page)
    {
        // A popover controller may outlive its closing, so its visibility is asked rather than its
        // existence.
        return page->popoverController() ? page->popoverController()->isPopoverVisible()
                                         : page->navigationController()->presentedViewController() != nullptr;
    }

    static QString answerShown(PersonalWorkoutViewController* q, int row)
    {
        TableViewCell* cell = q->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
        // The marker differs from the empty text of an unanswered row, so a missing cell cannot
        // pass for one.
        return cell ? cell->detailTextLabel()->text() : QStringLiteral("<no cell>");
    }
    // Opens the picker of a row, turns the wheel (or not) and ends with Done or Cancel.
    void answerRow(PersonalWorkoutViewController* q, int row, int turnTo, bool done = true)
    {
        // A failing ASSERT leaves only this helper and the calling test goes on, so callers check
        // the stored or shown answer afterwards.
        ASSERT_TRUE(q->tableView()->tapRow(IndexPath::forRow(row, 0)));
        flush();
        ASSERT_NE(q->pickerView(), nullptr);
        PickerView* picker = q->pickerView()->pickerView();
        EXPECT_EQ(picker->selectedRowInComponent(0), 0) << "the first option, whatever was answered";
        // turnTo is an absolute option row. With 0 the wheel is not touched at all, which is how
        // the tests cover Done without a turn.
        if (turnTo > 0) {
            ASSERT_TRUE(picker->pickRow(turnTo, 0));
        }
        ASSERT_TRUE((done ? q->pickerView()->doneButton() : q->pickerView()->cancelButton())->tap());
        flush();
        EXPECT_EQ(q->pickerView(), nullptr);
    }
    // Answers are option rows counted from 0, so 0 is a real answer and -1 stands for a key that
    // is absent.
    static qint64 stored(int question)
    {
        const QString key = PersonalPlanAnswers::keys().at(question);
        return UserDefaults::standard().hasObjectForKey(key) ? UserDefaults::standard().integerForKey(key) : -1;
    }
};

TEST_P(QuestionnaireScreenTest, SixQuestionsAnsweredInThePickerSavedAndForgottenOnCancel)
{
    ExtrasDetailViewController* page = openPersonalPage();
    ASSERT_NE(page, nullptr);
    PersonalWorkoutViewController* q = openQuestionnaire(page);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->tableView()->numberOfRowsInSection(0), 6);
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        TableViewCell* cell = q->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->textLabel()->text(), defaultTableText(PersonalPlanAnswers::questionKey(row)));
        EXPECT_EQ(cell->detailTextLabel()->text(), "");
        EXPECT_EQ(q->tableView()->rectForRowAtIndexPath(IndexPath::forRow(row, 0)).height(), 70);
        // Info buttons on rows 1, 2, 4 and 5, each with its text.
        const bool info = row == 1 || row == 2 || row == 4 || row == 5;
        EXPECT_EQ(cell->accessoryType(),
                  info ? TableViewCellAccessoryType::DetailButton : TableViewCellAccessoryType::None);
        if (info) {
            ASSERT_TRUE(q->tableView()->tapAccessory(IndexPath::forRow(row, 0)));
            flush();
            ASSERT_NE(AlertQueue::current(), nullptr);
            EXPECT_EQ(AlertQueue::current()->visibleTitle(), "");
            EXPECT_EQ(AlertQueue::current()->visibleMessage(), defaultTableText(PersonalPlanAnswers::infoKey(row)));
            // Two empty texts would satisfy the comparison above, so the text must also be shown
            // to exist.
            EXPECT_FALSE(AlertQueue::current()->visibleMessage().isEmpty());
            if (row == 5)
                screenshot("questionnaire-info-" + profile());
            // The alert has to be dismissed before the next row, whose check reads
            // AlertQueue::current() again.
            ASSERT_TRUE(answerAlert("OK"));
            flush();
        }
    }
    EXPECT_EQ(q->optionsOf(PersonalPlanAnswers::Age), QStringList({"16-20", "21-25", "26-30", "31-35", "35-40", ">40"}));
    screenshot("questionnaire-" + profile());

    // Save without answers: the alert, and the questionnaire stays.
    ASSERT_TRUE(q->navigationController()->tapBarButton("Save"));
    flush();
    ASSERT_NE(AlertQueue::current(), nullptr);
    EXPECT_EQ(AlertQueue::current()->visibleTitle(), "Error");
    EXPECT_EQ(AlertQueue::current()->visibleMessage(), defaultTableText("PWQuestionsNotAnswered"));
    ASSERT_TRUE(answerAlert("OK"));
    flush();
    EXPECT_TRUE(isOpen(page));

    // The picker: the question's options from the first one; Done stores the row, Cancel nothing.
    ASSERT_TRUE(q->tableView()->tapRow(IndexPath::forRow(PersonalPlanAnswers::Goal, 0)));
    flush();
    ASSERT_NE(q->pickerView(), nullptr);
    PickerView* picker = q->pickerView()->pickerView();
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 3);
    EXPECT_EQ(picker->textForRow(2, 0), "Gain strength");
    if (tablet()) {
        ASSERT_NE(q->popoverController(), nullptr);
        EXPECT_EQ(q->popoverController()->popoverContentSize(), QSize(320, 260));
        EXPECT_FALSE(q->popoverController()->tapOutside()) << "a tap outside keeps the picker";
        EXPECT_TRUE(q->popoverController()->isPopoverVisible());
    } else {
        EXPECT_EQ(q->popoverController(), nullptr);
        ASSERT_NE(q->pickerView()->dimView(), nullptr);
        EXPECT_EQ(q->pickerView()->dimView()->size(), window().view()->size()) << "over the whole screen";
        // The tap's own result is ignored: whether it is refused or let through, the selected row
        // must still be Goal.
        q->tableView()->tapRow(IndexPath::forRow(0, 0));
        EXPECT_EQ(q->selectedRow(), PersonalPlanAnswers::Goal) << "a tap that reaches the table changes nothing";
    }
    ASSERT_TRUE(picker->pickRow(2, 0));
    flush();
    screenshot("questionnaire-picker-" + profile());
    ASSERT_TRUE(q->pickerView()->doneButton()->tap());
    flush();
    EXPECT_EQ(stored(PersonalPlanAnswers::Goal), 2);
    EXPECT_EQ(answerShown(q, PersonalPlanAnswers::Goal), "Gain strength");
    // Goal holds 2 at this point, yet the untouched wheel stands at 0, so Done replaces 2 with 0.
    answerRow(q, PersonalPlanAnswers::Goal, 0);
    EXPECT_EQ(stored(PersonalPlanAnswers::Goal), 0) << "Done without a turn stores the first option";
    // The wheel is turned to 1 before Cancel, so a picker that stored on turning would be caught
    // here.
    answerRow(q, PersonalPlanAnswers::Goal, 1, false);
    EXPECT_EQ(stored(PersonalPlanAnswers::Goal), 0) << "Cancel keeps the answer";
    EXPECT_EQ(answerShown(q, PersonalPlanAnswers::Goal), "Lose weight");

    // All six, Save closes; a new questionnaire shows them.
    const int answers[] = {1, 4, 2, 1, 1, 3};
    // Each value is an option row: row 1 gets 4, the fifth age option "35-40", and row 5 gets 3,
    // shown as "5 days a week".
    for (int row = 0; row < 6; ++row)
        answerRow(q, row, answers[row]);
    ASSERT_TRUE(q->navigationController()->tapBarButton("Save"));
    flush();
    EXPECT_FALSE(isOpen(page));
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(stored(row), answers[row]) << row;
    // q is fetched again because Save closed the earlier questionnaire; the answers shown now can
    // only come from the defaults.
    q = openQuestionnaire(page);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(answerShown(q, 0), "Female");
    EXPECT_EQ(answerShown(q, 1), "35-40");
    EXPECT_EQ(answerShown(q, 5), "5 days a week");
    screenshot("questionnaire-answered-" + profile());

    // Cancel forgets all six.
    ASSERT_TRUE(q->navigationController()->tapBarButton("Cancel"));
    flush();
    EXPECT_FALSE(isOpen(page));
    // The answers had already been saved, so Cancel has to remove the six keys, not merely drop
    // unsaved changes.
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(stored(row), -1) << row;
}

// An answer stored elsewhere outside its options shows no answer rather than another one.
TEST_P(QuestionnaireScreenTest, AnAnswerOutsideItsOptionsShowsNone)
{
    ExtrasDetailViewController* page = openPersonalPage();
    ASSERT_NE(page, nullptr);
    // Written before the questionnaire opens. 2 lies past the last Gender option and -1 before the
    // first Age option, while the valid 1 for Place shows that bad neighbours do not blank a good
    // row.
    UserDefaults::standard().setInteger(PersonalPlanAnswers::keys().at(PersonalPlanAnswers::Gender), 2);
    UserDefaults::standard().setInteger(PersonalPlanAnswers::keys().at(PersonalPlanAnswers::Age), -1);
    UserDefaults::standard().setInteger(PersonalPlanAnswers::keys().at(PersonalPlanAnswers::Place), 1);
    PersonalWorkoutViewController* q = openQuestionnaire(page);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(answerShown(q, PersonalPlanAnswers::Gender), "");
    EXPECT_EQ(answerShown(q, PersonalPlanAnswers::Age), "");
    EXPECT_EQ(answerShown(q, PersonalPlanAnswers::Place), "At home");
}

// Install on the page: the banner for three seconds once the plan is made; the installer's message
// and the answers kept when it could not be written whole.
TEST_P(QuestionnaireScreenTest, InstallSaysWhetherThePlanWasMade)
{
    ExtrasDetailViewController* page = openPersonalPage();
    ASSERT_NE(page, nullptr);
    UserDefaults& defaults = UserDefaults::standard();
    const int answers[] = {0, 2, 0, 0, 1, 0};
    // Writes the answers straight to the defaults, so the install is tested without going through
    // the questionnaire.
    for (int q = 0; q < 6; ++q)
        defaults.setInteger(PersonalPlanAnswers::keys().at(q), answers[q]);

    int statements = 0;
    // Only statements containing "INTO WORKOUT" are counted, since || stops early for the others.
    // The first two give 1 and 2 and pass; the third gives 3 and is refused, as are later ones, so
    // the install breaks off after part of its writing.
    DBConnection::setStatementHookForTesting([&](const QString& sql) { return !sql.contains("INTO WORKOUT") || ++statements < 3; });
    StatusBarMessage::resetForTesting();
    ASSERT_TRUE(page->installButton()->tap());
    flush();
    DBConnection::setStatementHookForTesting({});
    EXPECT_EQ(StatusBarMessage::shownMessages(), QStringList {"The extra could not be installed."});
    EXPECT_TRUE(PersonalPlanAnswers::allAnswered(defaults));
    // The counter is still absent after the failed attempt and becomes "1" only after the
    // successful one below.
    EXPECT_FALSE(PersonalPlanKeychain::text(PersonalPlanKeychain::kCounterKey).has_value());
    clock().advance(5000);

    // Empties the log of shown messages, so the count of 1 further down covers the second attempt
    // alone.
    StatusBarMessage::resetForTesting();
    // No answers are entered again: this attempt succeeds on those the failed one left in place.
    ASSERT_TRUE(page->installButton()->tap());
    flush();
    EXPECT_EQ(StatusBarMessage::visibleMessage(), "Your personal plan is in the Workouts list.");
    screenshot("personal-plan-installed-" + profile());
    // 2999 ms and then 1 more make exactly 3000, which pins the banner's end to the millisecond.
    clock().advance(2999);
    EXPECT_TRUE(StatusBarMessage::isVisible());
    clock().advance(1);
    EXPECT_FALSE(StatusBarMessage::isVisible());
    EXPECT_EQ(StatusBarMessage::shownMessages().size(), 1);
    EXPECT_EQ(PersonalPlanKeychain::text(PersonalPlanKeychain::kCounterKey), "1");
    // A successful install uses the answers up, unlike the failed one above.
    EXPECT_FALSE(PersonalPlanAnswers::allAnswered(defaults));
}

// The lambda supplies the name suffixes because gtest allows only letters, digits and underscores,
// which "phone-4.7" breaks. The parameter is a const char*, so it is wrapped in std::string to
// compare text rather than pointers.
INSTANTIATE_TEST_SUITE_P(Devices, QuestionnaireScreenTest, ::testing::Values("phone-4.7", "tablet"),
                         [](const auto& info) { return std::string(info.param) == "tablet" ? "Tablet" : "Phone"; });
