#pragma once

#include "platform/services/MailComposer.h"
#include "platform/services/StoreProductSheet.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableViewController.h"

#include <QPointer>

#include <memory>

namespace platform {
class Switch;
class TableViewCell;
} // namespace platform

// The root of the Settings tab: units and language, the week start, the rest timer's autostart and
// calorie counting, the cloud backup rows, help, rating, recommending and the version. It lives for
// the whole run. The week start reaches the log calendar at the next launch (it reads "WeekStart"
// only when it is made); the other switches at their next reading.
class SettingsViewController : public platform::TableViewController,
                               public platform::StoreProductSheetDelegate,
                               public platform::MailComposeDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 45;

    explicit SettingsViewController(
        platform::TableViewStyle style = platform::TableViewStyle::Grouped, QObject* owner = nullptr);
    ~SettingsViewController() override;

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

    // The kept switches (tests work them as the user does).
    platform::Switch* weekStartSwitch() const { return m_weekStartSwitch; }
    platform::Switch* timerAutostartSwitch() const { return m_timerAutostartSwitch; }
    platform::Switch* caloriesSwitch() const { return m_caloriesSwitch; }
    QString version() const { return m_version; }
    platform::PopoverController* sharePopover() const { return m_sharePopover; }

    // "%@, %@, %@, %@" of the four stored units, each looked up with itself as its default.
    static QString unitsSummary();

    void caloriesSwitchChanged();
    void weekStartSwitched();
    void alertWeekStartCancelled();
    void alertWeekStartConfirmed();
    void timerAutostartSwitched();
    void moreApps();
    void productViewControllerDidFinish(platform::StoreProductSheet& sheet) override;

    // The backup and the restore with the cloud folder (each after its confirmation).
    void backupToIcloud();
    void restoreFromIcloud();
    // The support mail, or the no-mail-account alert.
    void actionEmailComposer();
    void mailComposeControllerDidFinishWithResult(platform::MailComposer& composer, platform::MailComposeResult result,
                                                  const std::optional<platform::ServiceError>& error) override;
    // The device's name for the support mail: the hardware code through the device-name table.
    static QString machine();
    static QString deviceName(const QString& code);
    // The mail's subject and body.
    QString supportMailSubject() const;
    static QString supportMailBody();

    int numberOfSectionsInTableView(platform::TableView*) override { return 4; }
    int tableViewNumberOfRowsInSection(platform::TableView*, int section) override;
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;
    QString tableViewTitleForHeaderInSection(platform::TableView*, int section) override;
    QString tableViewTitleForFooterInSection(platform::TableView*, int section) override;
    int tableViewHeightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return kRowHeight; }
    int tableViewHeightForFooterInSection(platform::TableView*, int section) override;
    QWidget* tableViewViewForHeaderInSection(platform::TableView*, int section) override;
    QWidget* tableViewViewForFooterInSection(platform::TableView*, int section) override;
    void tableViewWillDisplayCellForRowAtIndexPath(platform::TableView*, platform::TableViewCell* cell,
                                                   const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    static constexpr int kHeaderHeight = 100;

    platform::TableViewCell* makeSwitchCell(platform::Switch** toggle);
    platform::TableViewCell* makeSubtitleCell(const QString& title, const QString& image);
    QString weekStartTitle() const;
    QString lastBackupText() const;
    void receiveNotification();
    void presentWeightSheet();
    void askWeekStart();
    void openSocialPage(const QString& applicationAddress, const QString& webAddress);
    void rateApp();
    void tellAFriend(const platform::IndexPath& path);
    void confirmCloudTask(bool backup);
    void reloadAfterCloudTask();
    platform::ViewController* presenter();

    platform::TableViewCell* m_weekStartSwitchCell = nullptr;
    platform::TableViewCell* m_timerAutostartSwitchCell = nullptr;
    platform::TableViewCell* m_caloriesSwitchCell = nullptr;
    platform::TableViewCell* m_icloudBackupCell = nullptr;
    platform::TableViewCell* m_icloudRestoreCell = nullptr;
    platform::TableViewCell* m_homepageCell = nullptr;
    platform::Switch* m_weekStartSwitch = nullptr;
    platform::Switch* m_timerAutostartSwitch = nullptr;
    platform::Switch* m_caloriesSwitch = nullptr;
    QString m_version;
    std::unique_ptr<platform::StoreProductSheet> m_rateSheet;
    std::unique_ptr<platform::StoreProductSheet> m_moreAppsSheet;
    QPointer<platform::PopoverController> m_sharePopover;
};
