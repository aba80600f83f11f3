#pragma once

#include "platform/ui/controls/PickerViewDataSource.h"
#include "platform/ui/controls/PickerViewDelegate.h"

#include <QDate>
#include <QList>

namespace platform {

class DatePicker;

// The wheels of the date picker's time, date-and-time and count-down modes: which wheels there
// are, their rows and titles, and the date that the rows stand for.
class DatePickerWheels : public PickerViewDataSource, public PickerViewDelegate
{
public:
    enum class Wheel { Day, Hour, Minute, Meridiem, Hours, Minutes };

    explicit DatePickerWheels(DatePicker* picker);

    // Anew for the picker's mode, region and bounds.
    void rebuild();
    // Turns the wheels to the picker's date (or count-down length).
    void show(bool animated);
    QList<Wheel> wheelKinds() const { return m_wheels; }

    int numberOfComponentsInPickerView(PickerView*) override { return int(m_wheels.size()); }
    int pickerViewNumberOfRowsInComponent(PickerView*, int component) override;
    int pickerViewWidthForComponent(PickerView*, int component) override;
    QString pickerViewTitleForRowForComponent(PickerView*, int row, int component) override;
    void pickerViewDidSelectRowInComponent(PickerView*, int row, int component) override;

private:
    int rowFor(Wheel wheel) const;

    DatePicker* m_picker;
    QList<Wheel> m_wheels;
    QDate m_firstDay;
    int m_days = 0;
};

} // namespace platform
