/*
 * Drives the rows screen of a workout in the launched program and compares what it shows with what
 * the WORKOUT and LOG tables hold. A test launches, arranges rows by SQL, then calls open(), which
 * loads them and sets m_screen. The helpers names(), table(), pencil() and tapMenu() read through
 * m_screen, so they work only after open(). SQL run behind an open screen stays invisible until a
 * reload, a notification or a new open(). Failing writes are simulated by hooks that stay in force
 * until an empty one is set, so the tests clear them straight after the action.
 */
#include "workouts/WorkoutScreensFixture.h"

#include "catalogue/ExerciseDetailViewController.h"
#include "core/RunState.h"
#include "core/db/DBConnection.h"
#include "core/db/LocalWallClock.h"
#include "core/widgets/AppLook.h"
#include "logging/ExerciseAddLogViewController.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/ui/gestures/PopTipView.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/presentation/PopoverFrame.h"

using namespace platform;
using tolvane::test::execute;
using tolvane::test::tableRows;

namespace {

// The sample workout as it reads on screen: headers first in their day.
const QStringList kSampleRows {"Monday - Shoulders", "Dumbbell Shoulder Press", "Barbell Upright Rows",
                               "Side Lateral Raise", "Wednesday - Chest", "Dumbbell Bench Press",
                               "Decline Dumbbell Bench Press", "Butterfly", "Friday - Legs", "Leg Extensions",
                               "Barbell Squat", "Thigh Abductor"};

// Takes the day from the program's own wall clock, so a log stamped this way counts as today
// whenever the test runs. The +0000 offset agrees with the UTC time zone that the fixture sets.
QString todayAt(const char* time) { return LocalWallClock::dayText(LocalWallClock::now()) + ' ' + time + " +0000"; }

} // namespace

// Adds nothing to the fixture; it gives these tests a suite of their own.
class WorkoutRowsScreenTest : public WorkoutScreensTest
{
};

