#pragma once

#include "platform/ui/containers/ViewController.h"

#include <QUrl>

#include <array>
#include <memory>

namespace platform {
class BarButtonItem;
class Button;
class ImageView;
class Label;
class StoreProductSheetPresenter;
} // namespace platform

// The cross-promotion screen: three of the maker's other applications, each with its icon, name
// and a download button whose tap opens the store's product sheet while a campaign-tagged store
// link is requested in the background. Nothing in the program opens it; a caller presents it in
// a navigation controller. The slots, the background picture, the store's web address and the
// affiliate token are service settings, empty by default; an empty slot opens nothing.
class moreAppsViewController : public platform::ViewController
{
    Q_OBJECT
public:
    struct Slot
    {
        QString icon;
        QString name;
        QString storeId;
    };
    static constexpr int kSlots = 3;

    explicit moreAppsViewController(QObject* owner = nullptr);
    ~moreAppsViewController() override;

    QString className() const override { return QStringLiteral("moreAppsViewController"); }

    // A control's tag 1 to 3 opens that slot's product; any other tag nothing.
    void openAppStore(int tag);
    void dismissMoreApps();

    static Slot slot(int number); // 1 to 3, from the settings
    // https://<store>/de/app/id<id>?mt=8&ct=moreApps&at=<token>; empty without a store address.
    static QUrl callbackLink(const QString& storeId);

    platform::Button* downloadButton(int number) const { return m_download.at(number - 1); }
    platform::Button* iconButton(int number) const { return m_icons.at(number - 1); }
    platform::Label* nameLabel(int number) const { return m_names.at(number - 1); }
    platform::ImageView* backgroundView() const { return m_background; }
    platform::BarButtonItem* rightButton() const { return m_rightButton; }
    platform::StoreProductSheetPresenter* productController() const { return m_productController.get(); }

    bool shouldAutorotate() const override { return false; }
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

protected:
    void viewDidLoad() override;

private:
    void layoutSlots();

    std::array<platform::Button*, kSlots> m_icons {};
    std::array<platform::Button*, kSlots> m_download {};
    std::array<platform::Label*, kSlots> m_names {};
    platform::ImageView* m_background = nullptr;
    platform::BarButtonItem* m_rightButton = nullptr;
    std::unique_ptr<platform::StoreProductSheetPresenter> m_productController;
};
