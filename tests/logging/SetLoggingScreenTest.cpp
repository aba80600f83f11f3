#include "SetLoggingScreenTest.h"

#include "core/widgets/AppLook.h"
#include "logging/ExerciseEditLogViewController.h"
#include "logging/SetListModel.h"

#include "platform/foundation/Analytics.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/gestures/PopTipView.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/PopoverController.h"

using namespace platform;
using tolvane::test::tableRows;

// The road of one set: opened from the sample workout's first entry, the screen shows the
// previous training day under its header; each Add stores the day, lists it and tells the rows.
TEST_F(SetLoggingScreenTest, AddsSetsUnderThePreviousTrainingDayAndTellsTheWorkoutRows)
{
    ASSERT_NE(launch(), nullptr);
    logSet(kExercise, kWorkout, "2026-02-26 17:30:00 +0000", "25", "12", "", "00:01:05", "8");
    logSet(kExercise, kWorkout, "2026-02-28 17:30:00 +0000", "20", "12", "easy", "00:01:05", "8");
    logSet(kExercise, kWorkout, "2026-02-28 17:32:00 +0000", "22,5", "10", "", "00:00:40", "5");
    logSet(kExercise, "Other Workout", "2026-03-01 17:30:00 +0000", "30", "8");
    ExerciseAddLogViewController* screen = openEntry();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(window().topViewController(), screen);
    EXPECT_EQ(screen->className(), "ExerciseAddLogViewController");
    EXPECT_EQ(topNavigationController()->navigationBar()->titleText(), "Logs");
    EXPECT_EQ(visibleBarButtons(), (QStringList {"Workouts", "Edit"}));
    EXPECT_EQ(screen->exerciseNameLabel()->text(), kExercise);
    EXPECT_EQ(screen->dateButton()->title(), "Mon, Mar 2, 2026");
    EXPECT_EQ(screen->weightTextField()->placeholder(), "Kg");
    EXPECT_EQ(screen->repsTextField()->placeholder(), "reps.");
    EXPECT_EQ(screen->notesTextField()->placeholder(), "your notes...");

    // Nothing today; the previous training day in light grey under its header.
    TableView* table = screen->logListTableView();
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_EQ(table->headerTitleForSection(1), "Workout - Sat, Feb 28, 2026");
    EXPECT_EQ(screen->lastDateString(), "2026-02-28");
    const QList<Shown> previous = shown(screen, 1);
    ASSERT_EQ(previous.size(), 2);
    EXPECT_EQ(previous[0].line, "#1: 20 Kg x 12 reps.");
    EXPECT_EQ(previous[0].notes, "easy");
    EXPECT_EQ(previous[0].time, " 1 Min. 5 Sec");
    EXPECT_EQ(previous[0].calories, "") << "calorie counting is off";
    EXPECT_EQ(previous[1].line, "#2: 22,5 Kg x 10 reps.");
    auto* cell = qobject_cast<AddLogTableViewCell*>(table->cellForRowAtIndexPath({1, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->labelSets()->textColor(), AppLook::lightGray());
    EXPECT_EQ(cell->labelTime()->textColor(), AppLook::darkGrayText());

    // A tap on last time's set copies it into the fields; nothing is added.
    ASSERT_TRUE(table->tapRow({1, 1}));
    EXPECT_EQ(fieldTexts(screen), (QStringList {"22,5", "10", ""}));
    EXPECT_TRUE(storedDay().isEmpty());

    Analytics::clearForTesting();
    add(screen, "25", "10", "felt strong");
    add(screen, "", "8");
    EXPECT_EQ(lines(screen, 0), (QStringList {"#1: 25 Kg x 10 reps.", "#2: 8 reps."}));
    EXPECT_EQ(shown(screen, 0)[0].notes, "felt strong");
    EXPECT_EQ(fieldTexts(screen), (QStringList {"", "8", ""})) << "the fields keep the last set for the next one";
    EXPECT_EQ(storedDay(), (QList<QStringList> {{" 1", "25", "10", "felt strong"}, {" 2", "", "8", ""}}));
    const auto stored = tableRows("SELECT log_id, date, exercise_musclegroup, exercise_id, superset, workout_time, calories "
                                  "FROM LOG WHERE date LIKE '2026-03-02%' ORDER BY log_id");
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].mid(1), (QStringList {"2026-03-02 18:00:00 +0000", "Shoulders", "100048", "NO", "00:00:00", ""}));
    EXPECT_EQ(screen->exerciseLogArray()[0].logId, stored[0][0]) << "the list holds the stored sets";
    EXPECT_EQ(tableRows("SELECT last_weight, last_reps, last_note FROM WORKOUT WHERE workout_exercise_name = ?",
                        {kExercise}),
              (QList<QStringList> {{"", "8", ""}}));
    EXPECT_EQ(Analytics::recordedEvents(),
              (QStringList {"Selected View: Add Logs -> Log Added", "Selected View: Add Logs -> Log Added"}));

    ASSERT_EQ(m_posts.size(), 2);
    for (const QVariantMap& info : m_posts) {
        EXPECT_EQ(info.value(ExerciseAddLogViewController::kExerciseKey).toString(), kExercise);
        EXPECT_EQ(info.value(ExerciseAddLogViewController::kDateKey).toDateTime(), screen->dateForDB());
    }
    EXPECT_EQ(StatusBarMessage::shownMessages(), QStringList());
    screenshot("setlog-phone-sets");

    // Reopened: today's sets, and the same previous training day.
    ASSERT_TRUE(tapBackButton());
    flush();
    auto* again = ExerciseAddLogViewController::forWorkoutRows(kWorkout, sampleRows(), kFirstEntry, LocalWallClock::now());
    ExerciseAddLogViewController::show(again, window().topViewController(), {}, nullptr, {});
    flush();
    EXPECT_EQ(lines(again, 0), (QStringList {"#1: 25 Kg x 10 reps.", "#2: 8 reps."}));
    EXPECT_EQ(again->lastDateString(), "2026-02-28");
}