TEST_F(WorkoutRowsScreenTest, TheSampleWorkoutShowsItsRowsInOrderWithTargetsTodaysMarksAndBrokenEntries)
{
    launch();
    // Only the catalogue entry goes. The workout's own row stays and now names an exercise that
    // cannot be found, which makes it the broken entry. This has to happen before open(), which
    // reads the rows.
    ASSERT_TRUE(execute("DELETE FROM EXERCISE WHERE name = 'Butterfly'"));
    ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, date) VALUES ('Barbell Squat', ?, ?)",
                        {sample(), todayAt("07:30:00")}));
    // Logged today as well, but under another workout: the Leg Extensions pencil must stay
    // unfilled, because a mark needs the exercise and this workout to match.
    ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, date) VALUES ('Leg Extensions', 'Other', ?)",
                        {todayAt("07:40:00")}));
    open(sample());

    EXPECT_EQ(names(), kSampleRows);
    const QList<WorkoutEntryRow>& rows = m_screen->exercisesForWorkoutArray();
    // Stops the test on a difference in length, since the loop uses one index for both lists.
    ASSERT_EQ(rows.size(), kSampleRows.size());
    const int butterfly = rowNamed("Butterfly");
    const int squat = rowNamed("Barbell Squat");
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(kSampleRows[i].toStdString());
        const bool header = rows[i].isSeparator();
        // In the sample only headers contain " - ", so the name alone tells which kind of row is
        // expected.
        EXPECT_EQ(header, kSampleRows[i].contains(" - "));
        // What the row shows beside its name: the targets of an entry, nothing on a header.
        const QStringList texts = table()->textsOfRow(row(i));
        // The first text is the name, which names() has already covered; mid(1) is whatever
        // follows it.
        EXPECT_EQ(texts.mid(1), header ? QStringList() : QStringList {"4 x 15 reps."});
        EXPECT_EQ(table()->rectForRowAtIndexPath(row(i)).height(), header ? 25 : 45);
        // An ordinary entry is compared with itself here and in the next check, so fixed values
        // are demanded only of headers and of the broken entry.
        EXPECT_EQ(rows[i].icon, header ? "separator icon" : i == butterfly ? "791-warning-1" : rows[i].icon);
        EXPECT_EQ(rows[i].exerciseId, header ? "id" : i == butterfly ? "id_broken" : rows[i].exerciseId);
        if (header) {
            EXPECT_EQ(pencil(i), nullptr);
        } else {
            ASSERT_NE(pencil(i), nullptr);
            // Two sets were logged today, but only the squat's belongs to this workout, so exactly
            // one pencil is filled.
            EXPECT_EQ(pencil(i)->backgroundImageName(), i == squat ? "pencil_filled" : "pencil");
        }
    }
    EXPECT_EQ(m_screen->todayLogs(), QStringList {"Barbell Squat"});

    // The workout holds an entry whose exercise is gone: the alert at every appearance.
    EXPECT_EQ(window().alerts().visibleTitle(), "System Error detected");
    screenshot("workout-rows-phone-4.7");
    // Answering the alert resets broken() while the entry itself stays as it is. That is why
    // coming back from the detail screen further down raises the same alert again.
    ASSERT_TRUE(answerAlert("OK"));
    EXPECT_FALSE(m_screen->broken());

    // A tap on an entry opens its detail; on the broken entry or on a header nothing.
    RunState* state = RunState::current();
    // Both taps have to be accepted by the table, so the proof that nothing opened is the top
    // controller, which must still be m_screen.
    ASSERT_TRUE(table()->tapRow(row(butterfly)));
    ASSERT_TRUE(table()->tapRow(row(0)));
    flush();
    EXPECT_EQ(window().topViewController(), m_screen);
    // On a phone the broken entry's pencil opens no set logging either.
    ASSERT_TRUE(pencil(butterfly)->tap());
    flush();
    EXPECT_EQ(window().topViewController(), m_screen);
    // findChildren searches the whole tree under the window, so a logging screen shown outside the
    // navigation stack would be found too.
    EXPECT_TRUE(window().findChildren<ExerciseAddLogViewController*>().isEmpty());
    // The run state holds the broken entry's name although no screen opened. The later check for
    // "Barbell Squat" therefore sees a real change and not a leftover value.
    EXPECT_EQ(state->exerciseNameForDB(), "Butterfly");
    ASSERT_TRUE(table()->tapRow(row(squat)));
    flush();
    auto* detail = qobject_cast<ExerciseDetailViewController*>(window().topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->title(), "Exercise Details");
    EXPECT_EQ(detail->workoutName(), sample());
    EXPECT_EQ(state->exerciseNameForDB(), "Barbell Squat");
    // The tapped row must not stay selected once its detail has opened.
    EXPECT_FALSE(table()->indexPathForSelectedRow().has_value());
    ASSERT_TRUE(tapBackButton());
    flush();
    EXPECT_EQ(window().alerts().visibleTitle(), "System Error detected");
    ASSERT_TRUE(answerAlert("OK"));

    // A table asking beyond the list gets a blank row and a console line.
    ConsoleLog::clearForTesting();
    // With the sample's 12 rows the valid indexes are 0 to 11, so this asks for 12 (just past the
    // end), 17 (far past it) and -1.
    for (const int beyond : {int(rows.size()), int(rows.size()) + 5, -1}) {
        // The data source is called directly, not through the table, so the test owns the returned
        // cell and has to delete it.
        std::unique_ptr<TableViewCell> blank(m_screen->tableViewCellForRowAtIndexPath(table(), row(beyond)));
        ASSERT_NE(blank, nullptr);
        EXPECT_EQ(blank->textLabel()->text(), "");
        EXPECT_EQ(blank->accessoryView(), nullptr);
    }
    // One line for each of the three indexes asked for; the log was cleared just before the loop.
    EXPECT_EQ(ConsoleLog::recentLines().filter("No workout row at index").size(), 3);

    // Once the broken entry is deleted, the alert stays away.
    ASSERT_TRUE(table()->swipeDelete(row(butterfly)));
    // On a phone open() builds a new screen, so leaving and opening again shows that the entry is
    // gone from the database and not merely from the old screen's list.
    ASSERT_TRUE(tapBackButton());
    flush();
    open(sample());
    EXPECT_EQ(window().alerts().visibleTitle(), "");
    EXPECT_EQ(rowNamed("Butterfly"), -1);
}

