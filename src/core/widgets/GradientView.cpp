/*
 * Fills the whole widget with a vertical gradient, rebuilt from the current height at each paint
 * so that it follows resizing.
 */
#include "core/widgets/GradientView.h"

#include "core/widgets/AppLook.h"

#include <QLinearGradient>
#include <QPainter>

GradientView::GradientView(QWidget* parent)
    : QWidget(parent)
{
}

void GradientView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(1, AppLook::grey(0.85));
    painter.fillRect(rect(), shade);
}
