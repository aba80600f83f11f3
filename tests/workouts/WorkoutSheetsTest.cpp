/*
 * Drives the two sheets that come up over a workout's rows: one adds or renames a header, the
 * other sets the target sets and reps of an entry. The tests tap menus, rows and bar buttons, or
 * call the controllers directly, then compare the rows in WORKOUT with what the table shows. A
 * counter on the DismissPopOver post tells a completed save from a cancelled or refused one.
 * Refusals are staged through static hooks on DBConnection, which stay in force until replaced, so
 * a test removes them before the save that should succeed.
 */
#include "workouts/WorkoutScreensFixture.h"

#include "workouts/SeparatorAddViewController.h"
#include "workouts/TargetSetsRepsViewController.h"

#include "core/db/DBConnection.h"
#include "core/widgets/CustomTextField.h"

#include "platform/foundation/Analytics.h"

#include <QLabel>

using namespace platform;
using tolvane::test::execute;
using tolvane::test::tableRows;

// Each accessor asks for the top sheet anew and gives null when that sheet is closed or of the
// other kind, so a test can use the same call to prove that a sheet opened and that it went away.
class WorkoutSheetsTest : public WorkoutScreensTest
{
protected:
    SeparatorAddViewController* headerSheet() { return sheetOnTop<SeparatorAddViewController>(); }
    TargetSetsRepsViewController* targetsSheet() { return sheetOnTop<TargetSetsRepsViewController>(); }
    QSize sheetSize() { return window().topFormSheet()->presentedFormSheetSize(); }
    // Refuses the statements that begin with the given word and lets the others through, so reads
    // go on working while a write fails. The lambda keeps the bare pointer, so the text must
    // outlive the hook, as a string literal does.
    static void failStatements(const char* start)
    {
        DBConnection::setStatementHookForTesting([start](const QString& sql) { return !sql.startsWith(start); });
    }
};

