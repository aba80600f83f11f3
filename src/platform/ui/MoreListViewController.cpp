/*
 * Lists the tabs that the tab bar controller reports as overflow and hands row taps and the Edit
 * button back to it. loadView() builds the list and fills it through reload(), which reads the
 * controller afresh and rebuilds every row. Rows keep the order of moreViewControllers(), so a row
 * number is also the position passed to openFromMoreList(). Until the view is loaded there is no
 * list: reload() does nothing and rowTitles() is empty.
 */
#include "platform/ui/MoreListViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace platform {

MoreListViewController::MoreListViewController(TabBarController* tabs)
    : ViewController(nullptr)
    , m_tabs(tabs)
{
    setTitle(uiText("More", "More"));
    auto* edit = new BarButtonItem(SystemItem::Edit, this);
    connect(edit, &BarButtonItem::triggered, this, [this] {
        if (m_tabs)
            m_tabs->beginCustomizingTabBar();
    });
    navigationItem()->setRightBarButtonItem(edit);
}

void MoreListViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(view);
    m_list->setObjectName(QStringLiteral("MoreList"));
    m_list->setAccessibleName(uiText("More", "More"));
    m_list->setIconSize(QSize(30, 30));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setStyleSheet(QStringLiteral("QListWidget::item { height: 44px; border-bottom: 1px solid #dcdcdc; }"));
    QFont f = m_list->font();
    f.setPixelSize(17);
    m_list->setFont(f);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { tapRow(m_list->row(item)); });
    setView(view);
    reload();
}

QListWidget* MoreListViewController::listWidget()
{
    // Called for its effect: the view must be loaded before m_list points to anything.
    view();
    return m_list;
}

void MoreListViewController::reload()
{
    // m_tabs turns null by itself when the tab bar controller is destroyed.
    if (!m_list || !m_tabs)
        return;
    m_list->clear();
    for (ViewController* tab : m_tabs->moreViewControllers()) {
        const QString title = TabBarController::titleOf(tab);
        // The shown text ends in a chevron, so the bare title is stored twice: as accessible text,
        // to keep the chevron out of speech, and under UserRole for rowTitles().
        auto* row = new QListWidgetItem(TabBarController::listIconOf(tab), title + QStringLiteral("  \u203A"));
        row->setData(Qt::AccessibleTextRole, title);
        row->setData(Qt::UserRole, title);
        m_list->addItem(row);
    }
}

QStringList MoreListViewController::rowTitles() const
{
    QStringList out;
    if (!m_list)
        return out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->data(Qt::UserRole).toString();
    return out;
}

bool MoreListViewController::tapRow(int row)
{
    // False once the tab bar controller is gone, else the controller's own answer.
    return m_tabs && m_tabs->openFromMoreList(row);
}

} // namespace platform