// In edit mode the day's sets move and go away in memory; Done stores them once, numbered anew.
// Last time's sets cannot be edited, and a set cannot move into their section.
TEST_F(SetLoggingScreenTest, EditModeReordersAndDeletesAndDoneStoresTheList)
{
    ASSERT_NE(launch(), nullptr);
    logSet(kExercise, kWorkout, "2026-02-28 17:30:00 +0000", "20", "12");
    ExerciseAddLogViewController* screen = openEntry();
    ASSERT_NE(screen, nullptr);
    add(screen, "20", "10", "first");
    add(screen, "22", "9", "second");
    add(screen, "24", "8", "third");
    m_posts.clear();
    TableView* table = screen->logListTableView();

    ASSERT_TRUE(tapBarButton("Edit"));
    EXPECT_TRUE(table->isEditing());
    EXPECT_EQ(visibleBarButtons(), QStringList {"Done"}) << "no back button while editing";
    const QList<Shown> editing = shown(screen, 0);
    ASSERT_EQ(editing.size(), 3);
    for (const Shown& s : editing) {
        EXPECT_EQ(s.notes, "Tap here to edit log");
        EXPECT_EQ(s.time, "");
    }
    screenshot("setlog-phone-editing");
    EXPECT_FALSE(table->canDeleteRow({1, 0}));
    EXPECT_FALSE(table->canMoveRow({1, 0}));

    ASSERT_EQ(table->moveRow({0, 2}, {0, 0}), (IndexPath {0, 0})); // the third set to the top
    EXPECT_EQ(table->moveRow({0, 1}, {1, 0}), (IndexPath {0, 1})) << "not into last time's section";
    ASSERT_TRUE(table->tapDeleteControl({0, 2}));
    ASSERT_TRUE(table->tapDeleteConfirmation()); // the second set goes
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(storedDay().size(), 3) << "nothing is stored before Done";
    EXPECT_TRUE(m_posts.isEmpty());

    ASSERT_TRUE(tapBarButton("Done"));
    EXPECT_FALSE(table->isEditing());
    EXPECT_EQ(visibleBarButtons(), (QStringList {"Workouts", "Edit"}));
    EXPECT_EQ(storedDay(), (QList<QStringList> {{" 1", "24", "8", "third"}, {" 2", "20", "10", "first"}}));
    EXPECT_EQ(lines(screen, 0), (QStringList {"#1: 24 Kg x 8 reps.", "#2: 20 Kg x 10 reps."}));
    EXPECT_EQ(shown(screen, 0)[0].notes, "third");
    EXPECT_EQ(m_posts.size(), 1);
    EXPECT_EQ(lines(screen, 1), QStringList {"#1: 20 Kg x 12 reps."});

    // Add in edit mode: the set is stored, edit mode ends, the list is stored once more.
    ASSERT_TRUE(tapBarButton("Edit"));
    ASSERT_TRUE(table->tapDeleteControl({0, 0}));
    ASSERT_TRUE(table->tapDeleteConfirmation());
    m_posts.clear();
    add(screen, "26", "6");
    EXPECT_FALSE(table->isEditing());
    EXPECT_EQ(m_posts.size(), 2);
    EXPECT_EQ(storedDay(), (QList<QStringList> {{" 1", "20", "10", "first"}, {" 2", "26", "6", ""}}));

    // A tap on one of the day's sets in edit mode stores the pending changes and ends edit mode.
    ASSERT_TRUE(tapBarButton("Edit"));
    ASSERT_TRUE(table->moveRow({0, 1}, {0, 0}).has_value());
    ASSERT_TRUE(table->tapRow({0, 1}));
    EXPECT_FALSE(table->isEditing());
    EXPECT_EQ(storedDay(), (QList<QStringList> {{" 1", "26", "6", ""}, {" 2", "20", "10", "first"}}));
    EXPECT_EQ(fieldTexts(screen), (QStringList {"26", "6", ""})) << "an edit-mode tap copies nothing";
    ASSERT_NE(screen->logEditSheet(), nullptr) << "the tap opens the set's edit sheet";
    EXPECT_EQ(screen->logEditSheet()->weightString(), "20");
    ASSERT_TRUE(tapBarButton("Cancel"));
    flush();

    // An Add in edit mode whose set cannot be stored: edit mode ends, the set's own message stays,
    // the stored day comes back and the rows are not told.
    ASSERT_TRUE(tapBarButton("Edit"));
    ASSERT_TRUE(table->tapDeleteControl({0, 0}));
    ASSERT_TRUE(table->tapDeleteConfirmation());
    m_posts.clear();
    StatusBarMessage::resetForTesting();
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("INSERT INTO LOG"); });
    add(screen, "28", "5");
    DBConnection::setStatementHookForTesting({});
    EXPECT_FALSE(table->isEditing());
    EXPECT_EQ(StatusBarMessage::shownMessages(), QStringList {"The set was not saved. Please add it again."});
    EXPECT_TRUE(m_posts.isEmpty());
    EXPECT_EQ(storedDay(), (QList<QStringList> {{" 1", "26", "6", ""}, {" 2", "20", "10", "first"}}));
    EXPECT_EQ(lines(screen, 0), (QStringList {"#1: 26 Kg x 6 reps.", "#2: 20 Kg x 10 reps."}));
    EXPECT_EQ(fieldTexts(screen), (QStringList {"28", "5", ""}));
}

