/*
 * Marks views as modal through a dynamic property and works out from the live widget tree what
 * they cover and which one Escape cancels. No list of open layers is kept: the order of a parent's
 * children is the stacking order, read anew on each query. cancelTop() asks topModal() for the
 * view, then runs its stored action or falls back to a Cancel bar button inside it.
 */
#include "platform/ui/presentation/ModalLayer.h"

#include "platform/ui/containers/BarButton.h"
#include "platform/ui/containers/BarButtonItem.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace platform {
namespace {

constexpr char kModalProperty[] = "platformModalLayer";
constexpr char kCancelName[] = "platformModalCancel";

// Holds a view's cancel action; a child of the view, so it goes with it.
class CancelAction : public QObject
{
public:
    CancelAction(QWidget* view, std::function<bool()> run)
        : QObject(view)
        , run(std::move(run))
    {
        // Without Q_OBJECT the class is a plain QObject to findChild(), so this name is what tells
        // the action from other children.
        setObjectName(QLatin1String(kCancelName));
    }
    std::function<bool()> run;
};

bool shown(const QWidget* w, const QWidget* parent) { return w && !w->isWindow() && w->isVisibleTo(parent); }

} // namespace

void ModalLayer::setModal(QWidget* view, bool modal)
{
    // An invalid QVariant removes the dynamic property.
    if (view)
        view->setProperty(kModalProperty, modal ? QVariant(true) : QVariant());
}

bool ModalLayer::isModal(const QWidget* view) { return view && view->property(kModalProperty).toBool(); }

void ModalLayer::setCancelAction(QWidget* view, std::function<bool()> cancel)
{
    if (!view)
        return;
    // At most one action stays on a view; an empty cancel just removes the old one.
    delete view->findChild<CancelAction*>(QLatin1String(kCancelName), Qt::FindDirectChildrenOnly);
    if (cancel)
        new CancelAction(view, std::move(cancel));
}

bool ModalLayer::isCovered(const QWidget* widget)
{
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent)
            break;
        // Siblings later in the list are stacked above; one covers what it overlaps (a search's
        // results lie below the search bar of the list they cover).
        const QRect area(widget->mapTo(parent, QPoint(0, 0)), widget->size());
        // The area is the widget's own, not that of the ancestor w, so a layer over another part
        // of that ancestor does not count. If indexOf() found nothing, i would start at 0 and the
        // loop would not run.
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i > 0 && i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings.at(i));
            if (shown(above, parent) && isModal(above) && above->geometry().intersects(area))
                return true;
        }
    }
    return false;
}

QWidget* ModalLayer::topModal(const QWidget* root)
{
    if (!root)
        return nullptr;
    QWidget* top = nullptr;
    // The last match wins; a modal view nested in another is listed after it and replaces it.
    for (QWidget* w : root->findChildren<QWidget*>())
        if (isModal(w) && w->isVisibleTo(root) && !isCovered(w))
            top = w;
    return top;
}

bool ModalLayer::cancelTop(const QWidget* root)
{
    QWidget* top = topModal(root);
    if (!top)
        return false;
    // A stored action's answer is final: when it returns false, no Cancel button is tried.
    if (auto* action = top->findChild<CancelAction*>(QLatin1String(kCancelName), Qt::FindDirectChildrenOnly);
        action && action->run)
        return action->run();
    return pressCancelButton(top);
}

bool ModalLayer::pressCancelButton(const QWidget* within)
{
    if (!within)
        return false;
    for (BarButton* button : within->findChildren<BarButton*>()) {
        BarButtonItem* item = button->item();
        if (item && item->systemItem() == SystemItem::Cancel && button->isVisibleTo(within) && button->isEnabled()
            && !isCovered(button)) {
            button->click();
            return true;
        }
    }
    return false;
}

} // namespace platform
