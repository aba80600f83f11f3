#include "core/widgets/CustomTextField.h"

#include "core/widgets/AppLook.h"

namespace {

// QLineEdit keeps this many pixels between its text margins and the text.
constexpr int kLineEditMargin = 2;

} // namespace

CustomTextField::CustomTextField(QWidget* parent)
    : platform::TextField(parent)
{
    setTextInsets(kTextInset - kLineEditMargin, kTextInset - kLineEditMargin);
    platform::LayerStyle layer;
    layer.borderWidth = 1;
    layer.borderColor = AppLook::lightGray();
    layer.cornerRadius = 4;
    layer.backgroundColor = AppLook::cellBackground();
    setLayerStyle(layer);
}