TEST_F(WorkoutRowsScreenTest, ADragIsStoredInDisplayOrderAndSurvivesARelaunch)
{
    launch();
    open(sample());
    ASSERT_TRUE(tapMenu("Edit"));
    ASSERT_TRUE(table()->isEditing());
    // Outside editing a header is 25 high, so entering the mode has to change the height of the
    // headers as well.
    for (int i = 0; i < rowCount(); ++i)
        EXPECT_EQ(table()->rectForRowAtIndexPath(row(i)).height(), 45) << "every row is 45 high while editing";
    screenshot("workout-rows-editing-phone-4.7");

    // The last row to the top, then the first header below the last row (it lands last).
    QStringList expected = kSampleRows;
    // The expected list repeats each drag with QList::move. Moving index 11 to 0 puts "Thigh
    // Abductor" first and pushes "Monday - Shoulders" down to index 1.
    expected.move(expected.size() - 1, 0);
    EXPECT_EQ(table()->moveRow(row(rowCount() - 1), row(0)), row(0));
    expected.move(1, expected.size() - 1);
    // Row 15 is asked for in a list of 12. The move must end at the last valid index, 11, and
    // moveRow returns the place where the row really landed.
    EXPECT_EQ(table()->moveRow(row(1), row(rowCount() + 3)), row(rowCount() - 1));
    EXPECT_EQ(names(), expected);
    // Runs the query afresh at each call. The cast matters because order numbers are written as
    // text, and as text "10" sorts before "2". The row without an exercise name is left out, as it
    // carries the workout's own place in the workouts list.
    const auto stored = [&] {
        return tableRows("SELECT workout_exercise_name, order_nr FROM WORKOUT WHERE workout_name = ? AND "
                         "workout_exercise_name IS NOT NULL ORDER BY CAST(order_nr AS DECIMAL(10,2))",
                         {sample()});
    };
    QList<QStringList> numbered;
    // After a drag each row is numbered by its index: "Thigh Abductor" 0, "Dumbbell Shoulder
    // Press" 1, and so on to "Monday - Shoulders" 11.
    for (int i = 0; i < expected.size(); ++i)
        numbered << QStringList {expected[i], QString::number(i)};
    EXPECT_EQ(stored(), numbered);
    EXPECT_EQ(tableRows("SELECT order_nr FROM WORKOUT WHERE workout_name = ? AND workout_exercise_name IS NULL",
                        {sample()}),
              QList<QStringList> {{"0"}})
        << "the workout keeps its place in the list";

    // A drag whose write fails says so, and the list shows what is stored.
    int updates = 0;
    // Returning false makes a statement fail. The counter rises only for an UPDATE, because &&
    // stops at the first false operand, so three updates pass and the fourth is refused: the
    // failure falls in the middle of the renumbering.
    DBConnection::setStatementHookForTesting([&](const QString& sql) { return !(sql.startsWith("UPDATE") && ++updates == 4); });
    table()->moveRow(row(0), row(5));
    // The hook holds a reference to the local counter, so it must be gone before the test ends,
    // and the next drag has to be able to write.
    DBConnection::setStatementHookForTesting({});
    EXPECT_EQ(lastMessage(), "The new order could not be saved. Please try again.");
    QStringList shownAfterFailure;
    for (const QStringList& r : stored())
        shownAfterFailure << r[0];
    // The screen is compared with the table as it is now, not with a list worked out in advance:
    // what matters after a failure is that the two agree.
    EXPECT_EQ(names(), shownAfterFailure);

    // The same drag without the hook gives an order that differs from the one before it. The names
    // are read before the quit, since names() goes through the running program's screen, and
    // open() then sets m_screen to a screen of the new run.
    table()->moveRow(row(0), row(5));
    const QStringList beforeQuit = names();
    relaunch();
    open(sample());
    EXPECT_EQ(names(), beforeQuit);
}

