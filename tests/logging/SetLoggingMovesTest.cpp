#include "SetLoggingScreenTest.h"

#include "catalogue/ExerciseDetailViewController.h"
#include "core/RunState.h"
#include "core/graph/GraphController.h"
#include "core/shell/GestureHints.h"
#include "core/widgets/PKHPickerContainerView.h"
#include "logging/ExerciseEditLogViewController.h"
#include "logging/ExerciseSlide.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/app/Animation.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/TabBarItem.h"
#include "platform/ui/controls/DatePicker.h"
#include "platform/ui/gestures/GestureHint.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/presentation/PopoverController.h"
#include "support/Touches.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>

using namespace platform;
using tolvane::test::tableRows;

namespace {

// Whether the entry area shows its controls (an entry) or only the name (a separator).
QStringList visibleControls(ExerciseAddLogViewController* screen)
{
    QStringList out;
    const QList<QPair<QString, QWidget*>> controls {
        {"name", screen->exerciseNameLabel()}, {"weight", screen->weightTextField()},
        {"reps", screen->repsTextField()},     {"notes", screen->notesTextField()},
        {"add", screen->addButton()},          {"date", screen->dateButton()},
        {"start", screen->workoutStartButton()}, {"pause", screen->pauseButton()},
        {"stop", screen->stopButton()},        {"timer", screen->timerButton()},
        {"list", screen->logListTableView()}};
    for (const auto& [name, widget] : controls)
        if (widget && widget->isVisible())
            out << name;
    return out;
}

void pressAltKey(ExerciseAddLogViewController* screen, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier);
    QApplication::sendEvent(screen->view(), &press);
}

bool doAccessibleAction(QWidget* widget, const QString& action)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

// This screen's three hints not yet shown (the other screens' stay shown).
void resetSetLoggingHints()
{
    UserDefaults& defaults = UserDefaults::standard();
    QVariantMap flags = defaults.dictionaryForKey(QLatin1String(kTippsDictionary));
    for (const char* flag : {kGestureSwipeLeft, kGestureSwipeRight, kGestureRotateLandscape})
        flags.insert(QLatin1String(flag), false);
    defaults.setObject(QLatin1String(kTippsDictionary), flags);
}

int orientationObservers()
{
    return NotificationCenter::defaultCenter().observerCount(Device::orientationDidChangeNotification());
}

} // namespace

// Swipes, Alt+arrows and the name's accessible actions move through the workout's entries; a
// separator shows only its name; the ends of the list say so; every move reads the new entry's days.
TEST_F(SetLoggingScreenTest, MovesThroughTheWorkoutsEntriesAndASeparatorShowsOnlyItsName)
{
    ASSERT_NE(launch(), nullptr);
    const QList<WorkoutEntryRow> rows = sampleRows();
    ASSERT_GE(rows.size(), 3);
    ASSERT_TRUE(rows[0].isSeparator());
    const QString second = rows[2].name;
    logSet(second, kWorkout, "2026-02-27 17:00:00 +0000", "30", "8");
    ExerciseAddLogViewController* screen = openEntry();
    ASSERT_NE(screen, nullptr);
    const QStringList entryControls {"name", "weight", "reps", "notes", "add", "date", "start", "list"};
    EXPECT_EQ(visibleControls(screen), entryControls);
    screen->weightTextField()->setText("12");

    tolvane::test::touchSwipe(screen->view(), SwipeDirection::Left);
    EXPECT_EQ(screen->swipeIndex(), 2);
    EXPECT_EQ(screen->exerciseNameLabel()->text(), second);
    EXPECT_EQ(fieldTexts(screen), (QStringList {"", "", ""})) << "the fields are emptied";
    EXPECT_EQ(lines(screen, 1), QStringList {"#1: 30 Kg x 8 reps."}) << "the new entry's previous day";
    EXPECT_EQ(visibleControls(screen), entryControls);

    tolvane::test::touchSwipe(screen->view(), SwipeDirection::Right);
    tolvane::test::touchSwipe(screen->view(), SwipeDirection::Right);
    EXPECT_EQ(screen->swipeIndex(), 0);
    EXPECT_TRUE(screen->isSeparator());
    EXPECT_EQ(screen->exerciseNameLabel()->text(), rows[0].name);
    EXPECT_EQ(visibleControls(screen), QStringList {"name"});
    screenshot("setlog-phone-separator");

    StatusBarMessage::resetForTesting();
    tolvane::test::touchSwipe(screen->view(), SwipeDirection::Right);
    EXPECT_EQ(screen->swipeIndex(), 0);
    EXPECT_EQ(StatusBarMessage::shownMessages(), QStringList {"List beginning"});

    pressAltKey(screen, Qt::Key_Right);
    EXPECT_EQ(screen->swipeIndex(), 1);
    EXPECT_EQ(visibleControls(screen), entryControls) << "moving on shows every control again";
    EXPECT_TRUE(doAccessibleAction(screen->exerciseNameLabel(), "Next exercise"));
    EXPECT_EQ(screen->swipeIndex(), 2);
    EXPECT_TRUE(doAccessibleAction(screen->exerciseNameLabel(), "Previous exercise"));
    pressAltKey(screen, Qt::Key_Left);
    EXPECT_EQ(screen->swipeIndex(), 0);

    for (qsizetype i = 0; i < rows.size() + 2; ++i)
        screen->swipeToNextExercise();
    EXPECT_EQ(screen->swipeIndex(), rows.size() - 1) << "never wraps";
    EXPECT_EQ(StatusBarMessage::shownMessages().last(), "List end");
}