// Add refuses what is not a set: no repetitions, or a number field that is not one number. A
// refused set is neither listed nor stored, and the fields keep what was typed. The number fields
// take digits and separators only.
TEST_F(SetLoggingScreenTest, AddRefusesMissingRepetitionsAndTextsThatAreNotOneNumber)
{
    ASSERT_NE(launch(), nullptr);
    ExerciseAddLogViewController* screen = openEntry();
    ASSERT_NE(screen, nullptr);
    const QString noReps = "Please enter repetitions to save the log";
    const QString notANumber = "Please enter one number in each field, such as 62.5";
    struct Case
    {
        QString weight;
        QString reps;
        QString message; // empty: stored
    };
    const Case cases[] = {
        {"60", "", noReps},      {"", "", noReps},       {"60", ".", notANumber}, {"1.2.3", "10", notANumber},
        {".", "10", notANumber}, {"60", "1..", notANumber}, {"", "12", ""},        {"62.5", "10", ""},
        {"60.", "8", ""},        {".5", "30", ""},
    };
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.weight + " x " + c.reps).toStdString());
        StatusBarMessage::resetForTesting();
        m_posts.clear();
        add(screen, c.weight, c.reps);
        if (c.message.isEmpty()) {
            ++stored;
            EXPECT_TRUE(StatusBarMessage::shownMessages().isEmpty());
            EXPECT_EQ(m_posts.size(), 1);
        } else {
            EXPECT_EQ(StatusBarMessage::visibleMessage(), c.message);
            EXPECT_EQ(StatusBarMessage::lastStyleName(), "TolvaneShared");
            EXPECT_TRUE(m_posts.isEmpty());
            EXPECT_EQ(fieldTexts(screen), (QStringList {c.weight, c.reps, ""}));
            if (c.weight == "1.2.3")
                screenshot("setlog-phone-refused");
        }
        EXPECT_EQ(storedDay().size(), stored);
        EXPECT_EQ(screen->logListTableView()->numberOfRowsInSection(0), stored);
    }
    EXPECT_EQ(lines(screen, 0), (QStringList {"#1: 12 reps.", "#2: 62.5 Kg x 10 reps.", "#3: 60. Kg x 8 reps.",
                                              "#4: .5 Kg x 30 reps."}));
    clock().advance(3000);
    EXPECT_FALSE(StatusBarMessage::isVisible()) << "messages stay three seconds";

    // The number fields take digits and separators; the note anything.
    EXPECT_FALSE(screen->weightTextField()->enterText("7a"));
    EXPECT_EQ(screen->weightTextField()->text(), "7");
    EXPECT_FALSE(screen->repsTextField()->enterText("-3"));
    EXPECT_TRUE(screen->notesTextField()->enterText("a-1 x!"));
}

