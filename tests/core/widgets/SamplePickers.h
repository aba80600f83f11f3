#pragma once

#include "core/db/LocalWallClock.h"
#include "core/widgets/PKHPickerContainerView.h"

#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/Toolbar.h"
#include "platform/ui/controls/DatePicker.h"
#include "platform/ui/controls/PickerView.h"

#include <QObject>
#include <QPointer>

// Callers of the picker sheet as the screens use it: the log-day picker of the set-logging screen
// and the rest-length picker of its timer. Each keeps the value that its confirming item took.
namespace sample {

using namespace platform;

// Makes the toolbar items in the callers' order: Cancel, a flexible space, the confirming item.
template <typename Cancel, typename Confirm>
void setSheetButtons(PKHPickerContainerView* sheet, BarButtonItem* confirm, Cancel cancelled, Confirm confirmed)
{
    auto* cancel = new BarButtonItem(SystemItem::Cancel, nullptr);
    QObject::connect(cancel, &BarButtonItem::triggered, sheet, cancelled);
    QObject::connect(confirm, &BarButtonItem::triggered, sheet, confirmed);
    sheet->setToolbarItems({cancel, new BarButtonItem(SystemItem::FlexibleSpace, nullptr), confirm});
}

class DayPicker : public QObject
{
public:
    QDateTime day;        // the log day (a LocalWallClockDate)
    QString buttonTitle;  // what the date button shows: the picked day while the sheet is up
    QPointer<PKHPickerContainerView> sheet;

    void open(QWidget* host)
    {
        if (sheet)
            return;
        sheet = new PKHPickerContainerView(host, true);
        sheet->datePicker()->setDate(LocalWallClock::now());
        connect(sheet->datePicker(), &DatePicker::valueChanged, this,
                [this] { buttonTitle = LocalWallClock::dayText(sheet->datePicker()->date()); });
        sheet->setBackgroundColor(Qt::white);
        setSheetButtons(
            sheet, new BarButtonItem(SystemItem::Done, nullptr),
            [this] {
                buttonTitle = LocalWallClock::dayText(day);
                sheet->hidePickerContainerView();
            },
            [this] {
                day = sheet->datePicker()->date();
                buttonTitle = LocalWallClock::dayText(day);
                sheet->hidePickerContainerView();
            });
        sheet->showPickerContainerView();
    }
};

class RestPicker : public QObject, public PickerViewDataSource, public PickerViewDelegate
{
public:
    int seconds = 30;
    QPointer<PKHPickerContainerView> sheet;

    void open(QWidget* host)
    {
        if (!sheet) {
            sheet = new PKHPickerContainerView(host, false);
            sheet->pickerView()->setDataSource(this);
            sheet->pickerView()->setDelegate(this);
            sheet->setBackgroundColor(Qt::white);
            setSheetButtons(
                sheet, new BarButtonItem("Start", BarButtonItemStyle::Bordered, nullptr),
                [this] { sheet->hidePickerContainerView(); },
                [this] {
                    seconds = (sheet->pickerView()->selectedRowInComponent(0) + 1) * 15;
                    sheet->hidePickerContainerView();
                });
        }
        sheet->showPickerContainerView();
        sheet->pickerView()->selectRow(seconds / 15 - 1, 0, true);
    }

    int numberOfComponentsInPickerView(PickerView*) override { return 1; }
    int pickerViewNumberOfRowsInComponent(PickerView*, int) override { return 20; }
    QString pickerViewTitleForRowForComponent(PickerView*, int row, int) override
    {
        const int s = (row + 1) * 15;
        return row % 4 == 3 ? QString("%1 Sec. - %2 Min.").arg(s).arg(s / 60) : QString("%1 Sec.").arg(s);
    }
};

} // namespace sample