TEST_F(WorkoutRowsScreenTest, ADeleteRemovesThatRowOnlyAndAFailedOneKeepsItWithAMessage)
{
    launch();
    // The same exercise twice, and a set logged for it.
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                        "exercise_musclegroup, target_set_nr, target_reps_nr, exercise_id) "
                        "VALUES (?, 'Barbell Squat', '12', 'NO', 'Legs', '5', '5', '100059')",
                        {sample()}));
    // The one set in LOG; the count at the end shows that deleting a row of the workout leaves it
    // alone.
    ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, date) VALUES ('Barbell Squat', ?, ?)",
                        {sample(), todayAt("07:30:00")}));
    open(sample());
    const QStringList before = names();
    // The added row has order number 12, behind the sample's own rows, so it is shown last. Its
    // twin, the sample's squat, stands at index 10.
    const int second = rowCount() - 1;
    ASSERT_EQ(before[second], "Barbell Squat");
    // Sorted by workout_id, which puts the row inserted last at the end of this list too; the
    // final comparison relies on that when it drops the last element.
    const QList<QStringList> storedBefore = storedRows(sample());

    // The delete fails in the database: the row stays, the user is told.
    for (const bool openFails : {false, true}) {
        SCOPED_TRACE(openFails ? "the file cannot be opened" : "the statement fails");
        // Two different failures: either no connection can be opened at all, or reading works and
        // only the DELETE is refused. Both must lead to the same message and leave the same rows.
        if (openFails)
            DBConnection::setOpenHookForTesting([] { return false; });
        else
            DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("DELETE"); });
        // Without this the second pass could succeed on the message left behind by the first.
        StatusBarMessage::resetForTesting();
        // The swipe reports success although the delete fails, so the outcome has to be read from
        // the rows, the message and the table.
        EXPECT_TRUE(table()->swipeDelete(row(second)));
        // Both hooks are cleared, whichever was set, before the checks: storedRows() needs the
        // database itself and would fail along with the delete.
        DBConnection::setOpenHookForTesting({});
        DBConnection::setStatementHookForTesting({});
        EXPECT_EQ(names(), before);
        EXPECT_EQ(m_screen->exercisesForWorkoutArray().size(), before.size());
        EXPECT_EQ(lastMessage(), "The row could not be deleted. Please try again.");
        EXPECT_EQ(storedRows(sample()), storedBefore);
    }

    // The delete goes through: that row only, on screen and stored; the sets stay.
    EXPECT_TRUE(table()->swipeDelete(row(second)));
    QStringList after = before;
    // Removed by index and not by name, since the name would fit the twin at index 10 as well.
    after.removeAt(second);
    EXPECT_EQ(names(), after);
    EXPECT_EQ(storedRows(sample()), storedBefore.mid(0, storedBefore.size() - 1));
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM LOG"), QList<QStringList> {{"1"}});
    // Reads the rows from the database again, so the match does not rest on what the screen kept
    // in memory.
    m_screen->reloadTable();
    EXPECT_EQ(names(), after);
}

TEST_F(WorkoutRowsScreenTest, TheModesChangeTheButtonsAndTheRowsAndAddExercisesOpensTheMenu)
{
    launch();
    open(sample());
    NavigationItem* item = m_screen->navigationItem();
    EXPECT_EQ(item->rightBarButtonItem(), m_screen->actionButton());
    EXPECT_EQ(m_screen->actionMenu()->itemTitles(),
              (QStringList {"Edit", "Add Exercises", "Add new header", "Enter target sets and reps.", "Share"}));
    // Opened for the picture only. It is closed again because tapMenu() taps the action button
    // itself before it picks an item.
    m_screen->actionButton()->tap();
    screenshot("workout-rows-menu-phone-4.7");
    m_screen->actionMenu()->tapClose();

    // Targets: no pencils, the hint in every entry, Done, no back button.
    ASSERT_TRUE(tapMenu("Enter target sets and reps."));
    EXPECT_TRUE(m_screen->targetEditingActive());
    EXPECT_TRUE(item->hidesBackButton());
    EXPECT_EQ(item->rightBarButtonItem()->displayTitle(), "Done");
    const int squat = rowNamed("Barbell Squat");
    EXPECT_EQ(pencil(squat), nullptr);
    EXPECT_EQ(table()->textsOfRow(row(squat)), (QStringList {"Barbell Squat", "Enter target sets and reps."}));
    EXPECT_EQ(table()->textsOfRow(row(0)), QStringList {"Monday - Shoulders"});
    screenshot("workout-rows-targets-phone-4.7");
    // A shake starts editing on top of it; after its Done the back button stays hidden.
    ASSERT_TRUE(window().shakeDevice());
    EXPECT_TRUE(table()->isEditing());
    EXPECT_EQ(item->leftBarButtonItem()->accessibleName(), "Add Exercises");
    // This Done ends row editing alone. Target entry is still on beneath it, as the hint in the
    // squat's row and the hidden back button show, although the right button is the action button
    // again.
    ASSERT_TRUE(tapBarButton("Done"));
    EXPECT_FALSE(table()->isEditing());
    EXPECT_EQ(item->rightBarButtonItem(), m_screen->actionButton());
    EXPECT_TRUE(item->hidesBackButton());
    EXPECT_EQ(table()->textsOfRow(row(squat)).value(1), "Enter target sets and reps.");
    // Choosing the item again while target entry is on brings back a Done button, and that one
    // ends the mode.
    ASSERT_TRUE(tapMenu("Enter target sets and reps."));
    ASSERT_TRUE(tapBarButton("Done"));
    EXPECT_FALSE(m_screen->targetEditingActive());
    EXPECT_FALSE(item->hidesBackButton());
    EXPECT_EQ(table()->textsOfRow(row(squat)).value(1), "4 x 15 reps.");
    ASSERT_NE(pencil(squat), nullptr);
    // Counted before the second shake below, so exactly one event is expected.
    EXPECT_EQ(Analytics::recordedEvents().count("Shaking Workout Exercise List"), 1);

    // "+" of editing mode: the muscle-group menu, with the place of the picked exercises.
    ASSERT_TRUE(window().shakeDevice());
    ASSERT_TRUE(tapBarButton("Add"));
    flush();
    EXPECT_EQ(window().topViewController()->className(), "ExerciseViewController");
    // The rows have indexes 0 to 11, so order number 12 places picked exercises behind the last
    // one.
    EXPECT_EQ(RunState::current()->order_nr(), kSampleRows.size());
    // The rows screen is still alive beneath the menu, so its table and navigation item can be
    // checked: going to the menu must have ended editing.
    EXPECT_FALSE(table()->isEditing());
    EXPECT_EQ(item->rightBarButtonItem(), m_screen->actionButton());
    EXPECT_EQ(item->leftBarButtonItem(), nullptr);

    // Without a workout (the tablet's detail before the list points it at one) the menu is off,
    // and a shake does not start editing with a "+" that could add nowhere.
    open(QString());
    // open() has pushed a new screen, so the checks below ask m_screen for its navigation item;
    // the variable item still belongs to the earlier screen.
    window().shakeDevice();
    EXPECT_FALSE(table()->isEditing());
    EXPECT_EQ(m_screen->navigationItem()->leftBarButtonItem(), nullptr);
    EXPECT_EQ(m_screen->navigationItem()->rightBarButtonItem(), m_screen->actionButton());
}

