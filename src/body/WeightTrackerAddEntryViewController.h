#pragma once

#include "core/db/DBConnection.h"
#include "core/db/MeasurementColumn.h"
#include "core/db/TrackerStore.h"

#include "platform/ui/containers/ViewController.h"
#include "platform/ui/controls/PickerViewDataSource.h"
#include "platform/ui/controls/PickerViewDelegate.h"

#include <QDateTime>
#include <QStringList>

class CustomTextField;
class QLabel;

namespace platform {
class DatePicker;
class FormSheetController;
class PickerView;
} // namespace platform

// The small sheet that adds one value of one measurement with its date: a date field over a date
// picker and a value field over two wheels (0 to 500 and one decimal), remembered per column in
// the keychain. Save adds the entry, keeps "lastWeight" the newest stored weight, writes weight
// and body fat to the health store and tells the rest of the program; a failed save keeps the
// sheet open with its message and changes nothing.
class WeightTrackerAddEntryViewController : public platform::ViewController,
                                            public platform::PickerViewDataSource,
                                            public platform::PickerViewDelegate
{
    Q_OBJECT
public:
    static constexpr QSize kSheetSize {300, 148};
    static constexpr int kWholeRows = 501;
    static constexpr int kDecimalRows = 10;
    static constexpr int kWheelWidth = 80;

    explicit WeightTrackerAddEntryViewController(QObject* owner = nullptr);

    // The sheet as every opener presents it: in a navigation stack, in a 300 x 148 form sheet.
    static platform::FormSheetController* formSheet(MeasurementColumn column, const QString& title = {},
                                                    bool caloriesCheck = false);

    MeasurementColumn databaseRow() const { return m_databaseRow; }
    void setDatabaseRow(MeasurementColumn column) { m_databaseRow = column; }
    bool caloriesCheck() const { return m_caloriesCheck; }
    void setCaloriesCheck(bool check) { m_caloriesCheck = check; }

    // The keychain keys of a column's remembered wheel rows ("weight0", "weight1").
    static QString rememberedRowKey(MeasurementColumn column, int component);

    // The user's actions: Save (true when the entry was stored and the sheet closes), Cancel, and
    // the date picker's change.
    bool save();
    void cancel();
    void changeDateInDateButton();

    QDateTime weightTrackerDate() const { return m_weightTrackerDate; }
    QDateTime dateForHealthKit() const { return m_dateForHealthKit; }
    CustomTextField* dateButton() const { return m_dateButton; }
    CustomTextField* weightButton() const { return m_weightButton; }
    platform::DatePicker* datePicker() const { return m_datePicker; }
    platform::PickerView* weightPicker() const { return m_weightPicker; }
    QString refusal() const; // what the sheet says after a refused Save

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }

    int numberOfComponentsInPickerView(platform::PickerView*) override { return 2; }
    int pickerViewNumberOfRowsInComponent(platform::PickerView*, int component) override;
    int pickerViewWidthForComponent(platform::PickerView*, int) override { return kWheelWidth; }
    QString pickerViewTitleForRowForComponent(platform::PickerView*, int row, int component) override;
    QWidget* pickerViewViewForRowForComponentReusingView(platform::PickerView*, int row, int component,
                                                         QWidget* reusing) override;
    void pickerViewDidSelectRowInComponent(platform::PickerView*, int row, int component) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    int rememberedRow(int component) const;
    void rememberRows();
    QString valueText() const;
    void showValue();
    void showDate();
    void refuse(const QString& message);
    void saveHealthSample(const QString& value);

    DBConnection m_connection;
    TrackerStore m_store {m_connection};
    MeasurementColumn m_databaseRow = MeasurementColumn::Weight;
    bool m_caloriesCheck = false;
    QStringList m_weightArray;
    QStringList m_weightArray2;
    QString m_unit;
    QDateTime m_weightTrackerDate;
    QDateTime m_dateForHealthKit;
    CustomTextField* m_dateButton = nullptr;
    CustomTextField* m_weightButton = nullptr;
    platform::DatePicker* m_datePicker = nullptr;
    platform::PickerView* m_weightPicker = nullptr;
    QLabel* m_refusal = nullptr;
};
