#pragma once

#include "core/widgets/PTSegmentedControlCellDelegate.h"

#include "platform/ui/table/TableViewController.h"

// The four display units (weight, distance, energy, height), one segmented row each. A pick is
// stored at once; no stored number changes, the screens that show numbers read the unit as they
// draw. A stored value that is none of a row's values selects no segment (weight: "st.") and stays
// as it is until the user picks one.
class SettingsUnitsViewController : public platform::TableViewController, public PTSegmentedControlCellDelegate
{
    Q_OBJECT
public:
    explicit SettingsUnitsViewController(QObject* owner = nullptr);

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    // The segment a stored value selects in a row (-1: none).
    static int selectedSegment(int row, const QString& stored);

    int tableViewNumberOfRowsInSection(platform::TableView*, int) override { return 4; }
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;
    void segmentedControlCellValueDidChange(PTSegmentedControlCell* cell) override;

protected:
    void viewDidLoad() override;
};
