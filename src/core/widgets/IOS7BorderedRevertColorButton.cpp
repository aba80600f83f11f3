/*
 * Restyles a button in place through its layer style, its highlighted title colour and its
 * highlighted background picture.
 */
#include "core/widgets/IOS7BorderedRevertColorButton.h"

#include "core/widgets/AppLook.h"

#include "platform/ui/controls/Button.h"

#include <QGuiApplication>
#include <QImage>

void IOS7BorderedRevertColorButton(platform::Button& button)
{
    // Starts from the button's present style, so layer settings not assigned here are kept.
    platform::LayerStyle layer = button.layerStyle();
    layer.borderWidth = 1;
    layer.borderColor = AppLook::accentColor();
    layer.cornerRadius = 4;
    layer.clipsToBounds = true;
    button.setLayerStyle(layer);

    button.setTitleColor(Qt::white, platform::ControlState::Highlighted);

    // A small opaque fill at the screen's scale; the button stretches its background picture.
    const qreal scale = qApp ? qApp->devicePixelRatio() : 1.0;
    // At scale 2 this gives 20 pixels, still 10 points wide.
    const int side = qRound(10 * scale);
    QImage fill(side, side, QImage::Format_RGB32);
    fill.setDevicePixelRatio(scale);
    fill.fill(AppLook::accentColor());
    button.setBackgroundImage(fill, platform::ControlState::Highlighted);
}