TEST_F(WorkoutRowsScreenTest, TheNotificationsRereadTheRowsAndTheTipsPointAtTheMenuAndThePencil)
{
    launch();
    open(sample());
    // The updates below change neither the number nor the order of the rows, so both indexes stay
    // valid until the end.
    const int squat = rowNamed("Barbell Squat");
    const int butterfly = rowNamed("Butterfly");
    ASSERT_TRUE(execute("UPDATE WORKOUT SET target_set_nr = '3', target_reps_nr = '' WHERE workout_exercise_name = 'Butterfly'"));
    NotificationCenter::defaultCenter().post("DismissPopOver");
    // With the repetitions empty the row shows the sets alone, "3" in place of a text like "4 x 15
    // reps.". There is no flush() in between: the post itself must have reread the rows.
    EXPECT_EQ(table()->textsOfRow(row(butterfly)), (QStringList {"Butterfly", "3"}));
    ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, date) VALUES ('Barbell Squat', ?, ?)",
                        {sample(), todayAt("07:30:00")}));
    // The set is already stored, yet the pencil stays unfilled until the notification makes the
    // screen read the logs again.
    EXPECT_EQ(pencil(squat)->backgroundImageName(), "pencil");
    NotificationCenter::defaultCenter().post("nLogAdded");
    EXPECT_EQ(pencil(squat)->backgroundImageName(), "pencil_filled");
    EXPECT_EQ(pencil(butterfly)->backgroundImageName(), "pencil");

    // The pencil hint once, on the first screen that shows a workout.
    ASSERT_TRUE(tapBackButton());
    flush();
    // Has to follow launch(), which marks the hints as seen, and come before open(), because the
    // hint appears as the screen opens.
    setHintSeen(false);
    UserDefaults::standard().setBool("ShowTipps", true);
    open(sample());
    ASSERT_NE(GestureHint::visible(), nullptr);
    EXPECT_EQ(GestureHint::visible()->kind(), GestureHintKind::TapPencil);
    // Showing the hint has set its flag back to seen, which keeps it from appearing at the next
    // opening.
    EXPECT_TRUE(UserDefaults::standard().dictionaryForKey(kTippsDictionary).value(kGestureClickPencil).toBool());
    GestureHint::tapVisible();
    EXPECT_EQ(GestureHint::visible(), nullptr);

    // With tips on: after 0.6 s only the pencil tip stays; leaving the screen takes it away.
    const auto shownTips = [&] {
        QStringList out;
        // A tip view can exist under the window without being on display, so only those that
        // report themselves shown are counted.
        for (PopTipView* tip : window().findChildren<PopTipView*>())
            if (tip->isShown())
                out << tip->message();
        return out;
    };
    // The tip is still waiting at this point. It appears only once the test clock has moved on by
    // the 600 ms, without any real waiting.
    EXPECT_EQ(shownTips(), QStringList {});
    clock().advance(600);
    EXPECT_EQ(shownTips(), QStringList {"Tap the pencil to add log for the exercise."});
    screenshot("workout-rows-tip-phone-4.7");
    ASSERT_TRUE(tapBackButton());
    flush();
    EXPECT_EQ(shownTips(), QStringList {});
    EXPECT_EQ(GestureHint::visible(), nullptr);
}

