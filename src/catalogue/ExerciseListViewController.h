#pragma once

#include "catalogue/ExerciseListData.h"

#include "platform/ui/table/SearchBarDelegate.h"
#include "platform/ui/table/SearchDisplayDelegate.h"
#include "platform/ui/table/TableViewController.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

namespace platform {
class BarButtonItem;
class PopTipView;
class SearchBar;
class SearchDisplayController;
class TableViewCell;
} // namespace platform

// The exercises of one muscle group ("All": every exercise), with a search over the whole group;
// on a tablet also the detail of the Exercises split view. What a row does follows the catalogue
// mode: browsing opens its detail (in the editing state its editor), picking ticks it for the
// workout and Save appends the ticks in tick order, creating-while-picking only shows the rows.
// Every row, in both tables, can be swiped to delete the exercise with its workout entries.
class ExerciseListViewController : public platform::TableViewController,
                                   public platform::SearchBarDelegate,
                                   public platform::SearchDisplayDelegate
{
    Q_OBJECT
public:
    explicit ExerciseListViewController(QObject* owner = nullptr);
    ~ExerciseListViewController() override;

    // Set before the list is shown (with the title).
    QString workoutName() const { return m_workoutName; }
    void setWorkoutName(const QString& name) { m_workoutName = name; }
    QString muscleGroup() const { return m_muscleGroup; }
    void setMuscleGroup(const QString& group) { m_muscleGroup = group; }

    // Re-reads the group (the picks stay) and shows it, in the search results too.
    void reloadTable();

    // The bar's actions: Edit, Done, "+" (a new exercise while browsing, a create-while-picking
    // menu while picking) and Save.
    void startEeditingTable();
    void stopEeditingTable();
    void addExercise();
    void addExercisesToWorkout();
    void popToMusclegroup();

    // What is shown.
    const ExerciseListData& listData() const { return m_data; }
    const QList<Exercise>& filteredExercisesArray() const { return m_filtered; }
    platform::SearchBar* searchBar() const { return m_searchBar; }
    platform::SearchDisplayController* searchDisplayController() const { return m_search; }
    platform::TableView* searchResultsTableView();
    // The tips shown now (first, second, third), for tests and assistive tools.
    platform::PopTipView* tip(int number) const;

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

    // The main table and the search results.
    int numberOfSectionsInTableView(platform::TableView* table) override;
    int tableViewNumberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* tableViewCellForRowAtIndexPath(
        platform::TableView* table, const platform::IndexPath& path) override;
    QString tableViewTitleForHeaderInSection(platform::TableView* table, int section) override;
    bool tableViewCanEditRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return true; }
    void tableViewCommitEditingStyleForRowAtIndexPath(
        platform::TableView* table, platform::TableViewCellEditingStyle style, const platform::IndexPath& path) override;
    int tableViewHeightForHeaderInSection(platform::TableView* table, int section) override;
    QWidget* tableViewViewForHeaderInSection(platform::TableView* table, int section) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;

    // The search.
    void searchBarTextDidBeginEditing(platform::SearchBar* bar) override;
    void searchBarTextDidEndEditing(platform::SearchBar* bar) override;
    void searchBarTextDidChange(platform::SearchBar* bar, const QString& text) override;
    void searchBarSearchButtonClicked(platform::SearchBar* bar) override;
    void searchBarCancelButtonClicked(platform::SearchBar* bar) override;
    void searchDisplayControllerWillBeginSearch(platform::SearchDisplayController* search) override;
    void searchDisplayControllerDidLoadSearchResultsTableView(
        platform::SearchDisplayController* search, platform::TableView* results) override;
    bool searchDisplayControllerShouldReloadTableForSearchString(
        platform::SearchDisplayController* search, const QString& text) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    int listMode() const;
    bool isResults(const platform::TableView* table) const;
    platform::TableView* otherTable(const platform::TableView* table);
    bool armsSections(const platform::TableView* table) const;
    QList<Exercise> exercisesOf(const platform::TableView* table, int section) const;
    std::optional<Exercise> exerciseAt(const platform::TableView* table, const platform::IndexPath& path) const;
    void openDetail(const Exercise& exercise);
    void openEditor(const Exercise& exercise);
    void setRightButtonsForMode(int mode, bool animated);
    void showNavigationBar();
    void leaveEditingInBrowseStack();
    QPixmap icon(const QString& name);

    void showFirstTipp();
    void showSecondTipp();
    void scheduleTip(void (ExerciseListViewController::*show)());
    void closeTip(int number, bool animated);
    void presentTip(int number, const QString& text, platform::BarButtonItem* item);
    void presentTip(int number, const QString& text, QWidget* target, QWidget* container);

    ExerciseListData m_data;
    QString m_workoutName;
    QString m_muscleGroup;
    QList<Exercise> m_filtered;
    platform::SearchBar* m_searchBar = nullptr;
    platform::SearchDisplayController* m_search = nullptr;
    QPointer<platform::TableView> m_results; // made by the search at its first use
    platform::BarButtonItem* m_editButton = nullptr;
    platform::BarButtonItem* m_saveButton = nullptr;
    platform::BarButtonItem* m_doneButton = nullptr;
    platform::BarButtonItem* m_addExerciseButton = nullptr;
    platform::BarButtonItem* m_addToWorkoutButton = nullptr;
    std::array<QPointer<platform::PopTipView>, 3> m_tips;
    QPointer<platform::TableViewCell> m_lastCell;
    QHash<QString, QPixmap> m_icons;
};
