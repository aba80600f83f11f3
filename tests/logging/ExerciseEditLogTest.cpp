#include "SetLoggingScreenTest.h"

#include "core/RunState.h"
#include "core/widgets/CustomTextField.h"
#include "logging/ExerciseEditLogViewController.h"

#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/presentation/PopoverController.h"

using namespace platform;
using tolvane::test::tableRows;

namespace {

const QString kSetRow = "SELECT exercise_name, workout_name, set_nr, weight, reps, notes, date, exercise_musclegroup, "
                        "exercise_id, superset, workout_time, calories FROM LOG ORDER BY log_id";

} // namespace

// The log edit sheet over the set-logging screen, opened on today's stored sets.
class ExerciseEditLogTest : public SetLoggingScreenTest
{
protected:
    // The set list's edit mode, then a tap on one of today's sets.
    ExerciseEditLogViewController* openSheet(ExerciseAddLogViewController* screen, int row = 0)
    {
        if (!tapBarButton("Edit"))
            screen->startEeditingTable(); // the tablet's popover
        if (!screen->logListTableView()->tapRow({0, row}))
            return nullptr;
        flush();
        return screen->logEditSheet();
    }
    static QList<int> wheelRows(ExerciseEditLogViewController* sheet)
    {
        PickerView* picker = sheet->timePickerView();
        return {picker->selectedRowInComponent(0), picker->selectedRowInComponent(1), picker->selectedRowInComponent(2)};
    }
    static void setBodyWeight(const QVariant& weight, const QString& unit)
    {
        UserDefaults& defaults = UserDefaults::standard();
        if (weight.isValid())
            defaults.setString("lastWeight", weight.toString());
        else
            defaults.removeObject("lastWeight");
        defaults.setString("UnitWeight", unit);
    }
};

// Save recomputes the calories from the edited duration as Add does (one table of cases), writes
// only weight, repetitions, notes, duration and calories of that set, and leaves the stopwatch's
// calorie sum and the entry's last values; the list shows the result.
TEST_F(ExerciseEditLogTest, SaveWritesTheFiveValuesOfThatSetWithItsCalories)
{
    ASSERT_NE(launch(), nullptr);
    logSet(kExercise, kWorkout, "2026-03-02 17:00:00 +0000", "20", "10", "first", "00:02:30", "5");
    logSet(kExercise, kWorkout, "2026-03-02 17:05:00 +0000", "22", "8", "second", "00:01:00", "2");
    ExerciseAddLogViewController* screen = openEntry();
    ASSERT_NE(screen, nullptr);
    RunState::current()->setHKworkoutCaloriesDouble(42);
    QList<QStringList> workoutBefore;

    struct Case
    {
        QString duration;
        QVariant bodyWeight;
        QString unit;
        QString calories;
    };
    const QList<Case> cases {
        {"00:02:30", "80", "Kg", "13"},   {"00:02:30", "176", "Lb", "15"}, {"00:02:30", "12,5", "Stone", "16"},
        {"00:01:18", "75", "Kg", "7"},    {"00:00:00", "80", "Kg", ""},    {"00:02:30", {}, "Kg", ""},
    };
    for (const Case& c : cases) {
        setBodyWeight(c.bodyWeight, c.unit);
        ExerciseEditLogViewController* sheet = openSheet(screen, 1);
        ASSERT_NE(sheet, nullptr) << c.duration.toStdString();
        // The set list stores its edit mode's list (and the entry's last values) before the sheet opens.
        if (workoutBefore.isEmpty())
            workoutBefore = tableRows("SELECT * FROM WORKOUT ORDER BY workout_id");
        EXPECT_EQ(sheet->weightTextField()->text(), "22");
        sheet->timeTextField()->setText(c.duration);
        EXPECT_TRUE(sheet->weightTextField()->enterText("72,5")); // the decimal pad's separator is the locale's
        EXPECT_TRUE(sheet->notesTextField()->enterText(" again"));
        ASSERT_TRUE(sheet->saveLogEdit());
        flush();
        EXPECT_EQ(screen->logEditSheet(), nullptr) << "the sheet closes";
        EXPECT_EQ(tableRows(kSetRow),
                  (QList<QStringList> {{kExercise, kWorkout, " 1", "20", "10", "first", "2026-03-02 17:00:00 +0000",
                                        "Shoulders", "100048", "NO", "00:02:30", "5"},
                                       {kExercise, kWorkout, " 2", "72.5", "8", "second again",
                                        "2026-03-02 17:05:00 +0000", "Shoulders", "100048", "NO", c.duration,
                                        c.calories}}))
            << c.duration.toStdString() << " " << c.unit.toStdString();
        EXPECT_EQ(lines(screen, 0)[1], "#2: 72.5 " + c.unit + " x 8 reps.") << "the list reads the set again";
        ASSERT_TRUE(tolvane::test::execute("UPDATE LOG SET weight = '22', notes = 'second' WHERE weight = '72.5'"));
        NotificationCenter::defaultCenter().post("DismissPopOver");
    }
    EXPECT_DOUBLE_EQ(RunState::current()->HKworkoutCaloriesDouble(), 42);
    EXPECT_EQ(tableRows("SELECT * FROM WORKOUT ORDER BY workout_id"), workoutBefore) << "the last values stay";
}