TEST_F(WorkoutSheetsTest, AHeaderIsAddedRenamedAndDeletedAndAFailedSaveKeepsTheSheetOpen)
{
    launch();
    open(sample());
    int* posts = countPosts("DismissPopOver");
    const int rows = rowCount();
    // The untouched rows are the yardstick for every refused or cancelled step below; later
    // expectations are built from this copy.
    const QList<QStringList> stored = storedRows(sample());

    // Cancel and the Return key write nothing and post nothing.
    ASSERT_TRUE(tapMenu("Add new header"));
    ASSERT_NE(headerSheet(), nullptr);
    EXPECT_EQ(sheetSize(), QSize(300, 110));
    EXPECT_FALSE(headerSheet()->editingSeparator());
    EXPECT_EQ(headerSheet()->separatorNameTextfield()->placeholder(), "enter header name");
    EXPECT_EQ(headerSheet()->separatorNameTextfield()->text(), "");
    // The newline stands for Return: it takes the focus from the field but neither closes the
    // sheet nor saves.
    headerSheet()->separatorNameTextfield()->enterText("Core\n");
    ASSERT_NE(headerSheet(), nullptr);
    EXPECT_FALSE(headerSheet()->separatorNameTextfield()->hasFocus());
    ASSERT_TRUE(tapBarButton("Cancel"));
    flush();
    EXPECT_EQ(headerSheet(), nullptr);
    EXPECT_EQ(*posts, 0);
    EXPECT_EQ(storedRows(sample()), stored);

    // A save the database refuses: the sheet stays with its text and says so.
    ASSERT_TRUE(tapMenu("Add new header"));
    // The dash and the apostrophe have to come back unchanged; an apostrophe would end the literal
    // if the title were pasted into the SQL text.
    const QString title = "Core – Friday's finisher";
    headerSheet()->separatorNameTextfield()->enterText(title);
    screenshot("workout-header-sheet-phone-4.7");
    // Two failures with one outcome: first the database opens but refuses the INSERT, then it does
    // not open at all.
    for (const bool openFails : {false, true}) {
        if (openFails)
            DBConnection::setOpenHookForTesting([] { return false; });
        else
            failStatements("INSERT");
        // Without this the second pass could be satisfied by the message left over from the first.
        StatusBarMessage::resetForTesting();
        ASSERT_TRUE(tapBarButton("Save"));
        flush();
        // Both hooks are removed whichever one was set, so the second pass meets just one failure
        // and the Save after the loop can go through.
        DBConnection::setOpenHookForTesting({});
        DBConnection::setStatementHookForTesting({});
        ASSERT_NE(headerSheet(), nullptr);
        EXPECT_EQ(headerSheet()->separatorNameTextfield()->text(), title);
        EXPECT_EQ(lastMessage(), "The header could not be saved. Please try again.");
        EXPECT_EQ(*posts, 0);
        EXPECT_EQ(storedRows(sample()), stored);
    }

    // Saved as typed after every row of the workout, and shown last.
    Analytics::clearForTesting();
    // Nothing is typed again: the text that survived both failures is what gets saved.
    ASSERT_TRUE(tapBarButton("Save"));
    flush();
    EXPECT_EQ(headerSheet(), nullptr);
    EXPECT_EQ(*posts, 1);
    EXPECT_EQ(Analytics::recordedEvents(), QStringList {"Selected View: Workout Separator Saved"});
    ASSERT_EQ(rowCount(), rows + 1);
    EXPECT_EQ(names().last(), title);
    // The columns are name, order number, separator flag, target sets and target reps; a header
    // has no targets, so the last two are empty.
    EXPECT_EQ(storedRows(sample()).last(), (QStringList {title, "12", "YES", "", ""}));

    // A header renames only in editing mode, and only itself.
    const int added = rowCount() - 1;
    ASSERT_TRUE(table()->tapRow(row(added)));
    EXPECT_EQ(headerSheet(), nullptr);
    ASSERT_TRUE(tapMenu("Edit"));
    ASSERT_TRUE(table()->tapRow(row(rowNamed("Dumbbell Bench Press"))));
    EXPECT_EQ(headerSheet(), nullptr) << "an entry does not rename";
    ASSERT_TRUE(table()->tapRow(row(added)));
    ASSERT_NE(headerSheet(), nullptr);
    EXPECT_TRUE(headerSheet()->editingSeparator());
    EXPECT_EQ(headerSheet()->separatorNameTextfield()->text(), title);
    // Selecting first makes the typed text replace the old title instead of joining it.
    headerSheet()->separatorNameTextfield()->selectAll();
    headerSheet()->separatorNameTextfield()->enterText("Friday - Legs");
    ASSERT_TRUE(headerSheet()->saveSeparator());
    flush();
    EXPECT_EQ(*posts, 2);
    // The workout already had a row of this name, so the count of two shows that duplicates are
    // allowed. The comparison below shows that the earlier one was not touched and that the
    // renamed header kept order number 12.
    EXPECT_EQ(names().count("Friday - Legs"), 2);
    QList<QStringList> renamed = stored;
    renamed << QStringList {"Friday - Legs", "12", "YES", "", ""};
    EXPECT_EQ(storedRows(sample()), renamed);

    // Renaming a header that is gone meanwhile says so and changes nothing.
    ASSERT_TRUE(table()->tapRow(row(added)));
    // The row is removed behind the open sheet, so the rename finds nothing to change, and that
    // has to count as a failure.
    ASSERT_TRUE(execute("DELETE FROM WORKOUT WHERE workout_name = ? AND order_nr = '12'", {sample()}));
    EXPECT_FALSE(headerSheet()->saveSeparator());
    EXPECT_EQ(lastMessage(), "The header could not be saved. Please try again.");
    EXPECT_EQ(storedRows(sample()), stored);
    headerSheet()->cancelSeparator();
    flush();
    // The deletion went past the screen, so the table must be read again before its count can
    // match.
    m_screen->reloadTable();
    EXPECT_EQ(rowCount(), rows);

    // An empty title is a title; the header is deleted like any row.
    m_screen->insertSeparator();
    ASSERT_TRUE(headerSheet()->saveSeparator());
    flush();
    EXPECT_EQ(names().last(), "");
    // A row without text must not collapse; it keeps the height of 45.
    EXPECT_EQ(table()->rectForRowAtIndexPath(row(rows)).height(), 45);
    ASSERT_TRUE(table()->tapDeleteControl(row(rows)));
    ASSERT_TRUE(table()->tapDeleteConfirmation());
    EXPECT_EQ(rowCount(), rows);
    EXPECT_EQ(storedRows(sample()), stored);
}

