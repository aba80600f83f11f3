/*
 * Tests the form that creates and renames workouts, from the tap that opens it to the rows it
 * leaves in the database. Each test compares what the form reports, what the list shows and what
 * the tables hold, since a failed save must leave all of them in agreement. Failures are brought
 * about with a statement hook that refuses chosen SQL, and changes from elsewhere by writing to
 * the database while a form is open.
 */
#include "workouts/WorkoutListScreensTest.h"

#include "platform/foundation/Analytics.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/controls/TextView.h"

using namespace platform;
using namespace tolvane::test;

namespace {

const QString kExists = "Workout with this name already exists. Please choose another name.";
const QString kNotSaved = "The workout could not be saved. Please try again.";

} // namespace

class WorkoutAddViewControllerTest : public WorkoutListScreensTest
{
protected:
    // "+" on the list: on a phone the form of a new workout comes up in a stack of its own.
    WorkoutAddViewController* openNewForm()
    {
        EXPECT_TRUE(tapBarButton("Add"));
        flush();
        WorkoutAddViewController* form = topForm();
        EXPECT_NE(form, nullptr);
        return form;
    }
    // Rows follow the list's current order, so the same workout can need another row once a new
    // one is listed above it. The result may be null; callers check it.
    WorkoutAddViewController* openEditForm(WorkoutViewController* list, int row)
    {
        EXPECT_TRUE(list->tableView()->tapAccessory(IndexPath::forRow(row, 0)));
        flush();
        return topForm();
    }
};

// The cases share one database, so each stored workout is still there for those after it. "Legs"
// is taken from the start, while "legs" and "Legs " pass because names are compared exactly.
TEST_F(WorkoutAddViewControllerTest, ANewWorkoutIsListedFirstAndATakenNameIsRefusedWithTheFormKeptOpen)
{
    WorkoutViewController* list = showList();
    const struct
    {
        QString name;
        QString message; // "Workout saved": stored, the form closes
    } cases[] = {
        {"", "Please enter workout name"},
        {"Legs", kExists},
        {"legs", "Workout saved"},     // letter case counts
        {"Legs ", "Workout saved"},    // so does a trailing space
        {"   ", "Workout saved"},      // spaces are a name
        {"Upper Body", "Workout saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Events of earlier rounds would otherwise satisfy the check for the creation event at the
        // end of this one.
        Analytics::clearForTesting();
        WorkoutAddViewController* form = openNewForm();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->title(), "New");
        EXPECT_EQ(visibleBarButtons(), (QStringList {"Cancel", "Save"}));
        EXPECT_TRUE(form->workoutNameEmpty());
        typeName(form, c.name);
        // Taken after typing and before saving, so that a difference can only come from the save
        // or the cancel.
        const QList<QStringList> before = namesInTables();
        // The expected message also decides which of the two outcomes below is checked.
        const bool stored = c.message == "Workout saved";
        EXPECT_EQ(form->saveWorkout(), stored);
        flush();
        EXPECT_EQ(StatusBarMessage::lastMessage(), c.message);
        if (!stored) {
            // A refusal changes nothing and leaves the user's input where it was.
            ASSERT_EQ(topForm(), form);
            EXPECT_EQ(form->workoutNameTextfield()->text(), c.name);
            EXPECT_EQ(namesInTables(), before);
            ASSERT_TRUE(tapBarButton("Cancel"));
            flush();
            EXPECT_EQ(namesInTables(), before);
            continue;
        }
        EXPECT_EQ(topScreen(), "WorkoutViewController");
        EXPECT_EQ(rowTexts(list).first(), c.name) << "order number 0";
        // The comparison in SQL is exact too, so this finds one row for the new name alone. Its
        // description is the placeholder text, which is stored when the user writes none.
        EXPECT_EQ(tableRows("SELECT order_nr, workout_description FROM WORKOUT WHERE workout_name = ?", {c.name}),
                  (QList<QStringList> {{"0", "Add description here..."}}));
        EXPECT_TRUE(Analytics::recordedEvents().contains("Selected View: Workout -> New Workout Created"));
    }
}

