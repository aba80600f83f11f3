/*
 * Builds a column of product rows from the service settings and sends each tap to the store sheet.
 * In viewDidLoad the widgets are created once and kept in arrays for the accessors, which are null
 * before that. Every icon and download button carries its slot number as a tag; on a click
 * openAppStore reads the slot again from the settings by that number and passes its store id and
 * link to a presenter. The orientation methods and the Done button follow the phone or tablet
 * distinction.
 */
#include "promotion/moreAppsViewController.h"

#include "core/widgets/AppLook.h"
#include "core/widgets/IOS7BorderedRevertColorButton.h"
#include "core/widgets/PatternBackground.h"
#include "core/widgets/ZVScale.h"

#include "platform/foundation/Bundle.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/StoreProductSheetPresenter.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"

#include <QHBoxLayout>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <algorithm>

using platform::Button;
using platform::ServiceSettings;
using platform::uiText;

namespace {

constexpr int kIconSize = 57;

bool isPhone() { return !platform::Device::current().isPad(); }

} // namespace

moreAppsViewController::moreAppsViewController(QObject* owner)
    : platform::ViewController(owner)
{
}

// Defined here because the header only declares StoreProductSheetPresenter; the unique_ptr needs
// the complete type to delete it.
moreAppsViewController::~moreAppsViewController() = default;

moreAppsViewController::Slot moreAppsViewController::slot(int number)
{
    return {ServiceSettings::moreAppsSlotIcon(number), ServiceSettings::moreAppsSlotName(number),
            ServiceSettings::moreAppsSlotStoreId(number)};
}

QUrl moreAppsViewController::callbackLink(const QString& storeId)
{
    const QString store = ServiceSettings::storeWebAddress();
    // An empty URL tells the presenter's side that there is no link; the sheet is still given the
    // store id.
    if (store.isEmpty() || storeId.isEmpty())
        return {};
    QUrl link(store);
    // Replaces any path in the configured address, so only its scheme and host part matter. A
    // store id of 123 gives "/de/app/id123".
    link.setPath(QStringLiteral("/de/app/id") + storeId);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mt"), QStringLiteral("8"));
    query.addQueryItem(QStringLiteral("ct"), QStringLiteral("moreApps"));
    query.addQueryItem(QStringLiteral("at"), ServiceSettings::storeAffiliateToken());
    link.setQuery(query);
    return link;
}

void moreAppsViewController::viewDidLoad()
{
    QWidget* root = view();
    PatternBackground::apply(root);

    m_background = new platform::ImageView(root);
    PatternBackground::apply(m_background);
    m_background->setContentMode(platform::ContentMode::ScaleToFill);
    const QString picture = ServiceSettings::moreAppsBackground();
    // Without a configured picture the pattern applied above stays as the background.
    if (!picture.isEmpty())
        m_background->setImageName(picture);
    // Placed by hand and not by the layout, so it keeps this size when the view is resized: at a
    // factor of 1 it is 320 x 568.
    m_background->setGeometry(0, 0, qRound(320 * ZVScale::factor()), 568);
    m_background->lower();

    m_rightButton = new platform::BarButtonItem(platform::SystemItem::Done, this);
    QObject::connect(m_rightButton, &platform::BarButtonItem::triggered, this, [this] { dismissMoreApps(); });
    // On a tablet the button exists and rightButton() returns it, but it is not put into the
    // navigation bar.
    if (isPhone())
        navigationItem()->setRightBarButtonItem(m_rightButton);

    // The three slots in a column of a phone's width, centred on a tablet.
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* slotsView = new QWidget(root);
    // On a 320 wide screen the column may range from 320 to 420; on one of 420 or more both limits
    // are 420 and the width is fixed.
    slotsView->setMinimumWidth(std::min(420, platform::Device::current().screenSize().width()));
    slotsView->setMaximumWidth(420);
    outer->addWidget(slotsView, 0, Qt::AlignHCenter | Qt::AlignTop);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(slotsView);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(22);
    for (int i = 0; i < kSlots; ++i) {
        // Slots and tags count from 1 while the arrays count from 0; the accessors in the header
        // subtract the one again.
        const Slot s = slot(i + 1);
        auto* row = new QHBoxLayout;
        row->setSpacing(14);
        auto* icon = new Button(slotsView);
        icon->setFixedSize(kIconSize, kIconSize);
        if (!s.icon.isEmpty())
            icon->setBackgroundImage(s.icon);
        icon->setAccessibilityLabel(s.name);
        icon->setTag(i + 1); // the icon opens its product too, as a user expects of it
        // The tag is read at the click and not when connecting, so a tag changed later takes
        // effect.
        QObject::connect(icon, &Button::clicked, this, [this, icon] { openAppStore(icon->tag()); });
        auto* name = new platform::Label(s.name, slotsView);
        name->setNumberOfLines(2);
        name->setFont(AppLook::helveticaNeue(17));
        name->setTextColor(AppLook::darkGrayText());
        auto* download = new Button(slotsView);
        download->setTitleColor(AppLook::accentColor());
        // The style is read, changed in one place and set back, which keeps its other properties.
        platform::LayerStyle look = download->layerStyle();
        look.backgroundColor = AppLook::cellBackground();
        download->setLayerStyle(look);
        IOS7BorderedRevertColorButton(*download);
        download->setTitleFont(AppLook::helveticaNeue(15));
        download->setMinimumFontSize(10);
        download->setTag(i + 1);
        download->setTitle(uiText("Download", "Download"));
        // The buttons share one title, so the product's name is added to let a screen reader tell
        // them apart.
        download->setAccessibilityLabel(s.name.isEmpty() ? uiText("Download", "Download")
                                                         : QStringLiteral("%1 %2").arg(uiText("Download", "Download"), s.name));
        download->setFixedSize(96, 30);
        QObject::connect(download, &Button::clicked, this, [this, download] { openAppStore(download->tag()); });
        row->addWidget(icon);
        // The name takes what the fixed widgets leave: in a 420 wide column 420 - 40 for margins -
        // 57 - 96 - 28 for spacing, which is 199; in a 320 wide one 99. Wider buttons would soon
        // squeeze it.
        row->addWidget(name, 1);
        row->addWidget(download);
        column->addLayout(row);
        m_icons[i] = icon;
        m_names[i] = name;
        m_download[i] = download;
    }
}

void moreAppsViewController::openAppStore(int tag)
{
    if (tag < 1 || tag > kSlots)
        return;
    const Slot s = slot(tag);
    // The member keeps the presenter alive after this method returns. A further tap replaces it,
    // which destroys the one before.
    m_productController = std::make_unique<platform::StoreProductSheetPresenter>(s.storeId, callbackLink(s.storeId));
    m_productController->showOver(this);
}

void moreAppsViewController::dismissMoreApps()
{
    if (platform::NavigationController* navigation = navigationController())
        navigation->dismissViewController(true);
}

platform::InterfaceOrientationMask moreAppsViewController::supportedInterfaceOrientations() const
{
    return isPhone() ? platform::InterfaceOrientationMask(platform::InterfaceOrientationFlag::Portrait)
                     : platform::orientation::landscape();
}

platform::InterfaceOrientation moreAppsViewController::preferredInterfaceOrientationForPresentation() const
{
    // Has to be one of the orientations the mask above allows, so the two methods need to change
    // together.
    return isPhone() ? platform::InterfaceOrientation::Portrait : platform::InterfaceOrientation::LandscapeRight;
}