TEST_F(WorkoutSheetsTest, TargetsAreSetOnOneEntryAndShownAndAFailedSaveKeepsTheSheetOpen)
{
    launch();
    UserDefaults::standard().setString("UnitDistance", "Km");
    // A second entry of the same exercise, and a cardio entry.
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                        "exercise_musclegroup, target_set_nr, target_reps_nr, exercise_id) VALUES "
                        "(?, 'Barbell Squat', '12', 'NO', 'Legs', '', '', '100059'), "
                        "(?, 'Running', '13', 'NO', 'Cardio', '', '', '100400')",
                        {sample(), sample()}));
    ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, musclegroup, icon, id) VALUES ('Running', 'Cardio', 'Barbell-Squat', '100400')"));
    open(sample());
    int* posts = countPosts("DismissPopOver");
    const QList<QStringList> stored = storedRows(sample());
    ASSERT_TRUE(tapMenu("Enter target sets and reps."));

    // A header opens nothing.
    ASSERT_TRUE(table()->tapRow(row(0)));
    EXPECT_EQ(targetsSheet(), nullptr);

    // Stored targets are free text and shown as they are, "15 reps." included. The cardio entry
    // takes its placeholders from distance and time, with Km coming from the unit set above.
    const struct
    {
        const char* entry;
        const char* sets;
        const char* reps;
        const char* setsPlaceholder;
        const char* repsPlaceholder;
    } placeholders[] = {{"Barbell Squat", "4", "15 reps.", "Set", "reps."}, {"Running", "", "", "Km", "Min."}};
    for (const auto& c : placeholders) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(table()->tapRow(row(rowNamed(c.entry))));
        ASSERT_NE(targetsSheet(), nullptr);
        EXPECT_EQ(sheetSize(), QSize(300, 244));
        EXPECT_EQ(targetsSheet()->exerciseName()->text(), c.entry);
        EXPECT_EQ(targetsSheet()->hint()->text(), "Add your target sets and reps for selected exercise");
        EXPECT_EQ(targetsSheet()->sets()->text(), c.sets);
        EXPECT_EQ(targetsSheet()->reps()->text(), c.reps);
        EXPECT_EQ(targetsSheet()->sets()->placeholder(), c.setsPlaceholder);
        EXPECT_EQ(targetsSheet()->reps()->placeholder(), c.repsPlaceholder);
        if (QString(c.entry) == "Barbell Squat")
            screenshot("workout-targets-sheet-phone-4.7");
        // Cancel closes the sheet but not the mode: the next pass taps its row without using the
        // menu again.
        ASSERT_TRUE(tapBarButton("Cancel"));
        flush();
        EXPECT_EQ(targetsSheet(), nullptr);
    }
    EXPECT_EQ(*posts, 0);
    EXPECT_EQ(storedRows(sample()), stored);

    // The first Barbell Squat of the workout; the second one keeps its targets.
    const int squat = rowNamed("Barbell Squat");
    // This is the workout_id of the row, not the exercise id 100059 that both squats share; the
    // sheet has to carry it to hit one row.
    const qint64 squatId = *m_screen->exercisesForWorkoutArray().at(squat).key();
    ASSERT_TRUE(table()->tapRow(row(squat)));
    TargetSetsRepsViewController* sheet = targetsSheet();
    EXPECT_EQ(sheet->exerciseID(), squatId);
    sheet->sets()->selectAll();
    sheet->sets()->enterText("5");
    sheet->reps()->selectAll();
    sheet->reps()->enterText("8-10 o'clock");
    failStatements("UPDATE");
    ASSERT_TRUE(tapBarButton("Save"));
    // The hook goes before flush(), so the refusal must have happened during the tap itself.
    DBConnection::setStatementHookForTesting({});
    flush();
    ASSERT_EQ(targetsSheet(), sheet) << "a refused save keeps the sheet";
    EXPECT_EQ(lastMessage(), "The targets could not be saved. Please try again.");
    EXPECT_EQ(*posts, 0);
    EXPECT_EQ(storedRows(sample()), stored);

    ASSERT_TRUE(tapBarButton("Save"));
    flush();
    EXPECT_EQ(targetsSheet(), nullptr);
    EXPECT_EQ(*posts, 1);
    QList<QStringList> changed = stored;
    // Order number 10 singles out the first squat; the one at 12 keeps its empty targets.
    for (QStringList& r : changed)
        if (r[0] == "Barbell Squat" && r[1] == "10")
            r[3] = "5", r[4] = "8-10 o'clock";
    EXPECT_EQ(storedRows(sample()), changed);
    ASSERT_TRUE(tapBarButton("Done"));
    // Sets and reps are joined as "5 x 8-10 o'clock", while Running, without targets, has no
    // second text at all.
    EXPECT_EQ(table()->textsOfRow(row(squat)), (QStringList {"Barbell Squat", "5 x 8-10 o'clock"}));
    EXPECT_EQ(table()->textsOfRow(row(rowNamed("Running"))), QStringList {"Running"});

    // Both fields emptied: no targets, and none shown.
    ASSERT_TRUE(tapMenu("Enter target sets and reps."));
    ASSERT_TRUE(table()->tapRow(row(squat)));
    targetsSheet()->sets()->selectAll();
    targetsSheet()->sets()->deleteBackward();
    targetsSheet()->reps()->selectAll();
    targetsSheet()->reps()->deleteBackward();
    ASSERT_TRUE(targetsSheet()->save());
    flush();
    ASSERT_TRUE(tapBarButton("Done"));
    EXPECT_EQ(table()->textsOfRow(row(squat)), QStringList {"Barbell Squat"});
    // Asked by workout_id, because the second squat is empty anyway and could pass for the cleared
    // one.
    EXPECT_EQ(tableRows("SELECT target_set_nr, target_reps_nr FROM WORKOUT WHERE workout_id = ?", {squatId}),
              (QList<QStringList> {{"", ""}}));
}