// The duration wheels: 24, 60 and 60 rows without leading zeros; opened with 00:02:30 they show it,
// the hour wheel at row 1 writes 01:02:30, and a new editing turns them back to the opening value.
// Cancel writes nothing and the list still reads the day again. A "Cardio" set has its labels.
TEST_F(ExerciseEditLogTest, TheWheelsWriteTheDurationAndCancelWritesNothing)
{
    ASSERT_NE(launch(), nullptr);
    logSet(kExercise, kWorkout, "2026-03-02 17:00:00 +0000", "20", "10", "", "00:02:30", "5");
    ExerciseAddLogViewController* screen = openEntry();
    ExerciseEditLogViewController* sheet = openSheet(screen);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->weightLabel()->text(), "Weight");
    EXPECT_EQ(sheet->repsLabel()->text(), "reps.") << "the table's text of \"Reps\"";
    EXPECT_EQ(sheet->timeLabel()->text(), "Time");
    EXPECT_EQ(sheet->notesLabel()->text(), "Notes");
    EXPECT_EQ(sheet->weightTextField()->placeholder(), "Kg");
    PickerView* picker = sheet->timePickerView();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(sheet->timeTextField()->inputView(), picker);
    EXPECT_EQ((QList<int> {picker->numberOfRowsInComponent(0), picker->numberOfRowsInComponent(1),
                           picker->numberOfRowsInComponent(2)}),
              (QList<int> {24, 60, 60}));
    EXPECT_EQ(picker->textForRow(0, 0), "0");
    EXPECT_EQ(picker->textForRow(23, 0), "23");
    EXPECT_EQ(picker->textForRow(5, 2), "5");

    ASSERT_TRUE(sheet->timeTextField()->becomeFirstResponder());
    EXPECT_EQ(wheelRows(sheet), (QList<int> {0, 2, 30}));
    screenshot("logedit-phone-wheels");
    ASSERT_TRUE(picker->pickRow(1, 0));
    EXPECT_EQ(sheet->timeTextField()->text(), "01:02:30");
    ASSERT_TRUE(sheet->notesTextField()->becomeFirstResponder());
    ASSERT_TRUE(sheet->timeTextField()->becomeFirstResponder());
    EXPECT_EQ(wheelRows(sheet), (QList<int> {0, 2, 30})) << "back to the duration it was opened with";
    ASSERT_TRUE(picker->pickRow(3, 1));
    EXPECT_EQ(sheet->timeTextField()->text(), "01:03:30") << "the hour chosen before stays in the text";

    ASSERT_TRUE(tolvane::test::execute("UPDATE LOG SET reps = '11'"));
    ASSERT_TRUE(tapBarButton("Cancel"));
    flush();
    EXPECT_EQ(screen->logEditSheet(), nullptr);
    EXPECT_EQ(tableRows("SELECT weight, reps, workout_time, calories FROM LOG"),
              (QList<QStringList> {{"20", "11", "00:02:30", "5"}}));
    EXPECT_EQ(lines(screen, 0), QStringList {"#1: 20 Kg x 11 reps."}) << "re-read on the sheet's closing";

    // A "Cardio" set.
    auto* cardio = new ExerciseEditLogViewController;
    cardio->setMusclegroup("Cardio");
    cardio->setRepsString("30");
    EXPECT_EQ(cardio->weightLabel()->text(), "Distance");
    EXPECT_EQ(cardio->repsLabel()->text(), "Time");
    EXPECT_EQ(cardio->weightTextField()->placeholder(), "Km");
    EXPECT_EQ(cardio->repsTextField()->placeholder(), "Min.");
    EXPECT_EQ(cardio->timeTextField()->text(), "00:00:00") << "no stored duration";
    delete cardio;
}