// A workout of one entry: both swipes answer with the end of the list, and the screen stays.
TEST_F(SetLoggingScreenTest, AWorkoutOfOneEntryAnswersBothSwipesWithItsEnds)
{
    ASSERT_NE(launch(), nullptr);
    auto* tabs = qobject_cast<TabBarController*>(window().rootViewController());
    ViewController* opener = workoutsRoot(tabs);
    const QList<WorkoutEntryRow> rows = sampleRows();
    auto* screen = ExerciseAddLogViewController::forWorkoutRows(kWorkout, {rows[kFirstEntry]}, 0, LocalWallClock::now());
    ExerciseAddLogViewController::show(screen, opener, QRect(), nullptr, PopoverArrowDirection::Right);
    flush();
    StatusBarMessage::resetForTesting();
    tolvane::test::touchSwipe(screen->view(), SwipeDirection::Left);
    tolvane::test::touchSwipe(screen->view(), SwipeDirection::Right);
    EXPECT_EQ(StatusBarMessage::shownMessages(), (QStringList {"List end", "List beginning"}));
    EXPECT_EQ(screen->exerciseName(), kExercise);
    EXPECT_EQ(topNavigationController()->topViewController(), screen);
}

// A move in edit mode: the new entry's sets replace the lists being edited, the first entry's
// pending deletion is dropped, and Done stores the shown entry's list under its own exercise.
TEST_F(SetLoggingScreenTest, AMoveInEditModeEditsTheNewEntryAndDoneStoresItUnderItsOwnExercise)
{
    ASSERT_NE(launch(), nullptr);
    const QString second = sampleRows()[2].name;
    logSet(second, kWorkout, "2026-03-02 17:00:00 +0000", "30", "8");
    logSet(second, kWorkout, "2026-03-02 17:05:00 +0000", "32", "6");
    ExerciseAddLogViewController* screen = openEntry();
    add(screen, "20", "10");
    add(screen, "22", "9");
    TableView* table = screen->logListTableView();
    ASSERT_TRUE(tapBarButton("Edit"));
    ASSERT_TRUE(table->tapDeleteControl({0, 0}));
    ASSERT_TRUE(table->tapDeleteConfirmation());

    screen->swipeToNextExercise();
    EXPECT_TRUE(table->isEditing()) << "a move does not end edit mode";
    EXPECT_EQ(lines(screen, 0), (QStringList {"#1: 30 Kg x 8 reps.", "#2: 32 Kg x 6 reps."}));
    ASSERT_TRUE(table->moveRow({0, 1}, {0, 0}).has_value());
    ASSERT_TRUE(tapBarButton("Done"));

    EXPECT_EQ(storedDay(), (QList<QStringList> {{" 1", "20", "10", ""}, {" 2", "22", "9", ""}}))
        << "the first entry's sets stay as stored";
    EXPECT_EQ(tableRows("SELECT set_nr, weight FROM LOG WHERE exercise_name = ? ORDER BY log_id", {second}),
              (QList<QStringList> {{" 1", "32"}, {" 2", "30"}}));

    // Edit mode ended on a separator stores nothing: a separator has no sets.
    const QList<QStringList> workout = tableRows("SELECT * FROM WORKOUT ORDER BY workout_id");
    const QList<QStringList> log = tableRows("SELECT * FROM LOG ORDER BY log_id");
    ASSERT_TRUE(tapBarButton("Edit"));
    screen->swipeToPreviousExercise();
    screen->swipeToPreviousExercise();
    ASSERT_TRUE(screen->isSeparator());
    m_posts.clear();
    ASSERT_TRUE(tapBarButton("Done"));
    EXPECT_TRUE(m_posts.isEmpty());
    EXPECT_EQ(tableRows("SELECT * FROM WORKOUT ORDER BY workout_id"), workout);
    EXPECT_EQ(tableRows("SELECT * FROM LOG ORDER BY log_id"), log);
}