TEST_F(WorkoutSheetsTest, OnATabletTheSheetsComeUpOverTheSplitView)
{
    launch("tablet");
    open(sample());
    m_screen->insertSeparator();
    flush();
    ASSERT_NE(headerSheet(), nullptr);
    headerSheet()->separatorNameTextfield()->enterText("Cool-down");
    EXPECT_FALSE(orientation::supports(headerSheet()->supportedInterfaceOrientations(), InterfaceOrientation::Portrait));
    screenshot("workout-header-sheet-tablet");
    ASSERT_TRUE(headerSheet()->saveSeparator());
    flush();
    EXPECT_EQ(names().last(), "Cool-down");

    // A long name shows whole.
    const QString longName = "Seated Overhead Barbell Triceps Extension";
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                        "exercise_musclegroup, target_set_nr, target_reps_nr) VALUES (?, ?, '20', 'NO', 'Arms', '3', '12')",
                        {sample(), longName}));
    // The entry was inserted past the screen, so rowNamed() can find it only after a reload.
    m_screen->reloadTable();
    m_screen->startEnteringTargets();
    ASSERT_TRUE(table()->tapRow(row(rowNamed(longName))));
    ASSERT_NE(targetsSheet(), nullptr);
    QLabel* name = targetsSheet()->exerciseName();
    EXPECT_EQ(name->text(), longName);
    // heightForWidth() gives the height the wrapped name needs at the label's present width. It
    // must fit the label, and the label must not run into the hint below it.
    EXPECT_LE(name->heightForWidth(name->width()), name->height());
    EXPECT_LE(name->geometry().bottom(), targetsSheet()->hint()->geometry().top());
    screenshot("workout-targets-sheet-tablet");
}
