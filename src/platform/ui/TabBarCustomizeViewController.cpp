/*
 * Lets the user rearrange tabs in a draggable list and reports the resulting order. The
 * constructor keeps the starting order, and loadView() makes one row per tab, tagged with the
 * tab's index in that order. Dragging and moveTab() change only the rows; m_order stays as it was.
 * arrangedOrder() reads the rows from top to bottom and turns the tags back into controllers,
 * while Done just tells the tab bar controller to end customizing.
 */
#include "platform/ui/TabBarCustomizeViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace platform {
namespace {

// Holds a row's index in m_order. It travels with the row when the row moves, so it still finds
// the right controller.
constexpr int kIndexRole = Qt::UserRole + 1;

} // namespace

TabBarCustomizeViewController::TabBarCustomizeViewController(TabBarController* tabs, const QList<ViewController*>& order,
                                                             const QList<ViewController*>& movable)
    : ViewController(nullptr)
    , m_tabs(tabs)
{
    // Kept as guarded pointers: a controller deleted while the sheet exists reads as null and is
    // skipped later.
    for (ViewController* c : order)
        m_order << c;
    for (ViewController* c : movable)
        m_movable << c;
    setTitle(uiText("Configure", "Configure"));
    auto* done = new BarButtonItem(SystemItem::Done, this);
    connect(done, &BarButtonItem::triggered, this, [this] {
        if (m_tabs)
            m_tabs->endCustomizingTabBar();
    });
    navigationItem()->setRightBarButtonItem(done);
}

void TabBarCustomizeViewController::loadView()
{
    auto* view = new QWidget;
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(view);
    m_content->setObjectName(QStringLiteral("CustomizeContent"));
    m_content->setAutoFillBackground(true);
    outer->addWidget(m_content);
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* hint = new QLabel(uiText("CustomizeTabsHint", "Drag the tabs into the order you like. The first ones appear in the tab bar."),
                            m_content);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    m_list = new QListWidget(m_content);
    m_list->setObjectName(QStringLiteral("CustomizeList"));
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setIconSize(QSize(30, 30));
    QFont f = m_list->font();
    f.setPixelSize(17);
    m_list->setFont(f);
    layout->addWidget(m_list);
    for (int i = 0; i < m_order.size(); ++i) {
        ViewController* tab = m_order[i];
        if (!tab)
            continue;
        auto* row = new QListWidgetItem(TabBarController::listIconOf(tab), TabBarController::titleOf(tab));
        // The index counts skipped entries too: if the middle one of three tabs is gone, the rows
        // carry 0 and 2.
        row->setData(kIndexRole, i);
        // A fixed tab cannot be picked up, though its row number can still shift when others move
        // past it.
        if (!m_movable.contains(tab))
            row->setFlags(row->flags() & ~Qt::ItemIsDragEnabled);
        m_list->addItem(row);
    }
    setView(view);
}

QListWidget* TabBarCustomizeViewController::listWidget()
{
    view();
    return m_list;
}

QWidget* TabBarCustomizeViewController::contentView()
{
    view();
    return m_content;
}

QList<ViewController*> TabBarCustomizeViewController::arrangedOrder() const
{
    QList<ViewController*> out;
    // Without a loaded view nothing can have been rearranged, so the starting order stands, less
    // the deleted tabs.
    if (!m_list) {
        for (ViewController* c : m_order)
            if (c)
                out << c;
        return out;
    }
    // For tabs A, B, C with C dragged to the top, the rows carry 2, 0, 1 and the result is C, A,
    // B. value() gives null for an index out of range.
    for (int row = 0; row < m_list->count(); ++row)
        if (ViewController* c = m_order.value(m_list->item(row)->data(kIndexRole).toInt()))
            out << c;
    return out;
}

bool TabBarCustomizeViewController::moveTab(int from, int to)
{
    QListWidget* list = listWidget();
    if (from < 0 || from >= list->count() || to < 0 || to >= list->count())
        return false;
    if (!(list->item(from)->flags() & Qt::ItemIsDragEnabled))
        return false;
    // takeItem() shortens the list first, so "to" is the row's final place: moving 0 to 2 in A, B,
    // C leaves B, C, then gives B, C, A. Between the two calls the list does not own the item.
    QListWidgetItem* item = list->takeItem(from);
    list->insertItem(to, item);
    return true;
}

} // namespace platform
