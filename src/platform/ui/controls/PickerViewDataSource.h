#pragma once

namespace platform {

class PickerView;

// What a picker shows: its components (wheels) and the rows of each.
class PickerViewDataSource
{
public:
    virtual ~PickerViewDataSource() = default;

    virtual int numberOfComponentsInPickerView(PickerView* picker) = 0;
    virtual int pickerViewNumberOfRowsInComponent(PickerView* picker, int component) = 0;
};

} // namespace platform
