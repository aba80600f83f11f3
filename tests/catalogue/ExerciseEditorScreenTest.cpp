/*
 * Drives the exercise editor as a user would, on a phone and on a tablet, and checks messages,
 * form fields and the stored rows. The fixture opens the editor for a new exercise through the
 * catalogue menu and for an existing one with a record read from the database; save() taps the
 * right button and waits. The tests cover the checks before storing, a failed save and its retry
 * on the same form, the spread of a rename to sets and entries, the group picker and the muscle
 * selector. One shared session, shootAll(), takes the pictures for both devices.
 */
#include "CatalogueScreenTest.h"

#include "catalogue/ExerciseAddViewController.h"
#include "catalogue/MuscleRegionTable.h"
#include "catalogue/MuscleSelector.h"
#include "core/widgets/CustomTextField.h"
#include "core/widgets/PKHPickerContainerView.h"
#include "workouts/WorkoutRowsData.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/CoverFlowView.h"
#include "platform/ui/controls/ImagePagerView.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/presentation/PopoverController.h"

using tolvane::test::execute;
using tolvane::test::tableRows;

class ExerciseEditorScreenTest : public CatalogueScreenTest
{
protected:
    void TearDown() override
    {
        // Test hooks are static, so one left behind by an assertion that ended a test early would
        // go on rejecting statements in the teardown and in later tests.
        DBConnection::setStatementHookForTesting({});
        CatalogueScreenTest::TearDown();
    }
    // The editor as the openers push it: the menu's "+" (none), the list's row in editing (a record).
    ExerciseAddViewController* openEditor(const QString& name = QString())
    {
        NavigationController* stack = isPad() ? detailStackOf(TabRole::Exercises) : stackOf(TabRole::Exercises);
        if (name.isEmpty()) {
            exercisesMenu()->addExercise();
        } else {
            // The ten columns are selected in the order in which the record is filled. The name
            // must belong to a stored exercise: without a match the list is empty, and reading it
            // by index would be out of range.
            const QStringList texts = tableRows("SELECT name, musclegroup, primary_muscle, secondary_muscle, icon, image, "
                                                "video, description, skill_level, id FROM EXERCISE WHERE name = ?",
                                                {name})
                                          .value(0);
            auto* editor = new ExerciseAddViewController;
            editor->setExerciseDetails({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7],
                                        texts[8], texts[9]});
            editor->setTitle("Edit");
            stack->pushViewController(editor, true);
        }
        flush();
        // The editor is looked up on the stack instead of being returned directly, since for a new
        // exercise the menu creates it.
        return topOf<ExerciseAddViewController>(stack);
    }
    void save(ExerciseAddViewController* editor)
    {
        // Used for saves that succeed and for ones that are refused. After a success the editor is
        // off the stack, so callers keep what they need from it beforehand.
        editor->rightButton()->tap();
        settle();
        flush();
    }
    static QString message() { return platform::StatusBarMessage::lastMessage(); }
    void shootAll(const QString& device)
    {
        const QString edited = tableRows("SELECT name FROM EXERCISE WHERE musclegroup = 'Back' ORDER BY name LIMIT 1")
                                   .value(0)
                                   .value(0);
        ExerciseAddViewController* editor = openEditor(edited);
        ASSERT_NE(editor, nullptr);
        MuscleSelector* selector = editor->muscleSelector();
        // Both ways lead to region 4, the back: the tablet's covers can be addressed directly,
        // while the phone's pager starts at region 0 and moves one region with each swipe.
        if (isPad()) {
            selector->coverflow()->bringCoverToFront(4);
        } else {
            for (int i = 0; i < 4; ++i)
                selector->imagePager()->swipe(true);
        }
        screenshot("exercise-editor-" + device + "-muscle");
        // Button 2 is the third name of the region, which for the back is Latissimus Dorsi.
        selector->muscleButton(2)->tap();
        screenshot("exercise-editor-" + device + "-muscle-chosen");
        editor->segControl()->tapSegment(0);
        screenshot("exercise-editor-" + device + "-image");
        editor->segControl()->tapSegment(2);
        editor->descriptionTextView()->becomeFirstResponder();
        flush();
        screenshot("exercise-editor-" + device + "-description-keyboard");
        editor->descriptionTextView()->resignFirstResponder();
        flush();
        // The picker is opened for its picture and then cancelled, so the group of the exercise
        // stays as it was.
        editor->openMusclegroupPicker();
        flush();
        screenshot("exercise-editor-" + device + "-group-picker");
        editor->cancelButtonPressed();
        flush();
        // A new exercise's form as it opens.
        stackOf(TabRole::Exercises)->popToRootViewController(false);
        // A tablet pushes the editor on the detail stack, so that one has to be emptied as well
        // before the new form is opened.
        if (isPad())
            detailStackOf(TabRole::Exercises)->popToRootViewController(false);
        flush();
        // With tips on, the first comes 0.6 s after the form appears.
        platform::UserDefaults::standard().setBool("ShowTipps", true);
        ExerciseAddViewController* created = openEditor();
        ASSERT_NE(created, nullptr);
        clock().advance(700);
        EXPECT_EQ(created->muscleSelector()->visibleTip(), "Swipe here to select the muscle.");
        screenshot("exercise-editor-" + device + "-new");
    }
    static QStringList row(const QString& name)
    {
        // Returns the ten columns of one exercise as a flat list. For an unknown name the list is
        // empty, so a comparison with it fails instead of crashing.
        return tableRows("SELECT name, musclegroup, primary_muscle, secondary_muscle, icon, image, video, description, "
                         "skill_level, id FROM EXERCISE WHERE name = ?",
                         {name})
            .value(0);
    }
};

