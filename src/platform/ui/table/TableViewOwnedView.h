#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// Puts a view into a slot that owns it (a table's header view, a cell's accessory view): the view it
// replaces is hidden and deleted later, as it may be the very widget whose click led here; the new
// one becomes a shown child of the parent. False when the view is there already.
inline bool replaceOwnedView(QPointer<QWidget>& slot, QWidget* view, QWidget* parent)
{
    if (view == slot)
        return false;
    if (QWidget* old = slot) {
        old->hide();
        old->deleteLater();
    }
    slot = view;
    if (view) {
        view->setParent(parent);
        view->show();
    }
    return true;
}

} // namespace platform
