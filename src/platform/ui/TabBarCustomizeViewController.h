#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

class QListWidget;

namespace platform {

class TabBarController;

// The "More" list's edit sheet: the tabs in their order, rearranged by drag; the first ones are
// those the tab bar shows. Done ends the customizing. A plain QListWidget for now.
class TabBarCustomizeViewController : public ViewController
{
    Q_OBJECT
public:
    TabBarCustomizeViewController(TabBarController* tabs, const QList<ViewController*>& order,
                                  const QList<ViewController*>& movable);

    QListWidget* listWidget();
    // The sheet's content area behind the list (the delegate may give it a background).
    QWidget* contentView();
    QList<ViewController*> arrangedOrder() const;
    // The user's drag of a tab from one place to another; false for a tab that cannot move.
    bool moveTab(int from, int to);

protected:
    void loadView() override;

private:
    QPointer<TabBarController> m_tabs;
    QList<QPointer<ViewController>> m_order;
    QList<QPointer<ViewController>> m_movable;
    QWidget* m_content = nullptr;
    QListWidget* m_list = nullptr;
};

} // namespace platform