// One rule whenever a set cannot be stored: it leaves the list (which shows the stored day as it
// was), stays in the fields, a message says so and the workout rows are not told. Added again,
// it is stored once.
TEST_F(SetLoggingScreenTest, ASetThatCannotBeStoredLeavesTheListStaysInTheFieldsAndIsStoredOnceLater)
{
    struct Case
    {
        const char* name;
        std::function<void()> breakBeforeOpening; // the day cannot be read when the screen opens
        std::function<void()> breakAtAdd;
    };
    const Case cases[] = {
        {"the file cannot be opened", {}, [] { DBConnection::setOpenHookForTesting([] { return false; }); }},
        {"an insert fails", {},
         [] { DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("INSERT INTO LOG"); }); }},
        {"the last values cannot be written", {},
         [] { DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("UPDATE WORKOUT"); }); }},
        {"the day could not be read on opening",
         [] { DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("SELECT log_id"); }); },
         [] {}},
    };
    platform::TabBarController* tabs = launch();
    ASSERT_NE(tabs, nullptr);
    ViewController* opener = workoutsRoot(tabs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tolvane::test::execute("DELETE FROM LOG"));
        logSet(kExercise, kWorkout, "2026-03-02 09:00:00 +0000", "20", "12", "warm-up");
        auto* screen = ExerciseAddLogViewController::forWorkoutRows(kWorkout, sampleRows(), kFirstEntry, LocalWallClock::now());
        if (c.breakBeforeOpening)
            c.breakBeforeOpening();
        ExerciseAddLogViewController::show(screen, opener, {}, nullptr, {});
        flush();
        DBConnection::setStatementHookForTesting({});
        EXPECT_EQ(lines(screen, 0), c.breakBeforeOpening ? QStringList() : QStringList {"#1: 20 Kg x 12 reps."});
        StatusBarMessage::resetForTesting();
        m_posts.clear();

        c.breakAtAdd();
        add(screen, "25", "10", "heavy");
        DBConnection::setStatementHookForTesting({});
        DBConnection::setOpenHookForTesting({});

        EXPECT_EQ(StatusBarMessage::visibleMessage(), "The set was not saved. Please add it again.");
        EXPECT_TRUE(m_posts.isEmpty());
        EXPECT_EQ(fieldTexts(screen), (QStringList {"25", "10", "heavy"}));
        EXPECT_EQ(lines(screen, 0), QStringList {"#1: 20 Kg x 12 reps."}) << "the stored day as it was";
        EXPECT_EQ(storedDay(), (QList<QStringList> {{" 1", "20", "12", "warm-up"}}));
        if (!c.breakBeforeOpening)
            screenshot("setlog-phone-not-saved");

        ASSERT_TRUE(screen->addButton()->tap());
        EXPECT_EQ(storedDay(), (QList<QStringList> {{" 1", "20", "12", "warm-up"}, {" 2", "25", "10", "heavy"}}));
        EXPECT_EQ(lines(screen, 0), (QStringList {"#1: 20 Kg x 12 reps.", "#2: 25 Kg x 10 reps."}));
        EXPECT_EQ(m_posts.size(), 1);
        ASSERT_TRUE(tapBackButton());
        flush();
    }
}

