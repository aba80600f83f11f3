#include "support/LaunchedProgramTest.h"
#include "support/TestDatabase.h"

#include "app/Tolvane2AppDelegate.h"
#include "core/shell/TabBarViewController.h"
#include "core/startup/SampleWorkoutWriter.h"
#include "core/widgets/CustomTextField.h"
#include "logging/ExerciseAddLogViewController.h"
#include "workouts/WorkoutAddViewController.h"
#include "workouts/WorkoutExerciseListViewController.h"
#include "workouts/WorkoutViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/gestures/GestureHint.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/Keyboard.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QFile>

using namespace platform;

// The Workouts tab of the whole program, launched on an empty data root as a new user finds it.
class WorkoutsTabTest : public tolvane::test::LaunchedProgramTest
{
protected:
    void SetUp() override
    {
        LaunchedProgramTest::SetUp();
        startWithoutDefaultsOrHealthStore();
        useSmallCatalogue();
    }

    // Launches until start-up has finished and opens the Workouts tab; its first-time hint is
    // seen (screenshot) and tapped away.
    WorkoutViewController* openWorkoutsTab(const QString& profile)
    {
        TabBarViewController* tabs = launchProgram(profile);
        EXPECT_NE(tabs, nullptr);
        if (!tabs || !tabs->tapTab(QStringLiteral("Workouts")))
            return nullptr;
        flush();
        EXPECT_NE(GestureHint::visible(), nullptr);
        screenshot("workouts-hint-" + profile);
        while (GestureHint::tapVisible()) {
        }
        ViewController* tab = tabs->selectedViewController();
        if (auto* split = qobject_cast<SplitViewController*>(tab))
            tab = split->masterViewController();
        auto* stack = qobject_cast<NavigationController*>(tab);
        return stack ? qobject_cast<WorkoutViewController*>(stack->rootViewController()) : nullptr;
    }

    // The form on top of the list: presented in a stack of its own on a phone, pushed on a tablet.
    static WorkoutAddViewController* topForm(WorkoutViewController* list)
    {
        ViewController* top = list->presentedViewController() ? list->presentedViewController()
                                                              : list->navigationController()->topViewController();
        if (auto* stack = qobject_cast<NavigationController*>(top))
            top = stack->topViewController();
        return qobject_cast<WorkoutAddViewController*>(top);
    }

    // The sample first, a new workout and the form of an existing one.
    void listAndForms(const QString& profile)
    {
        WorkoutViewController* list = openWorkoutsTab(profile);
        ASSERT_NE(list, nullptr);
        const QString sample = SampleWorkoutWriter::sampleWorkoutName();
        ASSERT_EQ(list->workoutNameArray(), QStringList {sample});
        if (profile == "tablet") {
            auto* detail = qobject_cast<NavigationController*>(list->splitViewController()->detailViewController());
            ASSERT_NE(detail, nullptr);
            EXPECT_EQ(detail->rootViewController()->title(), sample) << "the first workout, without a tap";
        }
        screenshot("workouts-list-" + profile);

        // A new workout: modal on a phone, pushed beside the detail on a tablet.
        ASSERT_TRUE(list->navigationController()->tapBarButton("Add"));
        flush();
        auto* form = topForm(list);
        ASSERT_NE(form, nullptr);
        form->workoutNameTextfield()->enterText("Upper Body");
        TextView* description = form->descriptionTextView();
        ASSERT_TRUE(description->becomeFirstResponder());
        description->enterText("Chest, back and arms on Mondays and Thursdays.");
        flush();
        Keyboard* keyboard = window().findChild<Keyboard*>();
        ASSERT_NE(keyboard, nullptr);
        EXPECT_TRUE(keyboard->isShown());
        const QRect field(description->mapTo(window().view(), QPoint(0, 0)), description->size());
        EXPECT_LE(field.bottom(), keyboard->visibleFrame().top()) << "the description stays above the keyboard";
        screenshot("workouts-new-form-" + profile);
        ASSERT_TRUE(form->saveWorkout());
        flush();
        EXPECT_EQ(list->workoutNameArray(), (QStringList {"Upper Body", sample}));

        // The form of an existing workout, by its detail button.
        ASSERT_TRUE(list->tableView()->tapAccessory(IndexPath::forRow(1, 0)));
        flush();
        form = topForm(list);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->workoutNameTextfield()->text(), sample);
        screenshot("workouts-edit-form-" + profile);
        ASSERT_TRUE(list->navigationController()->tapBackButton());
        flush();
        ASSERT_TRUE(list->navigationController()->tapBarButton("Edit"));
        flush();
        screenshot("workouts-list-editing-" + profile);
        ASSERT_TRUE(list->navigationController()->tapBarButton("Done"));