// The slide runs on the platform clock: out to the left in 0.2 s, in from the right in 0.2 s. With
// the stopwatch active its row slides along and the date button stays out of view.
TEST_F(SetLoggingScreenTest, TheSlideRunsOnTheClockAndTakesTheStopwatchRowAlong)
{
    ASSERT_NE(launch(), nullptr);
    ExerciseAddLogViewController* screen = openEntry();
    ASSERT_TRUE(screen->workoutStartButton()->tap());
    flush();
    const QPoint nameHome = screen->exerciseNameLabel()->pos();
    const QPoint pauseHome = screen->pauseButton()->pos();
    const QPoint dateHome = screen->dateButton()->pos();
    Animation::setEnabled(true);
    screen->swipeToNextExercise();
    clock().advance(ExerciseSlide::kHalfMSecs - 16);
    EXPECT_LT(screen->exerciseNameLabel()->x(), nameHome.x() - 100) << "sliding out to the left";
    EXPECT_LT(screen->pauseButton()->x(), pauseHome.x() - 100);
    EXPECT_EQ(screen->dateButton()->pos(), dateHome);
    clock().advance(32);
    EXPECT_GT(screen->exerciseNameLabel()->x(), nameHome.x() + 100) << "coming in from the right";
    clock().advance(ExerciseSlide::kHalfMSecs);
    Animation::setEnabled(std::nullopt);
    EXPECT_EQ(screen->exerciseNameLabel()->pos(), nameHome);
    EXPECT_EQ(screen->pauseButton()->pos(), pauseHome);
    EXPECT_TRUE(screen->pauseButton()->isVisible());
    EXPECT_FALSE(screen->dateButton()->isVisible());
    ASSERT_TRUE(screen->stopButton()->tap());
    ASSERT_TRUE(answerAlert("OK"));
}

// The log date: the picker opens at today over the tab bar; scrolling previews the day, Cancel
// restores it; Done reads that day, and a set added then carries the clock time of the opening.
TEST_F(SetLoggingScreenTest, TheLogDatePickerPreviewsCancelsAndLogsOnAnotherDay)
{
    ASSERT_NE(launch(), nullptr);
    logSet(kExercise, kWorkout, "2026-03-01 09:00:00 +0000", "40", "5", "yesterday");
    ExerciseAddLogViewController* screen = openEntry();
    const QString today = screen->dateButton()->title();
    EXPECT_EQ(today, "Mon, Mar 2, 2026");

    ASSERT_TRUE(screen->dateButton()->tap());
    PKHPickerContainerView* picker = screen->datePickerView();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->parentView(), screen->tabBarController()->view()) << "over the tab bar on a phone";
    EXPECT_EQ(picker->datePicker()->date(), LocalWallClock::now());
    ASSERT_TRUE(picker->datePicker()->pickDate(LocalWallClock::now().addDays(-1)));
    EXPECT_EQ(screen->dateButton()->title(), "Sun, Mar 1, 2026");
    screenshot("setlog-phone-date-picker");
    ASSERT_TRUE(picker->cancelButton()->tap());
    flush();
    EXPECT_EQ(screen->datePickerView(), nullptr);
    EXPECT_EQ(screen->dateButton()->title(), today);
    EXPECT_TRUE(lines(screen, 0).isEmpty());

    ASSERT_TRUE(screen->dateButton()->tap());
    picker = screen->datePickerView();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->datePicker()->pickDate(LocalWallClock::now().addDays(-1)));
    clock().advance(5 * 60 * 1000); // five minutes with the picker open
    ASSERT_TRUE(picker->doneButton()->tap());
    flush();
    EXPECT_EQ(screen->dateButton()->title(), "Sun, Mar 1, 2026");
    EXPECT_EQ(lines(screen, 0), QStringList {"#1: 40 Kg x 5 reps."});
    add(screen, "42", "4");
    EXPECT_EQ(tableRows("SELECT weight, date FROM LOG WHERE exercise_name = ? ORDER BY log_id", {kExercise}),
              (QList<QStringList> {{"40", "2026-03-01 09:00:00 +0000"}, {"42", "2026-03-01 18:00:00 +0000"}}));

    ASSERT_TRUE(screen->dateButton()->tap());
    ASSERT_NE(screen->datePickerView(), nullptr);
    EXPECT_EQ(screen->datePickerView()->datePicker()->date().date(), QDate(2026, 3, 2)) << "always reopens at today";
    ASSERT_TRUE(screen->datePickerView()->cancelButton()->tap());
    flush();
}