// Two different refusals hit the same open form, and then a third try succeeds. The signal, the
// form's own names and the list's names are watched to show that none of them runs ahead of the
// database.
TEST_F(WorkoutAddViewControllerTest, AFailedSaveKeepsTheFormOpenAndNoNameThatWasNotStoredIsListed)
{
    WorkoutViewController* list = showList();
    WorkoutAddViewController* form = openNewForm();
    ASSERT_NE(form, nullptr);
    QStringList created;
    QObject::connect(form, &WorkoutAddViewController::workoutCreated, [&](const QString& n) { created << n; });
    const QList<QStringList> before = namesInTables();

    // The insert fails; then another screen takes the name while the form is open.
    typeName(form, "Push");
    // The hook returns false for statements that begin with INSERT, which makes them fail; reads
    // still work. It is lifted right after the save, since addWorkout() below has to write.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("INSERT"); });
    EXPECT_FALSE(form->saveWorkout());
    DBConnection::setStatementHookForTesting({});
    EXPECT_EQ(StatusBarMessage::lastMessage(), kNotSaved);
    addWorkout({"Push", "5"});
    EXPECT_FALSE(form->saveWorkout());
    EXPECT_EQ(StatusBarMessage::lastMessage(), kExists);
    flush();
    ASSERT_EQ(topForm(), form);
    EXPECT_EQ(form->workoutNameTextfield()->text(), "Push");
    // "Push" is in the database by now but not in this array, so the refusal above cannot have
    // come from the array alone.
    EXPECT_EQ(form->workoutNameArray(), (QStringList {"Sample Workout", "Legs", "Arms"}));
    EXPECT_TRUE(created.isEmpty());
    EXPECT_EQ(list->workoutNameArray(), (QStringList {"Sample Workout", "Legs", "Arms"}));

    // With another name it goes through, and only then is the name added.
    typeName(form, "Pull");
    EXPECT_TRUE(form->saveWorkout());
    EXPECT_EQ(created, QStringList {"Pull"});
    EXPECT_EQ(form->workoutNameArray(), (QStringList {"Sample Workout", "Legs", "Arms", "Pull"}));
    flush();
    EXPECT_EQ(topScreen(), "WorkoutViewController");
    // "Pull" leads as the new workout. "Push" was stored behind the form's back and appears now
    // that the list has read the tables again.
    EXPECT_EQ(rowTexts(list), (QStringList {"Pull", "Sample Workout", "Legs", "Arms", "Push"}));
    // One entry for "Push" and one for "Pull"; the failed tries left nothing.
    EXPECT_EQ(namesInTables().size(), before.size() + 2);
}

