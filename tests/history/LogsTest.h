/*
 * Gives each test a Logs screen with a fixed clock, time zone, units and database, so that the
 * expected texts don't depend on the machine. SetUp prepares these; a test then stores rows with
 * logSet and builds one of the two layouts, whose calendar it gets back to drive. The controllers
 * are plain pointers that the fixture never deletes itself: TearDown takes them out of the window
 * while the run's state still exists.
 */
#pragma once

#include "history/LogCalendarViewController.h"
#include "history/LogExerciseViewController.h"
#include "history/ZVCalendarMonthView.h"

#include "core/RunState.h"
#include "core/db/LocalWallClock.h"

#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/table/TableView.h"
#include "support/GestureHintFlags.h"
#include "support/TestDatabase.h"
#include "support/UITest.h"

#include <gtest/gtest.h>

#include <memory>

// The Logs tab on its own: the calendar as the root of a navigation stack in a tab bar beside a
// second tab (phone), or the split view with the day log as its detail (tablet), over a database
// in its current form. The run's state is the test's. Today is Monday, 2 March 2026, 18:00 UTC.
class LogsTest : public tolvane::test::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        m_state = std::make_unique<RunState>();
        platform::CurrentLocale::setTimeZoneForTesting(QTimeZone::utc());
        clock().setNow(QDateTime(QDate(2026, 3, 2), QTime(18, 0), QTimeZone::utc()));
        // A failure here is fatal: SetUp returns at once, the settings below stay unset and the
        // test's body doesn't run.
        ASSERT_TRUE(tolvane::test::createCurrentDatabase());
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        defaults.setString("UnitWeight", "Kg");
        defaults.setString("UnitDistance", "Km");
        defaults.setString("UnitCalories", "kcal");
        defaults.setBool("settingCalories", true);
        tolvane::test::setGestureHintsShown(true);
    }
    void TearDown() override
    {
        // The root goes and the queue is flushed before m_state is reset, so that work still
        // pending from the screens finds the state alive.
        window().setRootViewController(nullptr);
        flush();
        // An empty optional ends the UTC override, which would otherwise carry over into the next
        // test.
        platform::CurrentLocale::setTimeZoneForTesting(std::nullopt);
        m_state.reset();
        UITest::TearDown();
    }

    // The phone's tabs: Logs first, then another.
    LogCalendarViewController* showPhoneLogs(bool sunday = true)
    {
        auto* calendar = new LogCalendarViewController(sunday);
        m_tabs = new platform::TabBarController;
        auto* other = new platform::ViewController;
        other->setTitle("Other");
        m_tabs->setViewControllers({new platform::NavigationController(calendar), new platform::NavigationController(other)});
        showRoot(m_tabs);
        flush();
        return calendar;
    }

    // The split view is the sole tab here, with the calendar's stack first and the day log's
    // second.
    LogCalendarViewController* showTabletLogs()
    {
        startApplication("tablet");
        // This destroys the state made in SetUp, so values set on it before this call are lost.
        m_state = std::make_unique<RunState>();
        auto* calendar = new LogCalendarViewController(false);
        m_detail = new LogExerciseViewController;
        auto* split = new platform::SplitViewController;
        split->setViewControllers({new platform::NavigationController(calendar), new platform::NavigationController(m_detail)});
        m_tabs = new platform::TabBarController;
        m_tabs->setViewControllers({split});
        showRoot(m_tabs);
        flush();
        return calendar;
    }

    // A set as set logging stores it.
    static void logSet(const QString& exercise, const QString& workout, const QString& date, const QString& weight = "80",
                       const QString& reps = "10", const QString& group = "Chest", const QVariant& duration = {},
                       const QVariant& calories = {}, const QString& setNumber = " 1", const QString& notes = {})
    {
        // The id follows from the name: "Squat" gets "id-Squat", so sets of one exercise share it.
        // The default set number keeps its leading space.
        ASSERT_TRUE(tolvane::test::execute(
            "INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, exercise_musclegroup, "
            "exercise_id, superset, workout_time, calories) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'NO', ?, ?)",
            {exercise, workout, setNumber, weight, reps, notes, date, group, "id-" + exercise, duration, calories}));
    }

    // Joins the sections in order and drops their bounds: {a, b} and {c} give {a, b, c}, and an
    // empty section adds nothing.
    static QStringList rowTexts(platform::TableView* table)
    {
        QStringList out;
        for (const QStringList& section : tolvane::test::shownRows(table))
            out << section;
        return out;
    }

    // On a tablet this is the calendar's own stack, not the one holding m_detail.
    platform::NavigationController* logsStack(LogCalendarViewController* calendar) const
    {
        return calendar->navigationController();
    }

    std::unique_ptr<RunState> m_state;
    platform::TabBarController* m_tabs = nullptr;
    // Stays null unless showTabletLogs has run.
    LogExerciseViewController* m_detail = nullptr;
};
