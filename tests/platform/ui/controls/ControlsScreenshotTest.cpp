#include "ControlsTest.h"

#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"

using namespace platform;

namespace {

// The rest timer's wheel.
class RestRows : public PickerViewDataSource, public PickerViewDelegate
{
public:
    int numberOfComponentsInPickerView(PickerView*) override { return 1; }
    int pickerViewNumberOfRowsInComponent(PickerView*, int) override { return 20; }
    QString pickerViewTitleForRowForComponent(PickerView*, int row, int) override
    {
        const int s = (row + 1) * 15;
        return row % 4 == 3 ? QString("%1 Sec. - %2 Min.").arg(s).arg(s / 60) : QString("%1 Sec.").arg(s);
    }
};

} // namespace

class ControlsScreenshotTest : public ControlsTest
{
};

TEST_F(ControlsScreenshotTest, PickersOnAPhoneAndATablet)
{
    RestRows rows;
    for (const char* profile : {"phone-4.7", "tablet"}) {
        startApplication(profile);
        showScreen();
        const int w = window().screenSize().width();
        auto* wheel = place(new PickerView, QRect(0, 20, w, PickerView::defaultHeight));
        wheel->setAutoFillBackground(true);
        wheel->setDataSource(&rows);
        wheel->setDelegate(&rows);
        wheel->selectRow(3, 0, false);
        auto* date = place(new DatePicker, QRect(0, 240, w, DatePicker::defaultHeight));
        date->setDatePickerMode(DatePickerMode::Date);
        auto* time = place(new DatePicker, QRect(0, 460, w, DatePicker::defaultHeight));
        time->setDatePickerMode(DatePickerMode::DateAndTime);
        screenshot(QString("controls-pickers-%1").arg(profile));
    }
}
