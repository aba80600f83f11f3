#pragma once

#include "platform/ui/controls/ControlButton.h"

namespace platform {

class SegmentedControl;

// One segment of a segmented control: its title, drawn filled while selected. To accessibility a
// radio button whose press action chooses it.
class SegmentButton : public ControlButton
{
    Q_OBJECT
public:
    SegmentButton(SegmentedControl* control, QWidget* parent);

    int index() const;
    bool isSelectedSegment() const;
    void choose();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SegmentedControl* m_control;
};

} // namespace platform