// The name is kept both in the workout's rows and in the logged sets, so a rename has to change
// the two together. The same form goes through a refused name, a failed update and a success.
TEST_F(WorkoutAddViewControllerTest, ARenameCarriesTheNameToTheWorkoutsRowsAndLoggedSetsOrChangesNothing)
{
    WorkoutViewController* list = showList();
    // Reads the rows under the old and the new name in a fixed order, so the states before and
    // after can be compared row by row.
    const auto legs = [] {
        return tableRows("SELECT workout_name, order_nr, workout_description FROM WORKOUT "
                         "WHERE workout_name IN ('Legs', 'Leg Day') ORDER BY workout_id");
    };
    const QList<QStringList> before = legs();

    WorkoutAddViewController* form = openEditForm(list, 1);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->workoutNameEmpty());
    EXPECT_TRUE(form->isApproved());
    EXPECT_EQ(form->descriptionTextView()->text(), "Heavy legs");
    // Another workout's name is refused; a name typed and taken back is the workout's own.
    typeName(form, "Arms");
    EXPECT_FALSE(form->isApproved());
    EXPECT_FALSE(form->saveWorkout());
    EXPECT_EQ(StatusBarMessage::lastMessage(), kExists);
    typeName(form, "Legs");
    // Types an "x" and deletes it, so the text passes through "Legsx" and ends as the workout's
    // own name, which must not count as taken.
    form->workoutNameTextfield()->enterText("x\b");
    EXPECT_TRUE(form->isApproved());
    // The log's update fails: the workout's rows keep their name too.
    typeName(form, "Leg Day");
    // Only the update of LOG fails, so a change already made to the workout's rows must not remain
    // after the save gives up.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("UPDATE LOG"); });
    EXPECT_FALSE(form->saveWorkout());
    DBConnection::setStatementHookForTesting({});
    EXPECT_EQ(StatusBarMessage::lastMessage(), kNotSaved);
    flush();
    ASSERT_EQ(topForm(), form);
    EXPECT_EQ(legs(), before);
    EXPECT_EQ(namesInTables()[0], (QStringList {"LOG", "Legs", "1"}));

    // The retry needs no new typing: the form still holds "Leg Day" from the failed try.
    EXPECT_TRUE(form->saveWorkout());
    flush();
    EXPECT_EQ(StatusBarMessage::lastMessage(), "Workout name updated");
    EXPECT_EQ(topScreen(), "WorkoutViewController");
    EXPECT_EQ(rowTexts(list), (QStringList {"Sample Workout", "Leg Day", "Arms"})) << "in its place";
    // Only the first column is replaced, so the check also requires order numbers and descriptions
    // to be unchanged.
    QList<QStringList> renamed = before;
    for (QStringList& r : renamed)
        r[0] = "Leg Day";
    EXPECT_EQ(legs(), renamed);
    EXPECT_EQ(namesInTables()[0], (QStringList {"LOG", "Leg Day", "1"}));

    // A workout deleted elsewhere while its form is open is not brought back under a new name.
    form = openEditForm(list, 2);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->workoutName(), "Arms");
    // Deletes the rows directly in the database, so the open form still believes in a workout that
    // is gone.
    ASSERT_TRUE(execute("DELETE FROM WORKOUT WHERE workout_name = 'Arms'"));
    const QList<QStringList> afterDelete = namesInTables();
    typeName(form, "Biceps");
    EXPECT_FALSE(form->saveWorkout());
    flush();
    EXPECT_EQ(StatusBarMessage::lastMessage(), "This workout no longer exists.");
    EXPECT_EQ(topForm(), form);
    // Compared with the state after the deletion: a rename that inserted rows for "Biceps" would
    // show up here.
    EXPECT_EQ(namesInTables(), afterDelete);
    // The window now goes with the form open and its keyboard up, as at quit.
    EXPECT_TRUE(form->workoutNameTextfield()->hasFocus());
}

// The placeholder is ordinary text in the field, so it must give way when editing starts and come
// back only if nothing was written. The second half makes sure it never replaces a stored
// description that could not be read.
TEST_F(WorkoutAddViewControllerTest, TheDescriptionPlaceholderIsTextOfTheFieldAndAnUnreadDescriptionIsKept)
{
    WorkoutViewController* list = showList();
    WorkoutAddViewController* form = openNewForm();
    ASSERT_NE(form, nullptr);
    TextView* description = form->descriptionTextView();
    EXPECT_EQ(description->text(), "Add description here...");
    ASSERT_TRUE(description->becomeFirstResponder());
    EXPECT_EQ(description->text(), "");
    // Touching the background ends the editing; as the field is empty, the placeholder returns.
    form->backgroundTouched();
    EXPECT_FALSE(description->isEditing());
    EXPECT_EQ(description->text(), "Add description here...");
    ASSERT_TRUE(description->becomeFirstResponder());
    description->enterText("Chest and back");
    // This time the field holds text, so the end of editing leaves it alone and the save stores
    // it.
    form->backgroundTouched();
    typeName(form, "Push");
    ASSERT_TRUE(form->saveWorkout());
    flush();
    EXPECT_EQ(tableRows("SELECT workout_description FROM WORKOUT WHERE workout_name = 'Push'"),
              QList<QStringList> {{"Chest and back"}});

    // Legs' description cannot be read: the field shows the placeholder, and a rename keeps the
    // stored text unless the user writes a new one.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("SELECT workout_description"); });
    // Row 2 and not 1, because "Push" was just added at the top: Push, Sample Workout, Legs.
    form = openEditForm(list, 2);
    DBConnection::setStatementHookForTesting({});
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->workoutName(), "Legs");
    EXPECT_EQ(form->descriptionTextView()->text(), "Add description here...");
    typeName(form, "Leg Day");
    ASSERT_TRUE(form->saveWorkout());
    flush();
    // DISTINCT folds equal texts into one, so a single "Heavy legs" means that every row of the
    // workout kept it and none took the placeholder.
    EXPECT_EQ(tableRows("SELECT DISTINCT workout_description FROM WORKOUT WHERE workout_name = 'Leg Day'"),
              QList<QStringList> {{"Heavy legs"}});
}