// With calorie counting on and no stopwatch, every press of Add warns, also a refused one.
TEST_F(SetLoggingScreenTest, AddWarnsAboutCaloriesWithoutTheStopwatch)
{
    ASSERT_NE(launch(), nullptr);
    ExerciseAddLogViewController* screen = openEntry();
    ASSERT_NE(screen, nullptr);
    UserDefaults::standard().setBool("settingCalories", true);
    for (const QString& reps : {QString(), QString("10")}) {
        add(screen, "60", reps);
        EXPECT_EQ(window().alerts().visibleTitle(), "Attention!");
        EXPECT_EQ(window().alerts().visibleMessage(),
                  "To count calories you need to turn the workout timer on.  Please click the \"start\" button. To get "
                  "accurate results add new logs after every set.");
        EXPECT_EQ(window().alerts().visibleButtonTitles(), QStringList {"OK"});
        ASSERT_TRUE(answerAlert("OK"));
        flush();
    }
    EXPECT_EQ(storedDay().size(), 1);
    EXPECT_EQ(shown(screen, 0)[0].calories, "") << "no stopwatch, no estimate";
}

// Tablet: a popover inside a navigation controller, as the openers show it; it goes, with the
// screen, when a tap outside closes it.
TEST_F(SetLoggingScreenTest, OnATabletTheScreenIsAPopoverThatGoesWhenClosed)
{
    ASSERT_NE(launch("tablet"), nullptr);
    logSet(kExercise, kWorkout, "2026-02-28 17:30:00 +0000", "20", "12", "easy", "00:01:05", "8");
    ExerciseAddLogViewController* opened = openEntry();
    QPointer<ExerciseAddLogViewController> screen(opened);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(m_popover, nullptr);
    EXPECT_TRUE(m_popover->isPopoverVisible());
    EXPECT_EQ(m_popover->popoverContentSize(), ExerciseAddLogViewController::kPopoverContentSize);
    auto* nav = qobject_cast<NavigationController*>(m_popover->contentViewController());
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->rootViewController(), screen.get());
    EXPECT_EQ(nav->navigationBar()->buttonTitles(), QStringList {"Edit"});
    EXPECT_EQ(screen->supportedInterfaceOrientations(), orientation::landscape());

    add(screen, "25", "10", "felt strong");
    add(screen, "27.5", "8");
    EXPECT_EQ(lines(screen, 0), (QStringList {"#1: 25 Kg x 10 reps.", "#2: 27.5 Kg x 8 reps."}));
    EXPECT_EQ(lines(screen, 1), QStringList {"#1: 20 Kg x 12 reps."});
    EXPECT_EQ(screen->logListTableView()->geometry().bottom() + 1, screen->view()->height());
    screenshot("setlog-tablet-popover");

    ASSERT_TRUE(m_popover->tapOutside());
    flush();
    EXPECT_TRUE(screen.isNull());
    EXPECT_TRUE(m_popover.isNull());
}

// The tips, while "ShowTipps" is on: the first one at Add when the screen shows, the second at a
// set after an Add; leaving the screen drops those still to come.
TEST_F(SetLoggingScreenTest, TipsPointAtAddThenAtASetAndLeavingDropsThoseToCome)
{
    platform::TabBarController* tabs = launch();
    ASSERT_NE(tabs, nullptr);
    UserDefaults::standard().setBool("ShowTipps", true);
    ViewController* opener = workoutsRoot(tabs);
    auto* screen = ExerciseAddLogViewController::forWorkoutRows(kWorkout, sampleRows(), kFirstEntry, LocalWallClock::now());
    ExerciseAddLogViewController::show(screen, opener, {}, nullptr, {});
    flush();
    const auto tipTexts = [&] {
        QStringList out;
        for (PopTipView* tip : screen->view()->findChildren<PopTipView*>())
            if (tip->isShown())
                out << tip->message();
        return out;
    };
    EXPECT_TRUE(tipTexts().isEmpty());
    clock().advance(600);
    EXPECT_EQ(tipTexts(), QStringList {"Tap the + to add a new log."});

    add(screen, "20", "10");
    clock().advance(600);
    flush();
    EXPECT_EQ(tipTexts(), QStringList {"You can swipe to enter logs for the next exercise."});

    add(screen, "20", "10");
    ASSERT_TRUE(tapBackButton());
    clock().advance(1000);
    flush();
    ASSERT_EQ(window().topViewController(), opener);
    for (PopTipView* tip : window().findChildren<PopTipView*>())
        EXPECT_FALSE(tip->isShown()) << tip->message().toStdString();
}