TEST_F(ExerciseEditorScreenTest, ANewExerciseIsCheckedThenStoredWithItsDefaults)
{
    launch();
    RunState& state = delegate()->runState();
    // A marker: saving a new exercise must leave the name in the run state alone, which the last
    // line of the test checks. An edit, in contrast, puts the new name there.
    state.setExerciseNameForDB("Shown Before");
    const QString existing = tableRows("SELECT name FROM EXERCISE LIMIT 1").value(0).value(0);
    const QString count = tableRows("SELECT COUNT(*) FROM EXERCISE").value(0).value(0);
    ExerciseAddViewController* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "New Exercise");
    EXPECT_TRUE(editor->exerciseNameEmpty());

    // Empty name, then empty group: their messages and nothing written.
    save(editor);
    EXPECT_EQ(message(), "Please enter execise name");
    editor->exerciseNameField()->enterText("Cable Row");
    save(editor);
    EXPECT_EQ(message(), "Please select muscle group");
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE").value(0).value(0), count);

    // The picker gives a new exercise the first group at once.
    editor->openMusclegroupPicker();
    ASSERT_NE(editor->musclegroupPickerView(), nullptr);
    EXPECT_EQ(editor->muscleGroup(), "Abdominals");
    EXPECT_EQ(editor->musclegroupNameField()->text(), "Abdominals");
    // Row 2 is "Back", since the groups begin with Abdominals, Arms, Back and Chest.
    ASSERT_TRUE(editor->musclegroupPickerView()->pickerView()->pickRow(2, 0));
    editor->doneButtonPressed();
    flush();
    EXPECT_EQ(editor->musclegroupPickerView(), nullptr);
    EXPECT_EQ(editor->muscleGroup(), "Back");

    // Another exercise's name: refused, the form as it was.
    editor->exerciseNameField()->selectAll();
    // The backspace removes the selected text, after which the rest is typed into an empty field.
    // Without it and the selection, the new text would be added to "Cable Row".
    editor->exerciseNameField()->enterText("\b" + existing);
    save(editor);
    EXPECT_EQ(message(), "Exercise with this name already exists. Please choose another name.");
    // A refused save must not close the form or clear what was typed, so that the user can correct
    // the name and go on.
    EXPECT_EQ(topOf<ExerciseAddViewController>(editor->navigationController()), editor);
    EXPECT_EQ(editor->exerciseNameField()->text(), existing);
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE").value(0).value(0), count);

    // A failed insert says so and keeps the form.
    editor->exerciseNameField()->selectAll();
    editor->exerciseNameField()->enterText("\b" + existing.toUpper() + "  ");
    // Just the insert into EXERCISE is rejected; the queries that check the name still run, so the
    // failure arises at the storing itself.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("INSERT INTO EXERCISE"); });
    save(editor);
    DBConnection::setStatementHookForTesting({});
    EXPECT_EQ(message(), "The exercise was not saved. Please try again.");
    ASSERT_EQ(topOf<ExerciseAddViewController>(stackOf(TabRole::Exercises)), editor);
    // The button must be usable again after the failure, since the retry below goes through it on
    // the same form.
    EXPECT_TRUE(editor->rightButton()->isEnabled());

    // Letter case and trailing spaces make another name.
    NavigationController* stack = editor->navigationController();
    save(editor);
    EXPECT_EQ(message(), "Exercise saved");
    // A muscle, picture or description that was never set is stored as its fixed text, such as
    // "PMMMMM" or "Add description here...". The two trailing spaces of the name are kept.
    EXPECT_EQ(row(existing.toUpper() + "  "),
              (QStringList {existing.toUpper() + "  ", "Back", "PMMMMM", "SMMMMM", "icon", "image", "video",
                            "Add description here...", "skill", "id"}));
    EXPECT_EQ(stack->topViewController(), exercisesMenu());
    EXPECT_EQ(state.exerciseNameForDB(), "Shown Before");
}

