#pragma once

#include "platform/ui/ViewController.h"

#include <QList>

class QListWidget;

namespace platform {

class TabBarController;

// The "More" list of a tab bar controller with more tabs than its bar shows: one row per tab that
// did not fit; a row opens its tab. Edit opens the sheet that reorders the tabs.
// The list is a plain QListWidget for now (listWidget() lets the application style it).
class MoreListViewController : public ViewController
{
    Q_OBJECT
public:
    explicit MoreListViewController(TabBarController* tabs);

    QListWidget* listWidget();
    QStringList rowTitles() const;
    // The user's tap on a row.
    bool tapRow(int row);
    void reload();

protected:
    void loadView() override;

private:
    QPointer<TabBarController> m_tabs;
    QListWidget* m_list = nullptr;
};

} // namespace platform
