#pragma once

#include <QString>

class QWidget;

namespace platform {

class PickerView;

// How a picker's rows look and what the user picked. A row is a title, or a view when the delegate
// gives one (the view wins; the title is then what a screen reader says). The view handed in for
// reuse is one the picker no longer shows; returning it (with its new content) saves making one.
// Widths and heights of 0 leave them to the picker.
class PickerViewDelegate
{
public:
    virtual ~PickerViewDelegate() = default;

    virtual int pickerViewWidthForComponent(PickerView*, int component)
    {
        Q_UNUSED(component)
        return 0;
    }
    virtual int pickerViewRowHeightForComponent(PickerView*, int component)
    {
        Q_UNUSED(component)
        return 0;
    }
    virtual QString pickerViewTitleForRowForComponent(PickerView*, int row, int component)
    {
        Q_UNUSED(row)
        Q_UNUSED(component)
        return {};
    }
    // The picker takes ownership of a view it is given.
    virtual QWidget* pickerViewViewForRowForComponentReusingView(PickerView*, int row, int component, QWidget* reusing)
    {
        Q_UNUSED(row)
        Q_UNUSED(component)
        Q_UNUSED(reusing)
        return nullptr;
    }
    // The user's wheel came to rest on another row.
    virtual void pickerViewDidSelectRowInComponent(PickerView*, int row, int component)
    {
        Q_UNUSED(row)
        Q_UNUSED(component)
    }
};

} // namespace platform