TEST_F(ExerciseEditorScreenTest, AnEditUnderANewNameReachesSetsAndEntriesOnlyOnceStored)
{
    launch();
    ASSERT_TRUE(execute("INSERT INTO EXERCISE VALUES ('My Dips', 'Arms', 'PMMMMM', 'SMMMMM', 'icon', 'image', 'video', "
                        "'Mine.', 'skill', 'id')"));
    // The workout has a header titled like the exercise next to the real entry, to show further
    // down that a rename changes the entry and not the header.
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                        "exercise_musclegroup, exercise_id) VALUES ('Push', NULL, '0', 'NO', NULL, NULL), "
                        "('Push', 'My Dips', '1', 'YES', NULL, 'id'), ('Push', 'My Dips', '2', 'NO', 'Arms', 'id')"));
    ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, "
                        "exercise_musclegroup, exercise_id) VALUES ('My Dips', 'Push', '1', '0', '12', '', "
                        "'2026-12-01 10:00:00 +0000', 'Arms', 'id')"));
    // Counts the "ExerciseUpdated" notifications: none may go out for a failed save, and exactly
    // one for the save that succeeds.
    int updates = 0;
    QObject observer;
    platform::NotificationCenter::defaultCenter().addObserver(&observer, "ExerciseUpdated",
                                                              [&](const platform::Notification&) { ++updates; });
    ExerciseAddViewController* editor = openEditor("My Dips");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->exerciseNameEmpty());
    EXPECT_EQ(editor->descriptionTextView()->text(), "Mine.");

    // The picker opens on the exercise's group; Cancel puts it back.
    editor->openMusclegroupPicker();
    // The picker starts on row 1, "Arms", the group of the exercise, and opening it does not
    // change that group. A new exercise, which has none, is given the first one instead.
    EXPECT_EQ(editor->musclegroupPickerView()->pickerView()->selectedRowInComponent(0), 1);
    EXPECT_EQ(editor->muscleGroup(), "Arms");
    ASSERT_TRUE(editor->musclegroupPickerView()->pickerView()->pickRow(3, 0));
    // A picked row takes effect in the form at once, before Done. Cancel therefore has to bring
    // back the group from before the picker was opened.
    EXPECT_EQ(editor->muscleGroup(), "Chest");
    editor->cancelButtonPressed();
    EXPECT_EQ(editor->muscleGroup(), "Arms");
    EXPECT_EQ(editor->musclegroupNameField()->text(), "Arms");
    editor->openMusclegroupPicker();
    ASSERT_TRUE(editor->musclegroupPickerView()->pickerView()->pickRow(3, 0));
    editor->doneButtonPressed();

    editor->exerciseNameField()->selectAll();
    editor->exerciseNameField()->enterText("\bDips On Chairs");
    const QList<QStringList> before = tableRows("SELECT * FROM LOG") + tableRows("SELECT * FROM WORKOUT");
    // One of the three updates is made to fail, so the checks below can show that neither the
    // exercise nor its sets are left renamed on their own.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("UPDATE WORKOUT"); });
    save(editor);
    DBConnection::setStatementHookForTesting({});
    EXPECT_EQ(message(), "The exercise was not saved. Please try again.");
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(row("My Dips").value(1), "Arms");
    EXPECT_EQ(tableRows("SELECT * FROM LOG") + tableRows("SELECT * FROM WORKOUT"), before);
    ASSERT_EQ(topOf<ExerciseAddViewController>(stackOf(TabRole::Exercises)), editor);
    EXPECT_EQ(editor->exerciseNameField()->text(), "Dips On Chairs");

    // The same form is saved again without typing anything: the name and group entered before the
    // failure must still be in it.
    save(editor);
    EXPECT_EQ(message(), "Exercise details updated");
    EXPECT_EQ(updates, 1);
    // Other screens find the exercise by the name in the run state, so it has to follow the
    // rename, but not before the new name is stored.
    EXPECT_EQ(delegate()->runState().exerciseNameForDB(), "Dips On Chairs");
    EXPECT_EQ(row("Dips On Chairs"), (QStringList {"Dips On Chairs", "Chest", "PMMMMM", "SMMMMM", "icon", "image", "video",
                                               "Mine.", "skill", "id"}));
    EXPECT_EQ(tableRows("SELECT exercise_name, exercise_musclegroup FROM LOG"), (QList<QStringList> {{"Dips On Chairs", "Chest"}}));
    EXPECT_EQ(tableRows("SELECT workout_exercise_name, is_separator FROM WORKOUT WHERE workout_name = 'Push' "
                        "ORDER BY order_nr"),
              (QList<QStringList> {{"", "NO"}, {"My Dips", "YES"}, {"Dips On Chairs", "NO"}}));
    // The rows screen finds the entry's exercise under its new name; the header keeps its title.
    WorkoutRowsData rows;
    const WorkoutRowsData::Contents push = rows.readWorkout("Push");
    ASSERT_TRUE(push.read);
    // An entry whose name no longer matched an exercise would be the danger after a rename; the
    // reader reports the workout as not broken.
    EXPECT_FALSE(push.broken);
}

