#pragma once

#include "history/DayLogData.h"

#include "core/db/DBConnection.h"

#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableViewController.h"

#include <QDateTime>
#include <QPointer>

class DayLogTitleView;
class GraphController;

namespace platform {
class BarButtonItem;
} // namespace platform

// The day log: every set of one day, of one workout (workoutSet) or of the whole day, in sections
// of consecutive sets of one exercise, with the day's training time and energy as the navigation
// bar's title. A section header opens the exercise's graph, a set opens set logging for its
// workout and day, the share button shares a picture of the whole log. The log calendar fills it:
// on a phone a new screen for each opening, on a tablet the one screen of the split view's detail,
// refilled and reloaded each time.
class LogExerciseViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 45;
    static constexpr int kRowHeight = 45;

    explicit LogExerciseViewController(QObject* owner = nullptr);

    QString workoutName() const { return m_workoutName; }
    void setWorkoutName(const QString& name) { m_workoutName = name; }
    QDateTime dateSelected() const { return m_dateSelected; }
    void setDateSelected(const QDateTime& date) { m_dateSelected = date; }
    bool workoutSet() const { return m_workoutSet; }
    void setWorkoutSet(bool oneWorkout) { m_workoutSet = oneWorkout; }

    // Loads the day and redraws everything.
    void reloadTable();

    const DayLogData::Day& day() const { return m_day; }
    // The navigation bar's two lines ("Time: …\nCalories: …").
    QString totalsText() const;
    platform::BarButtonItem* shareButton() const { return m_shareButton; }
    // Header actions (the user's taps).
    void showGraphForExerciseWithName(const QString& exerciseName);
    // The share sheet from the share button: the message, the picture of the whole log (when it
    // could be written) and the product link, logged as "Share Logs with …".
    void shareLogs();
    // "screenshot.png": the whole table, also the rows out of view; false when it was not written.
    bool makeScreenshot();
    // "Here are my logs from 3/2/26. …" (the day in the short style, GMT).
    static QString shareMessage(const QDateTime& day);
    platform::PopoverController* popoverController() const { return m_popoverController; }

    // Table.
    int numberOfSectionsInTableView(platform::TableView* table) override;
    int tableViewNumberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                            const platform::IndexPath& path) override;
    int tableViewHeightForHeaderInSection(platform::TableView* table, int section) override;
    QWidget* tableViewViewForHeaderInSection(platform::TableView* table, int section) override;
    int tableViewHeightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void showHeaderHintOnce();
    void openSetLogging(const platform::IndexPath& path);

    DBConnection m_db;
    QString m_workoutName;
    QDateTime m_dateSelected;
    bool m_workoutSet = false;
    DayLogData::Day m_day;
    DayLogTitleView* m_titleView = nullptr;
    platform::BarButtonItem* m_shareButton = nullptr;
    QPointer<platform::PopoverController> m_popoverController;
    QPointer<GraphController> m_graph;
};
