/*
 * Stores a tab's title, picture names and tag; the setters emit changed() after storing, even for
 * an equal value, so a listener reads the new state.
 */
#include "platform/ui/containers/TabBarItem.h"

namespace platform {

TabBarItem::TabBarItem(QObject* owner)
    : QObject(owner)
{
}

void TabBarItem::setTitle(const QString& title)
{
    m_title = title;
    emit changed();
}

void TabBarItem::setImageName(const QString& name)
{
    m_image = name;
    emit changed();
}

void TabBarItem::setSelectedImageName(const QString& name)
{
    m_selectedImage = name;
    emit changed();
}

void TabBarItem::setTag(int tag)
{
    m_tag = tag;
    emit changed();
}

} // namespace platform