// The name tap opens the exercise's detail modally on a phone; nothing on a separator. A screen
// opened without separator flags (the day log) still opens it.
TEST_F(SetLoggingScreenTest, TheNameTapOpensTheExercisesDetailModallyOnAPhone)
{
    ASSERT_NE(launch(), nullptr);
    ExerciseAddLogViewController* screen = openEntry();
    click(screen->exerciseNameLabel(), screen->exerciseNameLabel()->rect().center());
    flush();
    auto* presented = qobject_cast<NavigationController*>(screen->navigationController()->presentedViewController());
    ASSERT_NE(presented, nullptr);
    auto* detail = qobject_cast<ExerciseDetailViewController*>(presented->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->addLogClick());
    EXPECT_EQ(detail->workoutName(), kWorkout);
    EXPECT_EQ(detail->title(), "Exercise Details");
    EXPECT_EQ(RunState::current()->exerciseNameForDB(), kExercise);
    // The detail opened from here offers Done, no action menu, and Done closes it.
    BarButtonItem* done = detail->navigationItem()->rightBarButtonItem();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->systemItem(), SystemItem::Done);
    ASSERT_TRUE(done->tap());
    flush();
    EXPECT_EQ(screen->navigationController()->presentedViewController(), nullptr);

    screen->swipeToPreviousExercise();
    ASSERT_TRUE(screen->isSeparator());
    click(screen->exerciseNameLabel(), screen->exerciseNameLabel()->rect().center());
    flush();
    EXPECT_EQ(screen->navigationController()->presentedViewController(), nullptr) << "nothing on a separator";

    // As the day log opens it: one-entry lists, no separator flags.
    auto* tabs = qobject_cast<TabBarController*>(window().rootViewController());
    ViewController* opener = workoutsRoot(tabs);
    auto* fromLog = new ExerciseAddLogViewController;
    fromLog->setWorkoutName(kWorkout);
    fromLog->setDateForDB(LocalWallClock::now());
    fromLog->setExerciseListForWorkout({kExercise});
    fromLog->setExerciseMusclegroupArray({"Shoulders"});
    fromLog->setExerciseIDsArray({"100048"});
    ExerciseAddLogViewController::show(fromLog, opener, QRect(), nullptr, PopoverArrowDirection::Right);
    flush();
    EXPECT_FALSE(fromLog->isSeparator());
    EXPECT_TRUE(doAccessibleAction(fromLog->exerciseNameLabel(), "Show exercise details"));
    flush();
    EXPECT_NE(fromLog->navigationController()->presentedViewController(), nullptr);
}

