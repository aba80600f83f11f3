#pragma once

#include "support/GestureHintFlags.h"
#include "support/LaunchedProgramTest.h"
#include "support/TestDatabase.h"

#include "app/Tolvane2AppDelegate.h"
#include "core/shell/GestureHints.h"
#include "core/shell/TabBarViewController.h"
#include "core/startup/SampleWorkoutWriter.h"
#include "workouts/WorkoutExerciseListViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/gestures/DropDownMenu.h"
#include "platform/ui/gestures/GestureHint.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QFile>
#include <QTimeZone>

// The whole program launched on a fresh data root (the small test catalogue, which holds the
// sample workout's exercises), with the rows screen of a workout opened as the workouts list
// opens it: pushed onto the Workouts stack on a phone, the Workouts detail re-pointed on a tablet.
class WorkoutScreensTest : public tolvane::test::LaunchedProgramTest
{
protected:
    void SetUp() override
    {
        LaunchedProgramTest::SetUp();
        startWithoutDefaultsOrHealthStore();
        useSmallCatalogue();
        platform::CurrentLocale::setTimeZoneForTesting(QTimeZone::utc());
    }

    // Start-up to its end, the calorie question answered, the one-time hints already seen.
    TabBarViewController* launch(const QString& profile = QStringLiteral("phone-4.7"))
    {
        return seen(launchProgram(profile));
    }
    // A normal quit and a new start on the same data.
    TabBarViewController* relaunch() { return seen(relaunchProgram()); }
    static TabBarViewController* seen(TabBarViewController* tabs)
    {
        tolvane::test::setGestureHintsShown(true);
        return tabs;
    }
    static void setHintSeen(bool seen)
    {
        auto& defaults = platform::UserDefaults::standard();
        QVariantMap hints = defaults.dictionaryForKey(kTippsDictionary);
        hints.insert(kGestureClickPencil, seen);
        defaults.setObject(kTippsDictionary, hints);
    }
    static QString sample() { return SampleWorkoutWriter::sampleWorkoutName(); }

    // The Workouts tab, selected, and its stack (phone) or split view's detail stack (tablet).
    platform::NavigationController* workoutsStack(bool detail = false)
    {
        auto* tabs = qobject_cast<TabBarViewController*>(window().rootViewController());
        for (platform::ViewController* tab : tabs->viewControllers()) {
            if (TabBarViewController::rootScreenOf(tab)->className() != QLatin1String("WorkoutViewController"))
                continue;
            tabs->tapTab(tabs->viewControllers().indexOf(tab));
            if (auto* split = qobject_cast<platform::SplitViewController*>(tab)) {
                return qobject_cast<platform::NavigationController*>(detail ? split->detailViewController()
                                                                            : split->masterViewController());
            }
            return qobject_cast<platform::NavigationController*>(tab);
        }
        return nullptr;
    }
    // The rows screen of a workout, as the workouts list opens it.
    WorkoutExerciseListViewController* open(const QString& workout)
    {
        if (platform::Device::current().isPad()) {
            auto* detail = qobject_cast<WorkoutExerciseListViewController*>(workoutsStack(true)->rootViewController());
            detail->setWorkoutName(workout);
            detail->setTitle(workout);
            detail->reloadTable();
            m_screen = detail;
        } else {
            auto* screen = new WorkoutExerciseListViewController(platform::TableViewStyle::Plain);
            screen->setWorkoutName(workout);
            screen->setTitle(workout);
            workoutsStack()->pushViewController(screen, true);
            m_screen = screen;
        }
        flush();
        return m_screen;
    }

    platform::TableView* table() { return m_screen->tableView(); }
    int rowCount() { return table()->numberOfRowsInSection(0); }
    QStringList names()
    {
        QStringList out;
        for (int i = 0; i < rowCount(); ++i)
            out << table()->textsOfRow(row(i)).value(0);
        return out;
    }
    static platform::IndexPath row(int r) { return platform::IndexPath::forRow(r, 0); }
    int rowNamed(const QString& name)
    {
        const QStringList shown = names();
        return int(shown.indexOf(name));
    }
    // The pencil of an entry row, or none.
    platform::Button* pencil(int r)
    {
        platform::TableViewCell* cell = table()->cellForRowAtIndexPath(row(r));
        return cell ? qobject_cast<platform::Button*>(cell->accessoryView()) : nullptr;
    }
    bool tapMenu(const QString& item)
    {
        m_screen->actionButton()->tap();
        const bool tapped = m_screen->actionMenu()->tapItem(item);
        flush();
        return tapped;
    }
    template <typename Sheet>
    Sheet* sheetOnTop()
    {
        platform::FormSheetController* sheet = window().topFormSheet();
        if (!sheet)
            return nullptr;
        auto* navigation = qobject_cast<platform::NavigationController*>(sheet->contentViewController());
        return navigation ? qobject_cast<Sheet*>(navigation->topViewController()) : nullptr;
    }
    // Posts of a notification from now on.
    int* countPosts(const QString& name)
    {
        auto counter = std::make_shared<int>(0);
        m_counters << counter;
        platform::NotificationCenter::defaultCenter().addObserver(&m_observerOwner, name,
                                                                  [counter](const platform::Notification&) { ++*counter; });
        return counter.get();
    }
    // The WORKOUT rows of a workout's entries and separators: name, order number, separator flag,
    // target sets and repetitions, by workout_id.
    static QList<QStringList> storedRows(const QString& workout)
    {
        return tolvane::test::tableRows("SELECT workout_exercise_name, order_nr, is_separator, target_set_nr, "
                                        "target_reps_nr FROM WORKOUT WHERE workout_name = ? AND "
                                        "workout_exercise_name IS NOT NULL ORDER BY workout_id",
                                        {workout});
    }
    static QString lastMessage() { return platform::StatusBarMessage::lastMessage(); }

    QPointer<WorkoutExerciseListViewController> m_screen;
    QObject m_observerOwner;
    QList<std::shared_ptr<int>> m_counters;
};