// Faults mended: a write that failed keeps the sheet open with the input and says so; a set that
// is gone says so and the sheet closes; weight and repetitions must be one number each.
TEST_F(ExerciseEditLogTest, AFailedWriteKeepsTheSheetAndAGoneSetClosesIt)
{
    ASSERT_NE(launch(), nullptr);
    logSet(kExercise, kWorkout, "2026-03-02 17:00:00 +0000", "20", "10", "", "00:02:30", "5");
    ExerciseAddLogViewController* screen = openEntry();
    ExerciseEditLogViewController* sheet = openSheet(screen);
    ASSERT_NE(sheet, nullptr);
    const QList<QStringList> before = tableRows(kSetRow);

    // Refused input: nothing written, the sheet stays.
    const QList<QPair<QString, QString>> refused {{".", "10"}, {"1.2.3", "10"}, {"20", ""}, {"20", "1,2,"}};
    for (const auto& [weight, reps] : refused) {
        StatusBarMessage::resetForTesting();
        sheet->weightTextField()->setText(weight);
        sheet->repsTextField()->setText(reps);
        EXPECT_FALSE(sheet->saveLogEdit()) << weight.toStdString() << " x " << reps.toStdString();
        EXPECT_EQ(StatusBarMessage::shownMessages().size(), 1);
    }
    EXPECT_EQ(StatusBarMessage::shownMessages(), QStringList {"Please enter one number in each field, such as 62.5"});
    EXPECT_FALSE(sheet->weightTextField()->enterText("-1")) << "the filter takes digits and separators only";

    // The statement fails, then the file cannot be opened: the sheet stays with the input.
    sheet->weightTextField()->setText("25");
    sheet->repsTextField()->setText("9");
    for (int attempt = 0; attempt < 2; ++attempt) {
        StatusBarMessage::resetForTesting();
        if (attempt == 0)
            DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("UPDATE LOG"); });
        else
            DBConnection::setOpenHookForTesting([] { return false; });
        EXPECT_FALSE(sheet->saveLogEdit());
        DBConnection::setStatementHookForTesting({});
        DBConnection::setOpenHookForTesting({});
        flush();
        EXPECT_EQ(screen->logEditSheet(), sheet) << "still open";
        EXPECT_EQ(StatusBarMessage::shownMessages(), QStringList {"The set could not be saved. Please try again."});
        EXPECT_EQ(sheet->weightTextField()->text(), "25");
        EXPECT_EQ(tableRows(kSetRow), before);
    }
    ASSERT_TRUE(sheet->saveLogEdit());
    flush();
    EXPECT_EQ(tableRows("SELECT weight, reps FROM LOG"), (QList<QStringList> {{"25", "9"}}));

    // The set was deleted meanwhile: said so, nothing written, the sheet closes.
    sheet = openSheet(screen);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(tolvane::test::execute("DELETE FROM LOG"));
    StatusBarMessage::resetForTesting();
    EXPECT_FALSE(sheet->saveLogEdit());
    flush();
    EXPECT_EQ(screen->logEditSheet(), nullptr);
    EXPECT_EQ(StatusBarMessage::shownMessages(), QStringList {"This set no longer exists."});
    EXPECT_TRUE(tableRows(kSetRow).isEmpty());
    EXPECT_TRUE(lines(screen, 0).isEmpty());
}