// Opened without a workout (an exercise's detail in another mode): nothing stored is shown, and the
// first Add stores under "Logs without workout". A "Cardio" exercise takes distance and minutes.
TEST_F(SetLoggingScreenTest, WithoutAWorkoutSetsGoUnderLogsWithoutWorkoutAndCardioTakesDistanceAndMinutes)
{
    platform::TabBarController* tabs = launch();
    ASSERT_NE(tabs, nullptr);
    logSet("Running", "Logs without workout", "2026-03-02 07:00:00 +0000", "3", "20");
    ViewController* opener = workoutsRoot(tabs);
    auto* screen = new ExerciseAddLogViewController;
    screen->setSwipeIndex(0);
    screen->setExerciseListForWorkout({"Running"});
    screen->setSeparatorArray({"NO"});
    screen->setExerciseMusclegroupArray({"Cardio"});
    screen->setExerciseIDsArray({"id"});
    screen->setLastWeightArray({""});
    screen->setLastRepsArray({""});
    screen->setLastNoteArray({""});
    screen->setAddLogFromAlert(true);
    screen->setDateForDB(LocalWallClock::now());
    ExerciseAddLogViewController::show(screen, opener, {}, nullptr, {});
    flush();
    EXPECT_TRUE(screen->workoutName().isNull());
    EXPECT_EQ(screen->weightTextField()->placeholder(), "Km");
    EXPECT_EQ(screen->repsTextField()->placeholder(), "Min.");
    EXPECT_EQ(screen->logListTableView()->numberOfRowsInSection(0), 0);

    add(screen, "5", "30");
    EXPECT_EQ(screen->workoutName(), "Logs without workout");
    EXPECT_EQ(lines(screen, 0), (QStringList {"#1: 3 Km x 20 Min.", "#2: 5 Km x 30 Min."}));
    EXPECT_EQ(tableRows("SELECT set_nr, weight, reps, exercise_musclegroup, exercise_id FROM LOG WHERE "
                        "workout_name = ? ORDER BY log_id",
                        {"Logs without workout"}),
              (QList<QStringList> {{" 1", "3", "20", "Shoulders", "100048"}, {" 2", "5", "30", "Cardio", "id"}}))
        << "the day's stored set is kept";
    EXPECT_EQ(screen->lastWeightArray(), QStringList {"5"});
}

// Edit mode is about the log day's sets: they show the edit hint without time and calories, while
// last time's sets keep theirs, and a tap on one of last time's sets copies nothing and stays in
// edit mode.
TEST_F(SetLoggingScreenTest, EditModeChangesOnlyTheLogDaysSetsAndLastTimesSetsAreNotCopied)
{
    ASSERT_NE(launch(), nullptr);
    UserDefaults::standard().setBool("settingCalories", true);
    UserDefaults::standard().setString("UnitCalories", "kcal");
    logSet(kExercise, kWorkout, "2026-02-28 17:30:00 +0000", "20", "12", "last time", "00:01:05", "8");
    logSet(kExercise, kWorkout, "2026-03-02 17:30:00 +0000", "25", "10", "today", "00:00:50", "7");
    ExerciseAddLogViewController* screen = openEntry();
    ASSERT_NE(screen, nullptr);
    TableView* table = screen->logListTableView();
    ASSERT_EQ(table->numberOfSections(), 2);
    // Each section's one set: line, note, time, calories.
    const auto only = [&](int section) {
        const QList<Shown> sets = shown(screen, section);
        return sets.size() == 1 ? QStringList {sets[0].line, sets[0].notes, sets[0].time, sets[0].calories}
                                : QStringList {QString::number(sets.size()) + " sets"};
    };
    const QStringList today {"#1: 25 Kg x 10 reps.", "today", "  50 Sec", "7 kcal"};
    const QStringList lastTime {"#1: 20 Kg x 12 reps.", "last time", " 1 Min. 5 Sec", "8 kcal"};
    EXPECT_EQ(only(0), today);
    EXPECT_EQ(only(1), lastTime);

    screen->weightTextField()->setText("30");
    screen->repsTextField()->setText("5");
    ASSERT_TRUE(tapBarButton("Edit"));
    ASSERT_TRUE(table->isEditing());
    EXPECT_EQ(only(0), (QStringList {"#1: 25 Kg x 10 reps.", "Tap here to edit log", "", ""}));
    EXPECT_EQ(only(1), lastTime) << "last time's set keeps its note, time and calories";

    m_posts.clear();
    ASSERT_TRUE(table->tapRow({1, 0}));
    flush();
    EXPECT_TRUE(table->isEditing());
    EXPECT_EQ(fieldTexts(screen), (QStringList {"30", "5", ""})) << "nothing is copied in edit mode";
    EXPECT_EQ(window().topPresentedViewController(), nullptr) << "no edit sheet for last time's set";
    EXPECT_TRUE(m_posts.isEmpty());

    ASSERT_TRUE(tapBarButton("Done"));
    EXPECT_EQ(only(0), today);
    // Out of edit mode a tap on last time's set copies it.
    ASSERT_TRUE(table->tapRow({1, 0}));
    EXPECT_EQ(fieldTexts(screen), (QStringList {"20", "12", "last time"}));
}