// Landscape opens the shown entry's graph, portrait closes it; on a separator the graph is the
// separator name's (empty). An edit sheet stops the turns while it is up; after it has closed, and
// after other sheets closed too, one turn opens one graph.
TEST_F(SetLoggingScreenTest, TurningThePhoneShowsTheGraphOnceAndTheEditSheetPausesIt)
{
    ASSERT_NE(launch(), nullptr);
    const int before = orientationObservers();
    ExerciseAddLogViewController* screen = openEntry();
    EXPECT_EQ(orientationObservers(), before + 1);
    Device& device = Device::current();

    device.setOrientation(DeviceOrientation::LandscapeLeft);
    flush();
    auto* graph = qobject_cast<GraphController*>(screen->presentedViewController());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->exerciseName(), kExercise);
    device.setOrientation(DeviceOrientation::LandscapeRight);
    flush();
    EXPECT_EQ(screen->presentedViewController(), graph) << "no second graph";
    device.setOrientation(DeviceOrientation::FaceUp);
    flush();
    EXPECT_EQ(screen->presentedViewController(), graph);
    device.setOrientation(DeviceOrientation::Portrait);
    flush();
    EXPECT_EQ(screen->presentedViewController(), nullptr);

    screen->swipeToPreviousExercise();
    device.setOrientation(DeviceOrientation::LandscapeLeft);
    flush();
    graph = qobject_cast<GraphController*>(screen->presentedViewController());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->exerciseName(), screen->exerciseName());
    device.setOrientation(DeviceOrientation::Portrait);
    flush();
    screen->swipeToNextExercise();

    // The edit sheet: no graph while it is up.
    add(screen, "20", "10");
    ASSERT_TRUE(tapBarButton("Edit"));
    ASSERT_TRUE(screen->logListTableView()->tapRow({0, 0}));
    flush();
    ASSERT_NE(screen->logEditSheet(), nullptr);
    EXPECT_FALSE(screen->observesOrientation());
    EXPECT_EQ(orientationObservers(), before);
    ASSERT_TRUE(tapBarButton("Cancel"));
    flush();
    EXPECT_TRUE(screen->observesOrientation());
    // Other sheets closing (any form sheet's announcement, "DismissPopOver") add no second observer.
    NotificationCenter::defaultCenter().post(FormSheetController::willDismissNotification());
    NotificationCenter::defaultCenter().post("DismissPopOver");
    EXPECT_EQ(orientationObservers(), before + 1);
    device.setOrientation(DeviceOrientation::LandscapeLeft);
    flush();
    EXPECT_NE(qobject_cast<GraphController*>(screen->presentedViewController()), nullptr);
    device.setOrientation(DeviceOrientation::Portrait);
    flush();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

// Each form sheet's closing and "DismissPopOver" re-read the day's sets (not the previous day's).
TEST_F(SetLoggingScreenTest, ClosingSheetsReadTheDaysSetsAgain)
{
    ASSERT_NE(launch(), nullptr);
    ExerciseAddLogViewController* screen = openEntry();
    add(screen, "20", "10");
    ASSERT_TRUE(tolvane::test::execute("UPDATE LOG SET weight = '21' WHERE exercise_name = ?", {kExercise}));
    logSet(kExercise, kWorkout, "2026-02-20 10:00:00 +0000", "99", "1");
    NotificationCenter::defaultCenter().post("DismissPopOver");
    EXPECT_EQ(lines(screen, 0), QStringList {"#1: 21 Kg x 10 reps."});
    EXPECT_EQ(screen->lastDateString(), "1970-02-30") << "the previous training day is not read again";
    ASSERT_TRUE(tolvane::test::execute("UPDATE LOG SET weight = '22' WHERE exercise_name = ? AND date LIKE '2026-03-02%'",
                                       {kExercise}));
    NotificationCenter::defaultCenter().post(FormSheetController::willDismissNotification());
    EXPECT_EQ(lines(screen, 0), QStringList {"#1: 22 Kg x 10 reps."});
}

// The swipe-left hint: once, and only in the Workouts tab; the swipe-right hint after a move
// there; the rotate hint after the first saved set in any tab; none on a tablet.
TEST_F(SetLoggingScreenTest, GestureHintsShowOnceWhereTheyBelong)
{
    ASSERT_NE(launch(), nullptr);
    resetSetLoggingHints();
    ExerciseAddLogViewController* screen = openEntry();
    clock().advance(500);
    ASSERT_NE(GestureHint::visible(), nullptr);
    EXPECT_EQ(GestureHint::visible()->key(), QLatin1String(kGestureSwipeLeft));
    EXPECT_TRUE(GestureHint::tapVisible());
    screen->swipeToNextExercise();
    clock().advance(500);
    ASSERT_NE(GestureHint::visible(), nullptr);
    EXPECT_EQ(GestureHint::visible()->key(), QLatin1String(kGestureSwipeRight));
    EXPECT_TRUE(GestureHint::tapVisible());
    screen->swipeToNextExercise();
    clock().advance(500);
    EXPECT_EQ(GestureHint::visible(), nullptr) << "each once";
    tapBackButton();
    flush();
    ExerciseAddLogViewController* again = openEntry();
    clock().advance(500);
    EXPECT_EQ(GestureHint::visible(), nullptr);

    // Another tab: no swipe hints; the rotate hint follows the first saved set.
    resetSetLoggingHints();
    tapBackButton();
    flush();
    auto* tabs = qobject_cast<TabBarController*>(window().rootViewController());
    ASSERT_TRUE(tabs->tapTab("Exercises"));
    flush();
    ViewController* exercises = TabBarViewController::rootScreenOf(tabs->selectedViewController());
    auto* elsewhere = ExerciseAddLogViewController::forWorkoutRows(kWorkout, sampleRows(), kFirstEntry, LocalWallClock::now());
    ExerciseAddLogViewController::show(elsewhere, exercises, QRect(), nullptr, PopoverArrowDirection::Right);
    flush();
    clock().advance(500);
    EXPECT_EQ(GestureHint::visible(), nullptr) << "the swipe hint is for the Workouts tab";
    add(elsewhere, "20", "10");
    clock().advance(500);
    ASSERT_NE(GestureHint::visible(), nullptr);
    EXPECT_EQ(GestureHint::visible()->key(), QLatin1String(kGestureRotateLandscape));
    EXPECT_TRUE(GestureHint::tapVisible());
    add(elsewhere, "20", "10");
    clock().advance(500);
    EXPECT_EQ(GestureHint::visible(), nullptr);
    Q_UNUSED(again)
}

