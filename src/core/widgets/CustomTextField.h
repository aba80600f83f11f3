#pragma once

#include "platform/ui/controls/TextField.h"

// The entry field of the application's forms and sheets: the text 5 points from the left and
// right edges, a 1-point light-grey border with corners of radius 4 on the cell grey (white 0.95).
class CustomTextField : public platform::TextField
{
    Q_OBJECT
public:
    explicit CustomTextField(QWidget* parent = nullptr);

    static constexpr int kTextInset = 5;
};
