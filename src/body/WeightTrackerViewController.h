#pragma once

#include "core/db/DBConnection.h"
#include "core/db/MeasurementColumn.h"
#include "core/db/TrackerEntryRow.h"
#include "core/db/TrackerStore.h"
#include "core/graph/ZVGraphController.h"

#include "platform/ui/table/TableViewController.h"

#include <QList>
#include <QPointer>
#include <QString>

namespace platform {
class BarButtonItem;
}
class WeightTrackerGraphViewController;

// The history of one measurement (a column of TRACKER): every entry newest first, its date and
// value with the unit, under a header with the difference of the two newest values. Rows are
// deleted by swipe or in editing; Add opens the entry sheet; a tap, or on a phone a turn to
// landscape, opens the graph. One list serves every measurement in turn: the opener sets the
// column and the title (on a tablet the Body Stats detail, for "weight", titled "Weight").
class WeightTrackerViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 45;
    static const QString kNoDifference; // " - "

    explicit WeightTrackerViewController(platform::TableViewStyle style = platform::TableViewStyle::Plain,
                                         QObject* owner = nullptr);
    ~WeightTrackerViewController() override;

    MeasurementColumn databaseRow() const { return m_databaseRow; }
    void setDatabaseRow(MeasurementColumn column) { m_databaseRow = column; }

    QList<TrackerEntryRow> data() const { return m_data; }
    QString differenceString() const { return m_differenceString; }
    QString unit2() const { return m_unit2; }
    // The graph this list shows, if any.
    ZVGraphController* graphController() const { return m_graph; }

    // The header of entries (newest first) and a unit: " Difference: -0,4 Kg" with the region's
    // separator in the number only; " - " with fewer than two entries or when one of the two
    // newest reads as no number.
    static QString differenceText(const QList<TrackerEntryRow>& entries, const QString& unit);

    // Reads the entries again and shows them.
    void reloadTable();
    void startEeditingTable();
    void stopEeditingTable();
    void addNewEntry();
    void loadGraph(int row);

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

    int tableViewNumberOfRowsInSection(platform::TableView*, int) override { return int(m_data.size()); }
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                            const platform::IndexPath& path) override;
    int tableViewHeightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return kRowHeight; }
    QString tableViewTitleForHeaderInSection(platform::TableView*, int) override { return m_differenceString; }
    QWidget* tableViewViewForHeaderInSection(platform::TableView* table, int section) override;
    bool tableViewCanEditRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return true; }
    void tableViewCommitEditingStyleForRowAtIndexPath(platform::TableView* table, platform::TableViewCellEditingStyle style,
                                                      const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void getDataFromTableTracker();
    void calculateDifference();
    void didRotate();
    // A graph of the entries with its callout on point `index` (0 the oldest).
    WeightTrackerGraphViewController* makeGraph(int index) const;
    bool showsNothingOver() const;

    DBConnection m_connection;
    TrackerStore m_store {m_connection};
    MeasurementColumn m_databaseRow = MeasurementColumn::Weight;
    QList<TrackerEntryRow> m_data;
    QString m_differenceString = kNoDifference;
    QString m_unit2;
    platform::BarButtonItem* m_editButton = nullptr;
    platform::BarButtonItem* m_doneButton = nullptr;
    platform::BarButtonItem* m_addButton = nullptr;
    QPointer<ZVGraphController> m_graph;
    bool m_observesOrientation = false;
};
