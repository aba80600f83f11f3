#pragma once

#include "app/Tolvane2AppDelegate.h"
#include "core/db/DBConnection.h"
#include "core/db/LocalWallClock.h"
#include "core/shell/TabBarViewController.h"
#include "core/startup/SampleWorkoutWriter.h"
#include "core/widgets/AddLogTableViewCell.h"
#include "logging/ExerciseAddLogViewController.h"
#include "workouts/WorkoutRowsData.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "support/GestureHintFlags.h"
#include "support/LaunchedProgramTest.h"
#include "support/TestDatabase.h"

#include <QFile>

// The set-logging screen in the launched program: the start-up has written the sample workout
// ("3-Day Split": a separator, then "Dumbbell Shoulder Press" ...), the screen is opened from the
// Workouts tab as the workout's rows open it. Today is Monday, 2 March 2026, 18:00 (UTC).
class SetLoggingScreenTest : public tolvane::test::LaunchedProgramTest
{
protected:
    static constexpr qsizetype kFirstEntry = 1; // row 0 is the separator "Monday - Shoulders"
    const QString kWorkout = "3-Day Split";
    const QString kExercise = "Dumbbell Shoulder Press";

    struct Shown
    {
        QString line;
        QString notes;
        QString time;
        QString calories;
    };

    void SetUp() override
    {
        LaunchedProgramTest::SetUp();
        startWithoutDefaultsOrHealthStore();
        useSmallCatalogue();
        platform::CurrentLocale::setTimeZoneForTesting(QTimeZone::utc());
        clock().setNow(QDateTime(QDate(2026, 3, 2), QTime(18, 0), QTimeZone::utc()));
        platform::NotificationCenter::defaultCenter().addObserver(
            &m_observer, ExerciseAddLogViewController::kLogAddedNotification,
            [this](const platform::Notification& n) { m_posts << n.userInfo; });
    }
    void TearDown() override
    {
        DBConnection::setStatementHookForTesting({});
        DBConnection::setOpenHookForTesting({});
        LaunchedProgramTest::TearDown();
    }

    // The program on this data root until its start-up has finished, with metric units.
    platform::TabBarController* launch(const QString& profile = QStringLiteral("phone-4.7"))
    {
        launchProgram(profile);
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        defaults.setString("UnitWeight", "Kg");
        defaults.setString("UnitDistance", "Km");
        defaults.setBool("ShowTipps", false);
        tolvane::test::setGestureHintsShown(true);
        auto* tabs = qobject_cast<platform::TabBarController*>(window().rootViewController());
        EXPECT_NE(tabs, nullptr);
        return tabs;
    }

    QList<WorkoutEntryRow> sampleRows() { return WorkoutRowsData().readWorkout(kWorkout).rows; }

    // The Workouts tab's root, as the opener.
    platform::ViewController* workoutsRoot(platform::TabBarController* tabs)
    {
        EXPECT_TRUE(tabs->tapTab("Workouts"));
        flush();
        return TabBarViewController::rootScreenOf(tabs->selectedViewController());
    }

    // Opens the screen for an entry of the sample workout, today, from the Workouts tab of the
    // launched program.
    ExerciseAddLogViewController* openEntry(qsizetype row = kFirstEntry)
    {
        auto* tabs = qobject_cast<platform::TabBarController*>(window().rootViewController());
        if (!tabs)
            return nullptr;
        platform::ViewController* opener = workoutsRoot(tabs);
        auto* screen = ExerciseAddLogViewController::forWorkoutRows(kWorkout, sampleRows(), row, LocalWallClock::now());
        m_popover = ExerciseAddLogViewController::show(screen, opener, QRect(250, 100, 10, 60), opener->view(),
                                                       platform::PopoverArrowDirection::Right);
        flush();
        return screen;
    }

    // A set stored before the screen opens.
    static void logSet(const QString& exercise, const QString& workout, const QString& date, const QString& weight,
                       const QString& reps, const QString& notes = {}, const QVariant& duration = {},
                       const QVariant& calories = {})
    {
        ASSERT_TRUE(tolvane::test::execute(
            "INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, exercise_musclegroup, "
            "exercise_id, superset, workout_time, calories) VALUES (?, ?, ' 1', ?, ?, ?, ?, 'Shoulders', '100048', "
            "'NO', ?, ?)",
            {exercise, workout, weight, reps, notes, date, duration, calories}));
    }

    static void add(ExerciseAddLogViewController* screen, const QString& weight, const QString& reps,
                    const QString& notes = {})
    {
        // As the user, who taps the fields anew: a number field clears when its editing begins.
        screen->backgroundTouched();
        if (!weight.isEmpty()) {
            EXPECT_TRUE(screen->weightTextField()->enterText(weight));
        } else {
            screen->weightTextField()->setText({});
        }
        if (!reps.isEmpty()) {
            EXPECT_TRUE(screen->repsTextField()->enterText(reps));
        } else {
            screen->repsTextField()->setText({});
        }
        screen->notesTextField()->setText({});
        if (!notes.isEmpty()) {
            EXPECT_TRUE(screen->notesTextField()->enterText(notes));
        }
        EXPECT_TRUE(screen->addButton()->tap());
    }

    static QList<Shown> shown(ExerciseAddLogViewController* screen, int section)
    {
        platform::TableView* table = screen->logListTableView();
        QList<Shown> out;
        if (section >= table->numberOfSections())
            return out;
        for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
            const platform::IndexPath path {section, row};
            table->textsOfRow(path); // scrolls it into view
            auto* cell = qobject_cast<AddLogTableViewCell*>(table->cellForRowAtIndexPath(path));
            if (!cell)
                continue;
            out << Shown {cell->labelSets()->text(), cell->labelNotes()->text(), cell->labelTime()->text(),
                          cell->labelCalories()->text()};
        }
        return out;
    }
    static QStringList lines(ExerciseAddLogViewController* screen, int section)
    {
        QStringList out;
        for (const Shown& s : shown(screen, section))
            out << s.line;
        return out;
    }
    QStringList fieldTexts(ExerciseAddLogViewController* screen) const
    {
        return {screen->weightTextField()->text(), screen->repsTextField()->text(), screen->notesTextField()->text()};
    }

    // The exercise's stored sets of a day: set number, weight, repetitions, note, in set order.
    QList<QStringList> storedDay(const QString& day = "2026-03-02")
    {
        return tolvane::test::tableRows("SELECT set_nr, weight, reps, notes FROM LOG WHERE exercise_name = ? AND "
                                        "workout_name = ? AND date LIKE ? ORDER BY log_id",
                                        {kExercise, kWorkout, day + "%"});
    }

    QObject m_observer;
    QList<QVariantMap> m_posts; // user info of every "nLogAdded"
    QPointer<platform::PopoverController> m_popover;
};
