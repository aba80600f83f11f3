#pragma once

#include "catalogue/ExerciseListData.h"
#include "core/graph/GraphController.h"
#include "core/db/ExerciseRecord.h"

#include "platform/ui/containers/ViewController.h"
#include "platform/ui/gestures/PopTipView.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableViewDataSource.h"
#include "platform/ui/table/TableViewDelegate.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace platform {
class BarButtonItem;
class DropDownMenu;
class ImageView;
class Label;
class SegmentedControl;
class TableView;
class TableViewCell;
class TextView;
} // namespace platform

// The detail of one exercise, the one RunState's exerciseNameForDB names: its name and group, its
// picture (a built-in exercise's three frames in an endless cycle, or the user's own photo), its
// two muscle maps and its description. A phone shows the picture, the maps or the description by
// its segments, a tablet all at once. The action button's menu edits the exercise, logs a set of
// it, adds it to a workout or shows its graph; on a phone turning to landscape shows the graph too.
// The record is read again at every appearance, so an edit shows on return. A name that matches
// no exercise shows that name alone, with the action button off.
class ExerciseDetailViewController : public platform::ViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate
{
    Q_OBJECT
public:
    enum Segment { PictureSegment = 0, MuscleSegment = 1, DescriptionSegment = 2 };
    static constexpr int kPictureRowHeight = 285;
    // Where set logging from the Exercises tab stores its sets.
    static const QString kBrowseWorkoutName; // "sommmmme workkkkkout"

    explicit ExerciseDetailViewController(QObject* owner = nullptr);
    ~ExerciseDetailViewController() override;

    QString workoutName() const { return m_workoutName; }
    void setWorkoutName(const QString& name) { m_workoutName = name; }

    // Opened from set logging's name tap: Done instead of the action button.
    bool addLogClick() const { return m_addLogClick; }
    void setAddLogClick(bool on) { m_addLogClick = on; }

    // The record shown (none when the name matches no exercise).
    const std::optional<ExerciseRecord>& exerciseArray() const { return m_exerciseArray; }

    // The views (tests and assistive tools read them).
    platform::Label* exerciseNameLabel();
    platform::Label* musclegroupNameLabel();
    platform::ImageView* descriptionImageView();
    platform::ImageView* muscleImageView();
    platform::ImageView* muscleImageView2();
    platform::TextView* descriptionTextView();
    platform::SegmentedControl* menuSegmentedControl();
    platform::TableView* tableView();
    platform::BarButtonItem* rightButton();
    platform::DropDownMenu* actionMenu() const { return m_menu; }
    platform::PopoverController* popoverController() const { return m_popoverController; }
    platform::PopTipView* tip() const { return m_tip; }

    // The second row's height for a description shown in a view of this width.
    static int descriptionRowHeight(const QString& description, int viewWidth);

    // The user's actions.
    void exerciseAction();
    void actionSheetEditExercise();
    void actionSheetAddLog();
    void actionSheetAddToWorkout();
    void actionSheetGraph();
    void loadGraph();
    void dismissView();
    void segmentChanged();

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

    int numberOfSectionsInTableView(platform::TableView*) override { return 2; }
    int tableViewNumberOfRowsInSection(platform::TableView*, int) override { return 1; }
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& path) override;
    int tableViewHeightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readRecord();
    void showRecord();
    void layoutViews();
    void didRotate();
    void showFirstTipp();
    bool isInWindow() const;

    ExerciseListData m_data;
    std::optional<ExerciseRecord> m_exerciseArray;
    QString m_workoutName;
    bool m_addLogClick = false;
    platform::Label* m_exerciseName = nullptr;
    platform::Label* m_musclegroupName = nullptr;
    platform::ImageView* m_descriptionImageView = nullptr;
    platform::ImageView* m_muscleImageView = nullptr;
    platform::ImageView* m_muscleImageView2 = nullptr;
    platform::TextView* m_descriptionTextView = nullptr;
    platform::SegmentedControl* m_menuSegmentedControl = nullptr;
    platform::TableView* m_table = nullptr;
    platform::TableViewCell* m_pictureCell = nullptr;
    platform::TableViewCell* m_descriptionCell = nullptr;
    platform::BarButtonItem* m_rightButton = nullptr;
    platform::DropDownMenu* m_menu = nullptr;
    QPointer<platform::PopoverController> m_popoverController;
    QPointer<platform::PopTipView> m_tip;
    QPointer<GraphController> m_graph;
};