        // The picker as the exercise detail opens it in the Exercises tab (on a tablet in its
        // detail): one workout ticked, Save appends the exercise to it.
        auto* tabs = qobject_cast<TabBarViewController*>(window().rootViewController());
        ASSERT_TRUE(tabs->tapTab(QStringLiteral("Exercises")));
        ViewController* exercisesTab = tabs->selectedViewController();
        if (auto* split = qobject_cast<SplitViewController*>(exercisesTab))
            exercisesTab = split->detailViewController();
        auto* exercisesStack = qobject_cast<NavigationController*>(exercisesTab);
        ASSERT_NE(exercisesStack, nullptr);
        auto* picker = new WorkoutViewController;
        picker->setExerciseArray({"Barbell Squat", "Legs", "", "", "", "", "", "", "", "100059"});
        picker->setAddingToWorkout(true);
        exercisesStack->pushViewController(picker, false);
        flush();
        ASSERT_TRUE(picker->tableView()->tapRow(IndexPath::forRow(1, 0)));
        screenshot("workouts-picker-" + profile);
        ASSERT_TRUE(exercisesStack->tapBarButton("Save"));
        flush();
        EXPECT_NE(exercisesStack->topViewController(), picker);
        // A second entry of the exercise, after the sample's last row (11).
        EXPECT_EQ(tolvane::test::tableRows("SELECT order_nr FROM WORKOUT WHERE workout_name = ? AND "
                                           "workout_exercise_name = 'Barbell Squat' ORDER BY workout_id",
                                           {sample}),
                  (QList<QStringList> {{"10"}, {"12"}}));
    }
};

TEST_F(WorkoutsTabTest, OnAPhoneTheSampleWorkoutIsFirstAndTheFormOpensModally) { listAndForms("phone-4.7"); }

TEST_F(WorkoutsTabTest, OnATabletTheSampleWorkoutIsShownAndTheFormIsPushed) { listAndForms("tablet"); }

// The main road of a training day: the Workouts tab, the sample workout, its first entry's pencil,
// two sets; they are stored and the rows mark the entry as logged today.
TEST_F(WorkoutsTabTest, FromTheWorkoutsTabTwoSetsAreLoggedForTheSamplesFirstEntry)
{
    WorkoutViewController* list = openWorkoutsTab("phone-4.7");
    ASSERT_NE(list, nullptr);
    const QString sample = SampleWorkoutWriter::sampleWorkoutName();
    ASSERT_TRUE(list->tableView()->tapRow(IndexPath::forRow(0, 0)));
    flush();
    auto* rows = qobject_cast<WorkoutExerciseListViewController*>(window().topViewController());
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->workoutName(), sample);
    EXPECT_EQ(rows->title(), sample);
    ASSERT_NE(GestureHint::visible(), nullptr) << "the pencil's first-time hint";
    while (GestureHint::tapVisible()) {
    }
    screenshot("workouts-rows-phone-4.7");

    // Row 0 is the first day's header; the first entry follows it.
    const IndexPath first = IndexPath::forRow(1, 0);
    const QString exercise = rows->exercisesForWorkoutArray().value(1).name;
    const auto pencil = [&] {
        TableViewCell* cell = rows->tableView()->cellForRowAtIndexPath(first);
        return cell ? qobject_cast<Button*>(cell->accessoryView()) : nullptr;
    };
    ASSERT_NE(pencil(), nullptr);
    EXPECT_EQ(pencil()->backgroundImageName(), "pencil");
    ASSERT_TRUE(pencil()->tap());
    flush();
    auto* logging = qobject_cast<ExerciseAddLogViewController*>(window().topViewController());
    ASSERT_NE(logging, nullptr);
    EXPECT_EQ(logging->exerciseName(), exercise);
    for (const auto& [weight, reps] : {std::pair {"20", "12"}, std::pair {"22.5", "10"}}) {
        logging->backgroundTouched();
        ASSERT_TRUE(logging->weightTextField()->enterText(weight));
        ASSERT_TRUE(logging->repsTextField()->enterText(reps));
        ASSERT_TRUE(logging->addButton()->tap());
        flush();
    }
    EXPECT_EQ(tolvane::test::tableRows("SELECT exercise_name, workout_name, set_nr, weight, reps FROM LOG ORDER BY log_id"),
              (QList<QStringList> {{exercise, sample, " 1", "20", "12"}, {exercise, sample, " 2", "22.5", "10"}}));
    screenshot("workouts-two-sets-phone-4.7");

    ASSERT_TRUE(tapBackButton());
    flush();
    EXPECT_EQ(window().topViewController(), rows);
    ASSERT_NE(pencil(), nullptr);
    EXPECT_EQ(pencil()->backgroundImageName(), "pencil_filled");
}