// Opened for a past day, the screen reads and stores that day's sets, never today's; the previous
// training day is still the newest logged day other than today, here one after the log day.
TEST_F(SetLoggingScreenTest, OpenedForAPastDayItReadsAndStoresThatDaysSets)
{
    platform::TabBarController* tabs = launch();
    ASSERT_NE(tabs, nullptr);
    logSet(kExercise, kWorkout, "2026-02-26 17:30:00 +0000", "15", "12", "before");
    logSet(kExercise, kWorkout, "2026-02-28 17:30:00 +0000", "20", "12", "that day");
    logSet(kExercise, kWorkout, "2026-02-28 17:35:00 +0000", "22", "10");
    logSet(kExercise, kWorkout, "2026-03-01 17:30:00 +0000", "21", "11", "the day after");
    logSet(kExercise, kWorkout, "2026-03-02 09:00:00 +0000", "25", "8", "today");
    ViewController* opener = workoutsRoot(tabs);
    const QDateTime past(QDate(2026, 2, 28), QTime(10, 0), QTimeZone::utc());
    auto* screen = ExerciseAddLogViewController::forWorkoutRows(kWorkout, sampleRows(), kFirstEntry, past);
    ExerciseAddLogViewController::show(screen, opener, {}, nullptr, {});
    flush();

    EXPECT_EQ(screen->dateButton()->title(), "Sat, Feb 28, 2026");
    EXPECT_EQ(lines(screen, 0), (QStringList {"#1: 20 Kg x 12 reps.", "#2: 22 Kg x 10 reps."}));
    EXPECT_EQ(screen->lastDateString(), "2026-03-01");
    EXPECT_EQ(screen->logListTableView()->headerTitleForSection(1), "Workout - Sun, Mar 1, 2026");
    EXPECT_EQ(lines(screen, 1), QStringList {"#1: 21 Kg x 11 reps."});

    add(screen, "24", "6", "added later");
    EXPECT_EQ(lines(screen, 0), (QStringList {"#1: 20 Kg x 12 reps.", "#2: 22 Kg x 10 reps.", "#3: 24 Kg x 6 reps."}));
    EXPECT_EQ(storedDay("2026-02-28"),
              (QList<QStringList> {{" 1", "20", "12", "that day"}, {" 2", "22", "10", ""}, {" 3", "24", "6", "added later"}}));
    EXPECT_EQ(tableRows("SELECT date FROM LOG WHERE notes = 'added later'"),
              QList<QStringList> {{"2026-02-28 10:00:00 +0000"}});
    EXPECT_EQ(storedDay(), (QList<QStringList> {{" 1", "25", "8", "today"}})) << "today's sets are untouched";
    EXPECT_EQ(storedDay("2026-03-01"), (QList<QStringList> {{" 1", "21", "11", "the day after"}}));
    ASSERT_EQ(m_posts.size(), 1);
    EXPECT_EQ(m_posts[0].value(ExerciseAddLogViewController::kDateKey).toDateTime(), past);
}
