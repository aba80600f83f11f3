#pragma once

#include "core/db/WorkoutEntryRow.h"
#include "workouts/WorkoutRowsData.h"

#include "platform/ui/gestures/PopTipView.h"
#include "platform/ui/gestures/ShakeResponder.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewController.h"

#include <QList>
#include <QPointer>
#include <QStringList>

namespace platform {
class BarButtonItem;
class DropDownMenu;
} // namespace platform

// The rows of one workout: its exercise entries (picture, name, targets, the pencil that logs sets)
// and its separators as header rows, in their order. From here the user logs sets, opens an
// exercise's detail, adds exercises and headers, enters targets, deletes and reorders rows.
// On a phone the workouts list pushes one per workout; on a tablet one instance is the Workouts
// detail, empty until the list points it at a workout (setWorkoutName, the title, reloadTable).
//
// Three modes: normal (action menu on the right), editing (Done on the right, "+" on the left;
// rows delete and move, a header row renames) and targets (Done on the right, the back button
// hidden, every entry opens the targets sheet). Every appearance, "nLogAdded" and
// "DismissPopOver" re-read the rows.
class WorkoutExerciseListViewController : public platform::TableViewController, public platform::ShakeResponder
{
    Q_OBJECT
public:
    explicit WorkoutExerciseListViewController(
        platform::TableViewStyle style = platform::TableViewStyle::Plain, QObject* owner = nullptr);
    ~WorkoutExerciseListViewController() override;

    QString workoutName() const { return m_workoutName; }
    // The opener sets the title too. Without a workout the screen shows no rows and its menu is off.
    void setWorkoutName(const QString& name);
    // Reads the rows and today's logged exercises, then reloads the table.
    void reloadTable();

    const QList<WorkoutEntryRow>& exercisesForWorkoutArray() const { return m_rows; }
    const QStringList& todayLogs() const { return m_todayLogs; }
    // A read met an entry whose exercise is gone; cleared once the alert has been shown.
    bool broken() const { return m_broken; }
    bool targetEditingActive() const { return m_targetEditingActive; }
    // On a tablet, the popover that holds the set-logging screen while it is shown.
    platform::PopoverController* popoverController() const { return m_popoverController; }

    // The right button of the normal mode, and the menu it opens.
    platform::BarButtonItem* actionButton() const { return m_actionButton; }
    platform::DropDownMenu* actionMenu() const { return m_menu; }

    // The action menu and the modes.
    void WorkoutAction();
    void startEeditingTable();
    void stopEeditingTable();
    void addExercise();
    void insertSeparator();
    void startEnteringTargets();
    void stopEnteringTargets();
    // Sharing: the whole list drawn into Documents/"screenshot.png" (false when no picture was
    // written), and the share sheet with the message, that picture and the product link.
    bool makeScreenshot();
    void actionSheetShare();
    static QString shareMessage(const QString& workoutName);
    static QString screenshotPath();
    // On a tablet, the popover that holds the share sheet while it is shown.
    platform::PopoverController* sharePopover() const { return m_sharePopover; }

    // The table.
    int tableViewNumberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView* tableView,
                                                            const platform::IndexPath& indexPath) override;
    bool tableViewCanEditRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return true; }
    bool tableViewCanMoveRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return true; }
    void tableViewCommitEditingStyleForRowAtIndexPath(platform::TableView* tableView,
                                                      platform::TableViewCellEditingStyle style,
                                                      const platform::IndexPath& indexPath) override;
    void tableViewMoveRowAtIndexPathToIndexPath(platform::TableView* tableView, const platform::IndexPath& from,
                                                const platform::IndexPath& to) override;
    platform::IndexPath tableViewTargetIndexPathForMoveFromRowAtIndexPathToProposedIndexPath(
        platform::TableView* tableView, const platform::IndexPath& from, const platform::IndexPath& proposed) override;
    int tableViewHeightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void tableViewAccessoryButtonTappedForRowWithIndexPath(platform::TableView* tableView,
                                                           const platform::IndexPath& indexPath) override;

    // A shake toggles editing.
    bool motionShakeEnded() override;

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void showActionButton(bool animated);
    // Every mode change: the rows in view are made again.
    void refreshVisibleRows();
    void configureEntryCell(platform::TableViewCell* cell, const WorkoutEntryRow& row);
    void showPencilHintOnce();
    void showTips();
    void dismissTips(bool animated);
    void openExerciseDetail(const WorkoutEntryRow& row);
    void openSetLogging(int row);

    WorkoutRowsData m_data;
    QString m_workoutName;
    QList<WorkoutEntryRow> m_rows;
    QStringList m_todayLogs;
    bool m_broken = false;
    bool m_targetEditingActive = false;
    int m_selectedRow = -1; // the row last tapped in targets mode

    platform::BarButtonItem* m_actionButton = nullptr;
    platform::BarButtonItem* m_doneEditingButton = nullptr;
    platform::BarButtonItem* m_doneTargetsButton = nullptr;
    platform::BarButtonItem* m_addButton = nullptr;
    platform::DropDownMenu* m_menu = nullptr;
    QPointer<platform::PopoverController> m_popoverController;
    QPointer<platform::PopoverController> m_sharePopover;
    QPointer<platform::PopTipView> m_tipp1;
    QPointer<platform::PopTipView> m_tipp2;
    QPointer<platform::TableViewCell> m_cell; // the entry cell made last: the pencil tip points at it
};