TEST_F(ExerciseEditorScreenTest, TheMuscleSelectorListsEachRegionAndStoresTheEnglishName)
{
    launch();
    ExerciseAddViewController* editor = openEditor();
    MuscleSelector* selector = editor->muscleSelector();
    platform::ImagePagerView* pager = selector->imagePager();
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->numberOfImages(), 10);
    EXPECT_TRUE(selector->shownMuscleTitles().isEmpty());

    // Indexed by region. Region 0 is the overview of the body and has no names. A title is a
    // space, the number, a dot, a space and then the muscle, which makes four characters before
    // the name.
    const QStringList expected[10] = {
        {},
        {" 1. Rectus Abdominis", " 2. External Oblique", " 3. Internal Oblique"},
        {" 1. Biceps Brachii", " 2. Brachioradialis", " 3. Flexor Carpi Ulnaris"},
        {" 1. Triceps Brachii", " 2. Flexor Carpi Ulnaris", " 3. Brachioradialis"},
        {" 1. Trapezius", " 2. Infraspinatus", " 3. Latissimus Dorsi"},
        {" 1. Pectoralis Major", " 2. Pectoralis Minor"},
        {" 1. Deltoid", " 2. Trapezius"},
        {" 1. Deltoid", " 2. Trapezius"},
        {" 1. Quadriceps Femoris", " 2. Adductor", " 3. Tibialis Anterior"},
        {" 1. Gluteus Maximus", " 2. Biceps Femoris", " 3. Gastrocnemius"},
    };
    // The pager stands on region 0 at the start, so the loop begins at 1 and each swipe moves it
    // on by one, up to region 9.
    for (int region = 1; region < 10; ++region) {
        ASSERT_TRUE(pager->swipe(true));
        EXPECT_EQ(selector->region(), region);
        EXPECT_EQ(selector->shownMuscleTitles(), expected[region]) << region;
        EXPECT_FALSE(selector->setButtonsShown());
        // A tap on the last name shows it with both set buttons; a tap on the picture goes back.
        const int last = int(expected[region].size()) - 1;
        ASSERT_TRUE(selector->muscleButton(last)->tap());
        EXPECT_TRUE(selector->shownMuscleTitles().isEmpty());
        // Dropping the first four characters turns " 3. Latissimus Dorsi" into "Latissimus Dorsi",
        // the title that is shown once a muscle is chosen.
        EXPECT_EQ(selector->selectedMuscleTitle(), expected[region][last].mid(4));
        EXPECT_TRUE(selector->setButtonsShown());
        pager->tapImage();
        EXPECT_EQ(selector->shownMuscleTitles(), expected[region]);
    }

    // Back in the back region: the same muscle as primary and secondary, English as stored.
    pager->setCurrentIndex(4);
    selector->regionChanged(4);
    ASSERT_TRUE(selector->muscleButton(2)->tap());
    ASSERT_TRUE(selector->primaryButton()->tap());
    EXPECT_EQ(message(), "You've just set the primary muscle");
    ASSERT_TRUE(selector->secondaryButton()->tap());
    // The two entries are the primary and the secondary muscle. The same muscle is accepted for
    // both, and the name comes without its number.
    EXPECT_EQ(editor->musclesTosave(), (QStringList {"Latissimus Dorsi", "Latissimus Dorsi"}));

    // A swipe after a tap shows the next region's names; the overview hides everything.
    pager->tapImage();
    ASSERT_TRUE(selector->muscleButton(0)->tap());
    ASSERT_TRUE(pager->swipe(true));
    EXPECT_EQ(selector->shownMuscleTitles(), expected[5]);
    EXPECT_FALSE(selector->setButtonsShown());
    ASSERT_TRUE(selector->muscleButton(0)->tap());
    // The index is put on region 1 and a swipe back then leads to the overview, so the change to
    // region 0 reaches the selector the way a user would cause it.
    pager->setCurrentIndex(1);
    ASSERT_TRUE(pager->swipe(false));
    EXPECT_TRUE(selector->shownMuscleTitles().isEmpty());
    EXPECT_FALSE(selector->setButtonsShown());

    // Image and Description hide the selector; Muscle brings the region's names back.
    ASSERT_TRUE(pager->swipe(true));
    // A muscle is chosen before the segments are switched. The check at the end shows that coming
    // back to Muscle brings the list of names, not the single chosen title.
    ASSERT_TRUE(selector->muscleButton(1)->tap());
    ASSERT_TRUE(editor->segControl()->tapSegment(2));
    // Visibility is asked relative to the editor's view, so the answer does not depend on whether
    // the view itself is on screen.
    EXPECT_FALSE(pager->isVisibleTo(editor->view()));
    EXPECT_TRUE(editor->descriptionTextView()->isVisibleTo(editor->view()));
    ASSERT_TRUE(editor->segControl()->tapSegment(1));
    EXPECT_EQ(selector->shownMuscleTitles(), expected[1]);
}

