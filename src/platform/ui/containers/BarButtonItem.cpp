/*
 * Holds the state of one bar item and turns it into words and taps. Most setters store a value and
 * emit changed(), which a bar listens to so it can lay itself out again. The naming methods build
 * on each other: displayTitle() gives the visible text, accessibleName() and shownTitle() fall
 * back from it to pictureMeaning(), and matches() compares a string with three of these. tap() is
 * the gate in front of triggered().
 */
#include "platform/ui/containers/BarButtonItem.h"

#include "platform/foundation/Bundle.h"

namespace platform {

BarButtonItem::BarButtonItem(QObject* owner)
    : QObject(owner)
{
}

BarButtonItem::BarButtonItem(SystemItem item, QObject* owner)
    : QObject(owner)
    , m_systemItem(item)
{
    // Only these two system items start in the Done style; the other system items keep Plain.
    // setStyle() can still change it.
    if (item == SystemItem::Done || item == SystemItem::Save)
        m_style = BarButtonItemStyle::Done;
}

BarButtonItem::BarButtonItem(const QString& title, BarButtonItemStyle style, QObject* owner)
    : QObject(owner)
    , m_title(title)
    , m_style(style)
{
}

BarButtonItem* BarButtonItem::withImage(const QString& imageName, BarButtonItemStyle style, QObject* owner)
{
    auto* item = new BarButtonItem(owner);
    item->m_imageName = imageName;
    item->m_style = style;
    return item;
}

BarButtonItem* BarButtonItem::withCustomView(QWidget* view, QObject* owner)
{
    auto* item = new BarButtonItem(owner);
    item->m_customView = view;
    return item;
}

// The pointer is a QPointer, so it reads null if the view was already destroyed with a parent
// widget, and deleting null does nothing.
BarButtonItem::~BarButtonItem() { delete m_customView.data(); }

void BarButtonItem::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit changed();
}

void BarButtonItem::setImageName(const QString& name)
{
    if (name == m_imageName)
        return;
    m_imageName = name;
    emit changed();
}

void BarButtonItem::setStyle(BarButtonItemStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    emit changed();
}

void BarButtonItem::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // A custom view is shown as it is, without a BarButton around it, so the item passes the state
    // on itself.
    if (m_customView)
        m_customView->setEnabled(enabled);
    emit changed();
}

void BarButtonItem::setWidth(int points)
{
    if (points == m_width)
        return;
    // Negative widths are stored as 0, which means "size to fit".
    m_width = std::max(0, points);
    emit changed();
}

void BarButtonItem::setTintColor(const QColor& color)
{
    m_tintColor = color;
    emit changed();
}

void BarButtonItem::setAccessibilityLabel(const QString& label)
{
    m_accessibilityLabel = label;
    emit changed();
}

QString BarButtonItem::displayTitle() const
{
    // A title set by hand wins over the system item's own word, so a Done item given the title
    // "Finish" shows "Finish".
    if (!m_title.isEmpty() || !m_systemItem)
        return m_title;
    switch (*m_systemItem) {
    case SystemItem::Done: return uiText("Done", "Done");
    case SystemItem::Cancel: return uiText("Cancel", "Cancel");
    case SystemItem::Edit: return uiText("Edit", "Edit");
    case SystemItem::Save: return uiText("Save", "Save");
    default: return {};
    }
}

QString BarButtonItem::accessibleName() const
{
    const QString visible = displayTitle();
    if (!visible.isEmpty())
        return visible;
    if (!m_accessibilityLabel.isEmpty())
        return m_accessibilityLabel;
    return pictureMeaning();
}

QString BarButtonItem::pictureMeaning() const
{
    if (m_systemItem) {
        switch (*m_systemItem) {
        case SystemItem::Add: return uiText("AccessibilityAdd", "Add");
        case SystemItem::Compose: return uiText("AccessibilityCompose", "Compose");
        case SystemItem::Action: return uiText("AccessibilityAction", "Action");
        case SystemItem::Trash: return uiText("AccessibilityTrash", "Delete");
        case SystemItem::Refresh: return uiText("AccessibilityRefresh", "Refresh");
        case SystemItem::Play: return uiText("AccessibilityPlay", "Play");
        case SystemItem::Pause: return uiText("AccessibilityPause", "Pause");
        default: return {};
        }
    }
    // The view's own accessible name is preferred; the image name is the last resort and is empty
    // for an item without a picture.
    if (m_customView && !m_customView->accessibleName().isEmpty())
        return m_customView->accessibleName();
    return m_imageName;
}

QString BarButtonItem::shownTitle() const
{
    const QString visible = displayTitle();
    if (!visible.isEmpty())
        return visible;
    // An Add item labelled "New note" is shown as "Add" here, while accessibleName() gives "New
    // note".
    return m_systemItem ? pictureMeaning() : accessibleName();
}

bool BarButtonItem::matches(const QString& titleOrName) const
{
    // Without the empty check, an empty string would match a space, whose names are empty too.
    return !titleOrName.isEmpty()
        && (displayTitle() == titleOrName || accessibleName() == titleOrName || pictureMeaning() == titleOrName);
}

bool BarButtonItem::tap()
{
    if (!m_enabled || isSpace())
        return false;
    emit triggered();
    return true;
}

} // namespace platform
