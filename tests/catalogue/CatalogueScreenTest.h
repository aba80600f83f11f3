#pragma once

#include "support/GestureHintFlags.h"
#include "support/LaunchedProgramTest.h"
#include "support/TestDatabase.h"

#include "app/Tolvane2AppDelegate.h"
#include "catalogue/ExerciseListViewController.h"
#include "catalogue/ExerciseViewController.h"
#include "core/shell/TabBarViewController.h"
#include "workouts/WorkoutExerciseListViewController.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBarItem.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/table/TableView.h"

#include <QFile>

// The whole program on the real catalogue, launched to the end of its start-up, with helpers to
// reach the catalogue screens of both tabs and to read what their tables show.
class CatalogueScreenTest : public tolvane::test::LaunchedProgramTest
{
protected:
    using IndexPath = platform::IndexPath;
    using NavigationController = platform::NavigationController;
    using TableView = platform::TableView;
    using TabRole = TabBarViewController::TabRole;

    void SetUp() override
    {
        LaunchedProgramTest::SetUp();
        startWithoutDefaultsOrHealthStore();
    }

    TabBarViewController* launch(const QString& profile = QStringLiteral("phone-4.7"))
    {
        m_tabs = launchProgram(profile);
        m_delegate = programDelegate();
        tolvane::test::setGestureHintsShown(true);
        EXPECT_NE(m_tabs, nullptr);
        platform::Analytics::clearForTesting();
        return m_tabs;
    }

    Tolvane2AppDelegate* delegate() const { return m_delegate; }
    TabBarViewController* tabs() const { return m_tabs; }
    static bool isPad() { return platform::Device::current().isPad(); }

    // The tab of a role as the bar holds it (a stack on a phone, a split view on a tablet).
    platform::ViewController* tabOf(TabRole role) const
    {
        for (platform::ViewController* tab : m_tabs->viewControllers())
            if (TabBarViewController::roleOf(tab) == role)
                return tab;
        return nullptr;
    }
    // The tab's own stack: the tab on a phone, the split view's master on a tablet.
    NavigationController* stackOf(TabRole role) const
    {
        platform::ViewController* tab = tabOf(role);
        if (auto* split = qobject_cast<platform::SplitViewController*>(tab))
            return qobject_cast<NavigationController*>(split->masterViewController());
        return qobject_cast<NavigationController*>(tab);
    }
    // The split view's detail stack (tablet).
    NavigationController* detailStackOf(TabRole role) const
    {
        auto* split = qobject_cast<platform::SplitViewController*>(tabOf(role));
        return split ? qobject_cast<NavigationController*>(split->detailViewController()) : nullptr;
    }
    ExerciseViewController* exercisesMenu() const
    {
        return qobject_cast<ExerciseViewController*>(stackOf(TabRole::Exercises)->rootViewController());
    }

    // Picking starts as the workout rows' "+" starts it: the rows of the workout are shown in the
    // Workouts tab, the delegate's order_nr is their number, and the menu for the workout is pushed
    // with its back button hidden. On a phone the rows are pushed above the workouts list first.
    ExerciseViewController* openPicking(const QString& workout)
    {
        m_tabs->tapTab(TabBarViewController::tabTitle(TabRole::Workouts));
        NavigationController* stack = isPad() ? detailStackOf(TabRole::Workouts) : stackOf(TabRole::Workouts);
        if (!isPad()) {
            auto* rows = new WorkoutExerciseListViewController;
            rows->setTitle(workout);
            stack->pushViewController(rows, false);
        }
        const auto count = tolvane::test::tableRows(
            "SELECT COUNT(*) FROM WORKOUT WHERE workout_name = ? AND workout_exercise_name IS NOT NULL", {workout});
        m_delegate->runState().setOrder_nr(count.value(0).value(0).toLongLong());
        auto* menu = new ExerciseViewController;
        menu->setWorkoutName(workout);
        menu->navigationItem()->setHidesBackButton(true);
        stack->pushViewController(menu, true);
        flush();
        return menu;
    }

    template <typename Screen>
    Screen* top()
    {
        return qobject_cast<Screen*>(window().topViewController());
    }
    // The top screen of a stack, as a kind of screen.
    template <typename Screen>
    static Screen* topOf(NavigationController* stack)
    {
        return stack ? qobject_cast<Screen*>(stack->topViewController()) : nullptr;
    }
    // Taps a menu row and returns the list it opened on that stack.
    ExerciseListViewController* openGroup(ExerciseViewController* menu, int row)
    {
        NavigationController* stack = menu->navigationController();
        EXPECT_TRUE(menu->tableView()->tapRow(IndexPath {0, row}));
        flush();
        return topOf<ExerciseListViewController>(stack);
    }

    // The row of a text in a table.
    static std::optional<IndexPath> rowNamed(TableView* table, const QString& text)
    {
        for (int s = 0; s < table->numberOfSections(); ++s)
            for (int r = 0; r < table->numberOfRowsInSection(s); ++r)
                if (table->textsOfRow(IndexPath {s, r}).value(0) == text)
                    return IndexPath {s, r};
        return std::nullopt;
    }
    static bool tapNamed(TableView* table, const QString& text)
    {
        const std::optional<IndexPath> path = rowNamed(table, text);
        return path && table->tapRow(*path);
    }
    // The catalogue's names, as the database orders a group ("All": every exercise).
    static QStringList namesOfGroup(const QString& group, const QString& where = QStringLiteral("1"))
    {
        QStringList out;
        const QString sql = group == "All"
            ? QStringLiteral("SELECT name FROM EXERCISE WHERE %1 ORDER BY upper(name)").arg(where)
            : QStringLiteral("SELECT name FROM EXERCISE WHERE musclegroup = ? AND %1 ORDER BY upper(name)").arg(where);
        for (const QStringList& row : tolvane::test::tableRows(sql, group == "All" ? QVariantList {} : QVariantList {group}))
            out << row.value(0);
        return out;
    }
    static int modeTag(NavigationController* stack) { return stack->tabBarItem()->tag(); }
    static QStringList leftButtons(platform::ViewController* screen)
    {
        QStringList out;
        for (platform::BarButtonItem* item : screen->navigationItem()->leftBarButtonItems())
            out << item->accessibleName();
        return out;
    }
    static QStringList rightButtons(platform::ViewController* screen)
    {
        QStringList out;
        for (platform::BarButtonItem* item : screen->navigationItem()->rightBarButtonItems())
            out << item->accessibleName();
        return out;
    }

    Tolvane2AppDelegate* m_delegate = nullptr;
    TabBarViewController* m_tabs = nullptr;
};
