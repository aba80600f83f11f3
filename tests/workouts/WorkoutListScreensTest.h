#pragma once

#include "support/GestureHintFlags.h"
#include "support/UITest.h"
#include "workouts/WorkoutListTestSupport.h"

#include "core/shell/GestureHints.h"
#include "workouts/WorkoutAddViewController.h"
#include "workouts/WorkoutViewController.h"

#include "core/widgets/CustomTextField.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/TabBarItem.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/table/TableView.h"

#include <QVariantMap>

namespace tolvane::test {

// The workouts list and its form on a device, over a database with three workouts (the sample
// first); the one-time gesture hints count as shown unless a test clears them.
class WorkoutListScreensTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        ASSERT_TRUE(createCurrentDatabase());
        addWorkout({"Sample Workout", "0", {"1", "2", "3"}});
        addWorkout({"Legs", "1", {"1", "2", "3", "4"}, "Heavy legs"});
        addWorkout({"Arms", "2", {"1"}});
        logSet("Entry 1", "Legs");
        setHintsShown(true);
    }

    static void setHintsShown(bool shown) { setGestureHintsShown(shown); }

    // The list as the Workouts tab's root: in a stack tagged 1.
    WorkoutViewController* showList()
    {
        auto* list = new WorkoutViewController;
        auto* stack = new platform::NavigationController(list);
        stack->tabBarItem()->setTag(1);
        showRoot(stack);
        flush();
        return list;
    }
    // The picker as the exercise detail pushes it, over a screen that stands for the detail.
    WorkoutViewController* showPicker(platform::ViewController* detail)
    {
        detail->setTitle("Exercise Details");
        showRoot(new platform::NavigationController(detail));
        auto* picker = new WorkoutViewController;
        picker->setExerciseArray({"Barbell Squat", "Legs", "Quadriceps Femoris", "Gluteus Maximus", "Barbell-Squat",
                                  "Barbell-Squat", "video", "A squat", "skill", "100059"});
        picker->setAddingToWorkout(true);
        detail->navigationController()->pushViewController(picker, false);
        flush();
        return picker;
    }

    QString topScreen() { return window().topViewController()->className(); }
    WorkoutAddViewController* topForm() { return qobject_cast<WorkoutAddViewController*>(window().topViewController()); }
    static QStringList rowTexts(WorkoutViewController* list)
    {
        QStringList out;
        for (int row = 0; row < list->tableView()->numberOfRowsInSection(0); ++row)
            out << list->tableView()->textsOfRow(platform::IndexPath::forRow(row, 0)).value(0);
        return out;
    }
    // The user empties the name field and types a name.
    static void typeName(WorkoutAddViewController* form, const QString& name)
    {
        platform::TextField* field = form->workoutNameTextfield();
        field->enterText(QString(field->text().size(), QLatin1Char('\b')) + name);
    }
};

} // namespace tolvane::test