TEST_F(WorkoutRowsScreenTest, OnATabletTheRowsAreTheWorkoutsDetail)
{
    launch("tablet");
    // Asks for the detail side of the split view; the rows screen is the root of that stack, not a
    // screen pushed onto it.
    NavigationController* detailStack = workoutsStack(true);
    auto* detail = qobject_cast<WorkoutExerciseListViewController*>(detailStack->rootViewController());
    ASSERT_NE(detail, nullptr);
    flush();
    // The list points the detail at its first workout, the sample, without a tap.
    EXPECT_EQ(detail->workoutName(), sample());
    EXPECT_EQ(detail->title(), sample());
    EXPECT_TRUE(detail->actionButton()->isEnabled());
    EXPECT_EQ(GestureHint::visible(), nullptr);

    open(sample());
    // On a tablet open() points the existing screen at the workout, so it must be the very object
    // found above.
    EXPECT_EQ(m_screen, detail);
    EXPECT_EQ(names(), kSampleRows);
    EXPECT_TRUE(detail->actionButton()->isEnabled());
    EXPECT_TRUE(orientation::supports(m_screen->supportedInterfaceOrientations(), InterfaceOrientation::LandscapeLeft));
    EXPECT_FALSE(orientation::supports(m_screen->supportedInterfaceOrientations(), InterfaceOrientation::Portrait));
    screenshot("workout-rows-tablet");
    ASSERT_TRUE(tapMenu("Edit"));
    screenshot("workout-rows-editing-tablet");
}

