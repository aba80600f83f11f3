#pragma once

#include "core/db/ExerciseRecord.h"
#include "workouts/WorkoutListData.h"
#include "workouts/WorkoutListTips.h"

#include "platform/ui/table/TableViewController.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class WorkoutExerciseListViewController;

namespace platform {
class BarButtonItem;
class NavigationController;
} // namespace platform

// The workouts list, the root of the Workouts tab (on a tablet the master of its split view, whose
// detail shows the rows of the workout tapped). A tap opens the workout's rows, "+" the form of a
// new workout, the detail button or a tap while editing the form of that workout; editing deletes
// and reorders workouts. With addingToWorkout (set before the view loads) it is a single-choice
// picker: the user ticks a workout and Save appends the exercise of exerciseArray to it.
class WorkoutViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    static constexpr qint64 kNoSelection = 1000000; // selectedIndex when nothing is ticked
    static constexpr int kRowHeight = 45;

    explicit WorkoutViewController(platform::TableViewStyle style = platform::TableViewStyle::Plain,
                                   QObject* owner = nullptr);

    // Picker mode and the exercise it adds (name, muscle group and id are used).
    void setAddingToWorkout(bool adding) { m_addingToWorkout = adding; }
    bool addingToWorkout() const { return m_addingToWorkout; }
    void setExerciseArray(const ExerciseRecord& exercise) { m_exerciseArray = exercise; }
    std::optional<ExerciseRecord> exerciseArray() const { return m_exerciseArray; }

    QStringList workoutNameArray() const { return m_workoutNameArray; }
    // The workout tapped last.
    QString workoutName() const { return m_workoutName; }
    // The ticked row (picker mode); it follows its workout when rows above it go.
    qint64 selectedIndex() const;
    bool cellSelected() const { return m_cellSelected; }

    // The user's actions besides the table's own.
    void startEeditingTable();
    void stopEeditingTable();
    void insertNewWorkout();
    // Picker Save: true when the exercise was appended (the picker then goes back).
    bool addExerciseToWorkout();

    // The tips shown while "ShowTipps" is on.
    platform::PopTipView* tipp1() const { return m_tips.tipp1(); }
    platform::PopTipView* tipp2() const { return m_tips.tipp2(); }
    platform::PopTipView* tipp3() const { return m_tips.tipp3(); }

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

    int tableViewNumberOfRowsInSection(platform::TableView*, int) override;
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                            const platform::IndexPath& path) override;
    int tableViewHeightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return kRowHeight; }
    bool tableViewCanEditRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return true; }
    bool tableViewCanMoveRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return true; }
    void tableViewCommitEditingStyleForRowAtIndexPath(platform::TableView* table, platform::TableViewCellEditingStyle style,
                                                      const platform::IndexPath& path) override;
    void tableViewMoveRowAtIndexPathToIndexPath(platform::TableView* table, const platform::IndexPath& from,
                                                const platform::IndexPath& to) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;
    void tableViewAccessoryButtonTappedForRowWithIndexPath(platform::TableView* table,
                                                           const platform::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void readWorkouts();
    void showGestureHints();
    bool inWorkoutsTab() const;
    void openForm(const QString& name);
    void openWorkout(int row);
    // Tablet: the rows screen at the root of the Workouts detail; none elsewhere (a picker pushed
    // onto another tab's detail).
    platform::NavigationController* workoutsDetail() const;
    WorkoutExerciseListViewController* detailRowsScreen(bool popToRoot) const;
    void clearDetail();
    void tick(int row);
    void refreshTicks();

    WorkoutListData m_data {WorkoutListData::Owner::WorkoutViewController};
    QStringList m_workoutNameArray;
    QString m_workoutName;
    bool m_addingToWorkout = false;
    std::optional<ExerciseRecord> m_exerciseArray;
    // The ticked workout by its name and row, so the tick stays on it when the list changes.
    std::optional<QString> m_tickedName;
    int m_tickedRow = -1;
    bool m_cellSelected = false;
    platform::BarButtonItem* m_editButton = nullptr;
    platform::BarButtonItem* m_doneButton = nullptr;
    WorkoutListTips m_tips {this};
};