// A stored duration that the wheels cannot hold turns no wheel off its rows and is kept as it is
// until a wheel is turned; an unreadable one gives no calories.
TEST_F(ExerciseEditLogTest, AnOddStoredDurationTurnsNoWheelOutOfRange)
{
    ASSERT_NE(launch(), nullptr);
    UserDefaults::standard().setString("lastWeight", "80");
    struct Case
    {
        QString stored;
        QString shown;
        QList<int> rows;
        QString calories;
    };
    const QList<Case> cases {
        {"", "00:00:00", {0, 0, 0}, ""},
        {"00:02:30", "00:02:30", {0, 2, 30}, "13"},
        {"25:00:00", "25:00:00", {0, 0, 0}, "8000"}, // a stopwatch past a day: readable, not on the wheels
        {"00:99:00", "00:99:00", {0, 0, 0}, "528"},
        {"ab:cd:ef", "ab:cd:ef", {0, 0, 0}, ""},
        {"2:30", "2:30", {0, 0, 0}, ""},
        {"00:02:30:00", "00:02:30:00", {0, 0, 0}, ""},
        {"-1:-2:-3", "-1:-2:-3", {0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        auto* sheet = new ExerciseEditLogViewController;
        sheet->setTimeString(c.stored);
        EXPECT_EQ(sheet->timeTextField()->text(), c.shown) << c.stored.toStdString();
        sheet->textFieldDidBeginEditing(sheet->timeTextField());
        EXPECT_EQ(wheelRows(sheet), c.rows) << c.stored.toStdString();
        EXPECT_EQ(ExerciseEditLogViewController::caloriesForDuration(c.shown), c.calories) << c.stored.toStdString();
        sheet->pickerViewDidSelectRowInComponent(sheet->timePickerView(), 99, 1); // no such row
        sheet->pickerViewDidSelectRowInComponent(sheet->timePickerView(), 1, 7);  // no such wheel
        EXPECT_EQ(sheet->timeTextField()->text(), c.shown);
        ASSERT_TRUE(sheet->timePickerView()->pickRow(4, 2));
        const bool onWheels = c.rows == QList<int> {0, 2, 30};
        EXPECT_EQ(sheet->timeTextField()->text(), onWheels ? "00:02:04" : "00:00:04");
        delete sheet;
    }
}

// The sheet with its wheels on a tablet.
TEST_F(ExerciseEditLogTest, OnATabletTheSheetShowsOverThePopover)
{
    ASSERT_NE(launch("tablet"), nullptr);
    logSet(kExercise, kWorkout, "2026-03-02 17:00:00 +0000", "20", "10", "", "00:02:30", "5");
    ExerciseAddLogViewController* screen = openEntry();
    ExerciseEditLogViewController* sheet = openSheet(screen);
    ASSERT_NE(sheet, nullptr);
    screenshot("logedit-tablet-sheet");
    ASSERT_TRUE(sheet->timeTextField()->becomeFirstResponder());
    EXPECT_EQ(wheelRows(sheet), (QList<int> {0, 2, 30}));
    screenshot("logedit-tablet-wheels");
    ASSERT_TRUE(sheet->saveLogEdit());
    flush();
    EXPECT_EQ(screen->logEditSheet(), nullptr);
}
