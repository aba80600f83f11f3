/*
 * Fills a widget's background with a repeated picture by way of its palette. brush() loads the
 * picture at its natural size, and apply() sets it as the Window brush, which autoFillBackground
 * makes Qt paint.
 */
#include "core/widgets/PatternBackground.h"

#include "platform/ui/controls/Image.h"

#include <QPalette>
#include <QWidget>

const QString PatternBackground::kLight = QStringLiteral("bg-light");

QBrush PatternBackground::brush(const QString& imageName)
{
    const QPixmap tile = platform::Image::pixmap(imageName, platform::Image::naturalSize(imageName));
    return tile.isNull() ? QBrush(QColor(242, 242, 242)) : QBrush(tile);
}

void PatternBackground::apply(QWidget* widget, const QString& imageName)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, brush(imageName));
    widget->setPalette(palette);
}
