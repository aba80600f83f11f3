/*
 * Adds to Qt's widget accessibility the effects of modal layers and of clipping by parents.
 * state() takes Qt's flags and lets applyShowing() add to them. isShowing() asks whether some part
 * can be seen, isReachable() whether the widget can be operated.
 */
#include "platform/ui/accessibility/AccessibleView.h"

#include "platform/ui/presentation/ModalLayer.h"

#include <QWidget>

namespace platform {
namespace {

// The part of the widget that its ancestors (up to its window) leave in view.
QRect visibleRect(const QWidget* widget)
{
    const QWidget* top = widget->window();
    QRect rect(widget->mapTo(top, QPoint(0, 0)), widget->size());
    // Each ancestor trims the rectangle: a child 100 high at y 80 in a parent 120 high keeps 40.
    // The loop ends early once nothing is left.
    for (const QWidget* p = widget->parentWidget(); p && rect.isValid(); p = p->parentWidget())
        rect &= QRect(p == top ? QPoint(0, 0) : p->mapTo(top, QPoint(0, 0)), p->size());
    return rect;
}

} // namespace

AccessibleView::AccessibleView(QWidget* widget, QAccessible::Role role, const QString& name)
    : QAccessibleWidget(widget, role, name)
{
}

QAccessible::State AccessibleView::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    applyShowing(s, widget());
    return s;
}

bool AccessibleView::isShowing(const QWidget* widget)
{
    return widget && widget->isVisible() && !ModalLayer::isCovered(widget) && !visibleRect(widget).isEmpty();
}

bool AccessibleView::isReachable(const QWidget* widget)
{
    // Clipping is ignored on purpose of use: a control scrolled out of view can still be operated.
    return widget && widget->isEnabled() && widget->isVisible() && !ModalLayer::isCovered(widget);
}

void AccessibleView::applyShowing(QAccessible::State& state, const QWidget* widget)
{
    if (!widget)
        return;
    // Hidden or covered counts as invisible and offscreen; merely clipped away counts as offscreen
    // only. Flags are set here but never cleared.
    if (!widget->isVisible() || ModalLayer::isCovered(widget)) {
        state.invisible = true;
        state.offscreen = true;
    } else if (visibleRect(widget).isEmpty()) {
        state.offscreen = true;
    }
}

} // namespace platform