// The pencil hands the whole workout to the set-logging screen at the tapped row, today; a set
// added there marks the entry as logged today.
TEST_F(WorkoutRowsScreenTest, ThePencilOpensSetLoggingForTheWorkoutAndAnAddThereMarksTheEntry)
{
    for (const QString profile : {"phone-4.7", "tablet"}) {
        SCOPED_TRACE(profile.toStdString());
        launch(profile);
        const bool pad = profile == "tablet";
        // Fixes the day that the logging screen's date is compared with below. At 18:00 in UTC,
        // the fixture's time zone, there is no doubt which day it is.
        clock().setNow(QDateTime(QDate(2026, 3, 2), QTime(18, 0), QTimeZone::utc()));
        // The tablet pass must not find the set added in the phone pass, since exactly one row is
        // expected after the add.
        ASSERT_TRUE(execute("DELETE FROM LOG"));
        ASSERT_TRUE(execute("UPDATE WORKOUT SET last_weight = '22.5', last_reps = '10' WHERE workout_exercise_name = "
                            "'Side Lateral Raise'"));
        open(sample());
        const int fourth = 3; // after the header "Monday - Shoulders"
        ASSERT_EQ(names().value(fourth), "Side Lateral Raise");
        ASSERT_TRUE(pencil(fourth)->tap());
        flush();

        ExerciseAddLogViewController* logging = nullptr;
        // On a tablet the logging screen is the root of a navigation controller inside a popover;
        // on a phone it is pushed onto the current stack.
        if (pad) {
            PopoverController* popover = m_screen->popoverController();
            ASSERT_NE(popover, nullptr);
            EXPECT_TRUE(popover->isPopoverVisible());
            auto* navigation = qobject_cast<NavigationController*>(popover->contentViewController());
            ASSERT_NE(navigation, nullptr);
            logging = qobject_cast<ExerciseAddLogViewController*>(navigation->rootViewController());
        } else {
            logging = qobject_cast<ExerciseAddLogViewController*>(window().topViewController());
        }
        ASSERT_NE(logging, nullptr);
        EXPECT_EQ(logging->workoutName(), sample());
        EXPECT_EQ(logging->swipeIndex(), fourth);
        EXPECT_EQ(logging->exerciseListForWorkout(), kSampleRows);
        EXPECT_EQ(logging->separatorArray().value(0), "YES");
        EXPECT_EQ(logging->separatorArray().value(fourth), "NO");
        EXPECT_EQ(logging->exerciseMusclegroupArray().value(0), "musclegroup");
        EXPECT_EQ(logging->exerciseIDsArray().value(0), "id");
        EXPECT_EQ(logging->lastWeightArray().value(fourth), "22.5");
        EXPECT_EQ(logging->lastRepsArray().value(fourth), "10");
        EXPECT_FALSE(logging->addLogFromAlert());
        EXPECT_EQ(logging->dateForDB().date(), QDate(2026, 3, 2));
        EXPECT_EQ(logging->exerciseName(), "Side Lateral Raise");

        logging->backgroundTouched();
        ASSERT_TRUE(logging->weightTextField()->enterText("12"));
        ASSERT_TRUE(logging->repsTextField()->enterText("8"));
        ASSERT_TRUE(logging->addButton()->tap());
        flush();
        EXPECT_EQ(tableRows("SELECT exercise_name, workout_name, weight, reps FROM LOG"),
                  (QList<QStringList> {{"Side Lateral Raise", sample(), "12", "8"}}));
        screenshot(pad ? "workout-rows-pencil-tablet" : "workout-rows-pencil-phone-4.7");
        if (pad) {
            ASSERT_TRUE(m_screen->popoverController()->tapOutside());
        } else {
            ASSERT_TRUE(tapBackButton());
        }
        flush();
        EXPECT_EQ(window().topViewController(), m_screen.data());
        ASSERT_NE(pencil(fourth), nullptr);
        // The test asks for no reload here: the add itself must have led to the mark. The row
        // above, "Barbell Upright Rows", has no set and stays unfilled.
        EXPECT_EQ(pencil(fourth)->backgroundImageName(), "pencil_filled");
        EXPECT_EQ(pencil(fourth - 1)->backgroundImageName(), "pencil");
    }
}

// On a tablet the popover points at the tapped row where it is drawn, also in a scrolled list.
TEST_F(WorkoutRowsScreenTest, OnATabletThePopoverPointsAtTheTappedRowOfAScrolledList)
{
    launch("tablet");
    // Forty entries of 45 points make 1800 points of rows, enough to need scrolling.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                            "exercise_musclegroup, exercise_id) VALUES ('Long', 'Barbell Squat', ?, 'NO', 'Legs', '100059')",
                            {QString::number(i)}));
    open("Long");
    const int last = rowCount() - 1;
    table()->scrollToRowAtIndexPath(row(last), TableViewScrollPosition::Bottom, false);
    flush();
    // Without a scroll offset, row positions in the list and on screen would coincide, and the
    // test could not tell a popover placed by the wrong one.
    ASSERT_GT(table()->contentOffset().y(), 0);
    Button* button = pencil(last);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->tap());
    flush();
    ASSERT_NE(m_screen->popoverController(), nullptr);
    const PopoverFrame* frame = nullptr;
    // The controller does not hand out its frame view, so the view is found by comparing its
    // geometry with the controller's.
    for (const PopoverFrame* f : window().findChildren<PopoverFrame*>())
        if (f->placement().frame == m_screen->popoverController()->frame())
            frame = f;
    ASSERT_NE(frame, nullptr);
    const PopoverFrame::Placement& placed = frame->placement();
    EXPECT_EQ(placed.arrow, int(PopoverArrowDirection::Right));
    // The arrow's tip is given relative to the popover's top left corner. A frame at (300, 200)
    // with its tip at (320, 150) points at (620, 350) in the window.
    const QPoint tip = placed.frame.topLeft() + placed.tip;
    // mapTo takes the scrolling into account, which gives the button's place in the same
    // coordinates as the tip.
    const QRect shown(button->mapTo(window().view(), QPoint(0, 0)), button->size());
    // The arrow points right, so the popover stands to the left of the pencil: the tip must lie
    // within the button's height and not beyond its right edge.
    EXPECT_GE(tip.y(), shown.top());
    EXPECT_LE(tip.y(), shown.bottom());
    EXPECT_LE(tip.x(), shown.right());
    screenshot("workout-rows-pencil-scrolled-tablet");
}
