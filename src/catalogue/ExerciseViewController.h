#pragma once

#include "platform/ui/table/TableViewController.h"

#include <QPointer>
#include <QString>

namespace platform {
class NavigationController;
} // namespace platform

// The muscle-group menu: "All Exercises" and the eight muscle groups, each opening its exercise
// list. The root of the Exercises tab (browsing, "+" for a new exercise) and the screen the
// workout rows' "+" pushes in the Workouts tab (picking for that workout, Done to end it). On a
// tablet in the Exercises tab a group is shown in the split view's detail list instead.
//
// A menu opened by a list's "+" while picking starts the create-while-picking chain: the list
// set mode 11 on their stack, and when this menu leaves the stack (its Done, back, the tab's root)
// the stack goes back to picking, so no later menu of the Workouts tab is left without a way back.
class ExerciseViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    static constexpr int kRowCount = 9;

    explicit ExerciseViewController(
        platform::TableViewStyle style = platform::TableViewStyle::Plain, QObject* owner = nullptr);
    ~ExerciseViewController() override;

    // The workout that exercises are picked for; none in the Exercises tab.
    QString workoutName() const { return m_workoutName; }
    void setWorkoutName(const QString& name) { m_workoutName = name; }

    // The rows: the stored group a row opens ("All" for row 0) and its title.
    static QString muscleGroupOfRow(int row);
    static QString titleOfRow(int row);
    static QString iconOfRow(int row);
    static QStringList rowIcons(); // every row's, for the start to decode ahead

    // "+": the editor of a new exercise. Done: picking ends, back to where the menu was opened.
    void addExercise();
    void insertExerciseToWorkout();

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

    int tableViewNumberOfRowsInSection(platform::TableView*, int) override { return kRowCount; }
    platform::TableViewCell* tableViewCellForRowAtIndexPath(
        platform::TableView* table, const platform::IndexPath& path) override;
    int tableViewHeightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    void showInDetailList(const QString& group, const QString& title);
    void endCreateChain();

    QString m_workoutName;
    // The stack whose create-while-picking chain this menu started; none otherwise.
    QPointer<platform::NavigationController> m_chainStack;
};