TEST_F(ExerciseEditorScreenTest, OnATabletThePickerIsAPopoverAndADoubleTapTurnsTheCoverBack)
{
    launch("tablet");
    ExerciseAddViewController* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->openMusclegroupPicker();
    platform::PopoverController* popover = editor->popoverController();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isPopoverVisible());
    // A tap outside must not close the picker. Done or Cancel has to end it, since these decide
    // whether the picked group is kept.
    EXPECT_FALSE(popover->tapOutside());
    EXPECT_TRUE(popover->isPopoverVisible());
    editor->doneButtonPressed();
    flush();
    EXPECT_FALSE(popover->isPopoverVisible());
    // Nothing was picked, so Done keeps the first group, which the form received when the picker
    // opened.
    EXPECT_EQ(editor->muscleGroup(), "Abdominals");

    MuscleSelector* selector = editor->muscleSelector();
    platform::CoverFlowView* covers = selector->coverflow();
    ASSERT_NE(covers, nullptr);
    EXPECT_EQ(covers->numberOfCovers(), 10);
    // The covers are numbered like the regions of the phone's pager, so cover 6 lists the same two
    // muscles as region 6 there.
    ASSERT_TRUE(covers->bringCoverToFront(6));
    EXPECT_EQ(selector->shownMuscleTitles(), (QStringList {" 1. Deltoid", " 2. Trapezius"}));
    ASSERT_TRUE(selector->muscleButton(0)->tap());
    EXPECT_EQ(selector->selectedMuscleTitle(), "Deltoid");
    ASSERT_TRUE(covers->doubleTapFrontCover());
    // The clock is moved on by the length of the flip, so the names and buttons are checked when
    // the cover has finished turning and not halfway.
    clock().advance(platform::CoverFlowView::kFlipMSecs);
    EXPECT_FALSE(covers->isFlipping());
    EXPECT_EQ(selector->shownMuscleTitles(), (QStringList {" 1. Deltoid", " 2. Trapezius"}));
    EXPECT_FALSE(selector->setButtonsShown());
}

// The three segments, the selector with a muscle chosen, the keyboard up under the description,
// the group picker and a new form.
TEST_F(ExerciseEditorScreenTest, ScreenshotsPhone)
{
    launch();
    shootAll("phone");
}

TEST_F(ExerciseEditorScreenTest, ScreenshotsTablet)
{
    launch("tablet");
    shootAll("tablet");
}
