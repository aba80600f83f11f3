/*
 * Paints a section header: the background over the whole rectangle first, then the title centred
 * on top, the same title being the widget's accessible name.
 */
#include "plans/ExtrasListHeaderView.h"

#include "core/widgets/AppLook.h"

#include <QPainter>

ExtrasListHeaderView::ExtrasListHeaderView(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
{
    setAccessibleName(title);
}

void ExtrasListHeaderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppLook::listBackground());
    painter.setFont(AppLook::helveticaNeue(18));
    painter.setPen(AppLook::sectionHeaderText());
    painter.drawText(rect(), Qt::AlignCenter, m_title);
}
