/*
 * Fills itself white and calls the given callback on each resize and show event, leaving the
 * placing of child widgets to whoever supplied that callback.
 */
#include "platform/ui/containers/ContainerView.h"

namespace platform {

ContainerView::ContainerView(std::function<void()> relayout)
    : m_relayout(std::move(relayout))
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void ContainerView::resizeEvent(QResizeEvent*)
{
    if (m_relayout)
        m_relayout();
}

void ContainerView::showEvent(QShowEvent*)
{
    if (m_relayout)
        m_relayout();
}

} // namespace platform
