/*
 * Keeps what one screen contributes to its navigation bar and emits changed() when that content is
 * replaced, so a listener can redraw from the getters. Title, title view and the two flags skip
 * the signal when the value is the same, while the button setters emit on each call. The button
 * setters pass their items through adopt(), which settles ownership and ties each item's
 * destruction to forget(), so the raw pointers kept here do not outlive the items.
 */
#include "platform/ui/containers/NavigationItem.h"

#include "platform/ui/containers/BarButtonItem.h"

namespace platform {

NavigationItem::NavigationItem(QObject* owner)
    : QObject(owner)
{
}

NavigationItem::~NavigationItem() { delete m_titleView.data(); }

void NavigationItem::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit changed();
}

void NavigationItem::setTitleView(QWidget* view)
{
    // This check also protects the view: without it, setting the current view again would delete
    // it and then store the dead pointer.
    if (view == m_titleView)
        return;
    delete m_titleView.data();
    m_titleView = view;
    emit changed();
}

QList<BarButtonItem*> NavigationItem::adopt(const QList<BarButtonItem*>& items)
{
    QList<BarButtonItem*> out;
    for (BarButtonItem* item : items) {
        if (!item)
            continue;
        // An item that already has a parent keeps it, so its lifetime stays with that owner and
        // only the destroyed() connection protects the lists.
        if (!item->parent())
            item->setParent(this);
        // A deleted item must not stay in the lists.
        connect(item, &QObject::destroyed, this, &NavigationItem::forget, Qt::UniqueConnection);
        out << item;
    }
    return out;
}

void NavigationItem::forget(QObject* item)
{
    // destroyed() comes from the QObject destructor, when the BarButtonItem part is already gone,
    // so the pointers are only compared as addresses.
    m_left.removeIf([item](BarButtonItem* i) { return static_cast<QObject*>(i) == item; });
    m_right.removeIf([item](BarButtonItem* i) { return static_cast<QObject*>(i) == item; });
    if (static_cast<QObject*>(m_back) == item)
        m_back = nullptr;
    emit changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem* item, bool animated)
{
    setLeftBarButtonItems(item ? QList<BarButtonItem*> {item} : QList<BarButtonItem*> {}, animated);
}

void NavigationItem::setLeftBarButtonItems(const QList<BarButtonItem*>& items, bool)
{
    m_left = adopt(items);
    emit changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem* item, bool animated)
{
    setRightBarButtonItems(item ? QList<BarButtonItem*> {item} : QList<BarButtonItem*> {}, animated);
}

void NavigationItem::setRightBarButtonItems(const QList<BarButtonItem*>& items, bool)
{
    m_right = adopt(items);
    emit changed();
}

void NavigationItem::setBackBarButtonItem(BarButtonItem* item)
{
    const QList<BarButtonItem*> adopted = adopt(item ? QList<BarButtonItem*> {item} : QList<BarButtonItem*> {});
    m_back = adopted.value(0);
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool)
{
    if (hides == m_hidesBackButton)
        return;
    m_hidesBackButton = hides;
    emit changed();
}

void NavigationItem::setLeftItemsSupplementBackButton(bool supplement)
{
    if (supplement == m_supplement)
        return;
    m_supplement = supplement;
    emit changed();
}

} // namespace platform
