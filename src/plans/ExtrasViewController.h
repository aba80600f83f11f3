#pragma once

#include "core/MainThreadCalls.h"
#include "plans/ExtrasDetailViewController.h"

#include "platform/ui/table/TableViewController.h"

#include <QPointer>

// The list of installable extras, the root of the Extras tab: the personal plan and the thirteen
// ready-made plans, three of them marked New. A tap opens the extra's detail page: pushed on a
// phone; on a tablet the one page of the split view's detail shows the tapped extra.
class ExtrasViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 55;
    static constexpr int kHeaderHeight = 23;

    explicit ExtrasViewController(QObject* owner = nullptr);

    // The list's rows and which carry the New badge.
    static const QStringList& extraIds();
    static bool hasNewBadge(int row);

    // Writes every stored personal plan again (the installer's loop). Nothing in the program
    // starts it.
    static void personalWorkoutRESTORE();

    // Tablet: whether the first row was selected on its own already.
    bool cellSelected() const { return m_cellSelected; }
    // Tablet: the page in the split view's detail (none on a phone).
    ExtrasDetailViewController* detailPage() const { return m_detailPage; }

    int tableViewNumberOfRowsInSection(platform::TableView*, int section) override;
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                            const platform::IndexPath& path) override;
    int tableViewHeightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    int tableViewHeightForHeaderInSection(platform::TableView*, int section) override;
    QWidget* tableViewViewForHeaderInSection(platform::TableView*, int section) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

protected:
    void viewDidLoad() override;

private:
    void showDetailPageOnTablet();

    bool m_cellSelected = false;
    QPointer<ExtrasDetailViewController> m_detailPage;
    MainThreadCalls m_main;
};
