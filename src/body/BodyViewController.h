#pragma once

#include "core/db/DBConnection.h"
#include "core/db/MeasurementColumn.h"
#include "core/db/TrackerStore.h"

#include "platform/services/HealthStore.h"
#include "platform/ui/controls/TextFieldDelegate.h"
#include "platform/ui/table/TableViewController.h"

#include <QPointer>
#include <QStringList>

class WeightTrackerViewController;

// The Body Stats screen, the root of the Body Stats tab (on a tablet the master of its split
// view): the newest value of every measurement with its unit. The name and the height are typed
// in small alerts; every other row opens that measurement's list (phone: pushed; tablet: the
// split view's detail list is re-targeted). Each appearance takes over what the health store got
// since the last time.
class BodyViewController : public platform::TableViewController, public platform::TextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 55;
    static const QString kHeightCharacters; // ",.0123456789"

    explicit BodyViewController(platform::TableViewStyle style = platform::TableViewStyle::Grouped,
                                QObject* owner = nullptr);

    // The newest value of each column in allMeasurementColumns() order ("-" for none).
    QStringList dataArray() const { return m_dataArray; }
    // The list this screen configures last (phone: the one pushed; tablet: the split view's detail).
    WeightTrackerViewController* trackerDetails() const { return m_data; }

    // The column of a row, and the title of its list.
    static MeasurementColumn columnAt(const platform::IndexPath& path);
    static QString listTitle(MeasurementColumn column);

    // The completion of the health-store request of each appearance: takes over the body-mass and
    // body-fat samples added since the last import, leaving out this application's own, one batch
    // (one transaction) per type, then re-reads the newest values and reloads the table.
    void healthKitAnchoredImport(bool success);

    void enterName(const QString& text);
    void enterHeight(const QString& text);

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

    int numberOfSectionsInTableView(platform::TableView*) override { return 5; }
    int tableViewNumberOfRowsInSection(platform::TableView*, int section) override { return section < 2 ? 4 : 2; }
    QString tableViewTitleForHeaderInSection(platform::TableView*, int section) override;
    int tableViewHeightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return kRowHeight; }
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                            const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;

    bool textFieldShouldChangeCharactersInRange(platform::TextField*, int start, int length,
                                                const QString& replacement) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void getLastDataFromTableTracker();
    void showTrackerDetails();
    void presentEntryAlert(MeasurementColumn column);
    void insertEntry(MeasurementColumn column, const QString& text);
    void importSamples(platform::HealthType type, platform::HealthUnit unit, MeasurementColumn column, double factor);
    void storeImportedBatch(const QList<TrackerEntryRow>& entries, MeasurementColumn column, const QString& anchorKey,
                            qint64 askedFrom, qint64 newAnchor);

    DBConnection m_connection;
    TrackerStore m_store {m_connection};
    QStringList m_dataArray;
    QPointer<WeightTrackerViewController> m_data;
    platform::HealthStore m_healthStore;
};
