#pragma once

#include "platform/ui/controls/ControlButton.h"

// The close button of a graph screen on a phone: the picture "closex" centred in the button, or,
// while the application has no such picture, a drawn cross in a dark disc that reads over the
// graph's light background. Pressed, the disc takes the accent colour.
class ZVGraphCloseButton : public platform::ControlButton
{
    Q_OBJECT

public:
    static constexpr const char* kImageName = "closex";

    explicit ZVGraphCloseButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
