/*
 * Lays out bar button items in a row and paints the bar behind them. setItems() builds a widget
 * for the items that are not spaces, and relayout() places them, running again when an item
 * changes or is destroyed or the bar is resized. m_items and m_widgets run in parallel, so the
 * same index must mean the same item in both. Colours come from the bar's own appearance, then the
 * shared one, then built-in defaults.
 */
#include "platform/ui/containers/Toolbar.h"

#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButton.h"
#include "platform/ui/containers/BarButtonItem.h"

#include <QPainter>

namespace platform {

Toolbar::Toolbar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Toolbar"));
    setAccessibleName(QStringLiteral("Toolbar"));
}

Toolbar::~Toolbar()
{
    // Adopted items (also those of an earlier setItems) are deleted after this bar's own members:
    // they must not call back into it.
    for (QObject* child : children())
        if (auto* item = qobject_cast<BarButtonItem*>(child))
            disconnect(item, nullptr, this, nullptr);
    // Items owned by someone else are not among the children, so they are reached through the
    // list.
    for (BarButtonItem* item : std::as_const(m_items))
        if (item)
            disconnect(item, nullptr, this, nullptr);
}

// One instance serves all toolbars. The bar colour is looked up at each paint, the button tint
// when items are set.
BarAppearance& Toolbar::appearance()
{
    static BarAppearance shared;
    return shared;
}

// Both colours are filled in before returning, because callers dereference them without a check.
BarAppearance Toolbar::resolved() const
{
    BarAppearance a = m_own.over(appearance());
    if (!a.barTintColor)
        a.barTintColor = QColor(247, 247, 247);
    if (!a.tintColor)
        a.tintColor = Window::main() ? Window::main()->tintColor() : QColor(0, 122, 255);
    return a;
}

void Toolbar::setBarTintColor(const QColor& color)
{
    m_own.barTintColor = color;
    update();
}

void Toolbar::setTintColor(const QColor& color)
{
    m_own.tintColor = color;
    // Existing buttons were given their tint when they were made, so they have to be told of the
    // new one.
    for (QWidget* w : m_widgets)
        if (auto* b = qobject_cast<BarButton*>(w))
            b->setTintColor(color);
}

QList<BarButtonItem*> Toolbar::items() const
{
    QList<BarButtonItem*> out;
    for (BarButtonItem* item : m_items)
        if (item)
            out << item;
    return out;
}

void Toolbar::setItems(const QList<BarButtonItem*>& items, bool)
{
    BarButton::releaseWidgets(m_widgets);
    m_items.clear();
    const QColor tint = *resolved().tintColor;
    for (BarButtonItem* item : items) {
        if (!item)
            continue;
        if (!item->parent())
            item->setParent(this);
        m_items << item;
        QWidget* w = item->isSpace() ? nullptr : BarButton::widgetFor(item, this);
        if (auto* b = qobject_cast<BarButton*>(w))
            b->setTintColor(tint);
        // Spaces add a null entry, which keeps the indexes in step with m_items.
        m_widgets << w;
        // The unique connection keeps an item that is set again from triggering relayout() twice
        // per change.
        connect(item, &BarButtonItem::changed, this, &Toolbar::relayout, Qt::UniqueConnection);
        connect(item, &QObject::destroyed, this, &Toolbar::relayout, Qt::UniqueConnection);
    }
    relayout();
    // Qt does not show children added to a parent that is already visible, so this is done by
    // hand, after they have their places.
    for (QWidget* w : m_widgets)
        if (w)
            w->show();
}

QStringList Toolbar::buttonTitles() const
{
    QStringList out;
    for (BarButtonItem* item : items())
        if (!item->isSpace())
            out << item->shownTitle();
    return out;
}

// The first matching item decides; the result is that of its tap(), or false when nothing matches.
bool Toolbar::tapButton(const QString& titleOrName)
{
    for (BarButtonItem* item : items())
        if (item->matches(titleOrName))
            return item->tap();
    return false;
}

QSize Toolbar::sizeHint() const { return QSize(320, barHeight); }

// Works in two passes: the first adds up the fixed widths and counts the flexible spaces, the
// second places widgets with the share each space gets. A destroyed item takes no width, so the
// others close the gap.
void Toolbar::relayout()
{
    constexpr int kMargin = 8;
    int fixed = 0;
    int flexible = 0;
    QList<int> widths;
    for (int i = 0; i < m_items.size(); ++i) {
        BarButtonItem* item = m_items[i];
        int w = 0;
        if (!item || item->isFlexibleSpace())
            flexible += item ? 1 : 0;
        else if (item->isFixedSpace())
            w = item->width();
        else if (m_widgets.value(i))
            w = m_widgets[i]->sizeHint().width();
        widths << w;
        fixed += w;
    }
    // With a width of 320, buttons of 50 and 60 and one flexible space between them, spare is 320
    // - 16 - 110 = 194; the second button starts at 8 + 50 + 194 = 252 and ends at 312, the right
    // margin. Without room spare is 0, and the row runs on past the edge.
    const int spare = std::max(0, width() - 2 * kMargin - fixed);
    const int share = flexible > 0 ? spare / flexible : 0;
    int x = kMargin;
    for (int i = 0; i < m_items.size(); ++i) {
        BarButtonItem* item = m_items[i];
        if (!item)
            continue;
        if (item->isFlexibleSpace()) {
            x += share;
            continue;
        }
        if (QWidget* w = m_widgets.value(i)) {
            // Heights stay between 28 and 44: a hint of 20 gives 28, placed at y = 8.
            const int height = std::min(barHeight, std::max(w->sizeHint().height(), 28));
            w->setGeometry(x, (barHeight - height) / 2, widths[i], height);
        }
        x += widths[i];
    }
}

void Toolbar::resizeEvent(QResizeEvent*) { relayout(); }

void Toolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), *resolved().barTintColor);
    painter.fillRect(QRect(0, 0, width(), 1), QColor(0, 0, 0, 60));
}

} // namespace platform