// A tablet shows a separator as a phone does (a screen opened at one): only its name.
TEST_F(SetLoggingScreenTest, OnATabletASeparatorShowsOnlyItsName)
{
    ASSERT_NE(launch("tablet"), nullptr);
    auto* tabs = qobject_cast<TabBarController*>(window().rootViewController());
    ViewController* opener = workoutsRoot(tabs);
    auto* screen = ExerciseAddLogViewController::forWorkoutRows(kWorkout, sampleRows(), 0, LocalWallClock::now());
    m_popover = ExerciseAddLogViewController::show(screen, opener, QRect(250, 100, 10, 60), opener->view(),
                                                   PopoverArrowDirection::Right);
    flush();
    EXPECT_EQ(visibleControls(screen), QStringList {"name"});
    screenshot("setlog-tablet-separator");
}

// On a tablet: no swipes, no name tap, no graph, no hints; the date picker lies in the screen.
TEST_F(SetLoggingScreenTest, OnATabletTheScreenStaysOnItsEntry)
{
    ASSERT_NE(launch("tablet"), nullptr);
    resetSetLoggingHints();
    ExerciseAddLogViewController* screen = openEntry();
    ASSERT_NE(screen, nullptr);
    clock().advance(500);
    EXPECT_EQ(GestureHint::visible(), nullptr);
    tolvane::test::touchSwipe(screen->view(), SwipeDirection::Left);
    pressAltKey(screen, Qt::Key_Right);
    EXPECT_EQ(screen->swipeIndex(), kFirstEntry);
    click(screen->exerciseNameLabel(), screen->exerciseNameLabel()->rect().center());
    flush();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(screen->navigationController()->presentedViewController(), nullptr);
    EXPECT_FALSE(screen->observesOrientation());
    add(screen, "20", "10");
    clock().advance(500);
    EXPECT_EQ(GestureHint::visible(), nullptr);

    ASSERT_TRUE(screen->dateButton()->tap());
    ASSERT_NE(screen->datePickerView(), nullptr);
    EXPECT_EQ(screen->datePickerView()->parentView(), screen->view());
    screenshot("setlog-tablet-date-picker");
    ASSERT_TRUE(screen->datePickerView()->cancelButton()->tap());
    flush();
}

// The detail opened by the name tap covers set logging: a turn opens the detail's graph, and set
// logging opens none of its own under it.
TEST_F(SetLoggingScreenTest, WithTheDetailOpenATurnOpensOneGraph)
{
    ASSERT_NE(launch(), nullptr);
    ExerciseAddLogViewController* screen = openEntry();
    click(screen->exerciseNameLabel(), screen->exerciseNameLabel()->rect().center());
    flush();
    auto* presented = qobject_cast<NavigationController*>(screen->navigationController()->presentedViewController());
    ASSERT_NE(presented, nullptr);
    Device::current().setOrientation(DeviceOrientation::LandscapeLeft);
    flush();
    EXPECT_NE(qobject_cast<GraphController*>(presented->topViewController()->presentedViewController()), nullptr);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(presented->presentedViewController(), nullptr);
    Device::current().setOrientation(DeviceOrientation::Portrait);
    flush();
    EXPECT_EQ(presented->topViewController()->presentedViewController(), nullptr);
}
