/*
 * Fills the pop-up's view and acts on the tap that ends it. The picture address, link and campaign
 * have to be set before the view loads, because viewDidLoad reads the address once and a later
 * change does not reach the image view. A click on the transparent button over the picture leads
 * to backgroundTouched, which may open the link, asks the delegate to close and then writes the
 * show counter that PromotionCheck reads. The two classes meet only in the user defaults:
 * "OpenURLOnClick" comes from there and "AdTimesOpened" goes back.
 */
#include "promotion/MJDetailViewController.h"

#include "promotion/MJDetailViewControllerDelegate.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/WebImageCache.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"

#include <QPointer>
#include <QStackedLayout>

#include <algorithm>

using platform::ConsoleLog;

namespace {

const QString kEvent = QStringLiteral("ShowAds");

QString campaignText(const std::optional<QString>& campaign) { return campaign ? *campaign : QStringLiteral("(null)"); }

} // namespace

MJDetailViewController::MJDetailViewController(QObject* owner)
    : platform::ViewController(owner)
{
}

QSize MJDetailViewController::popupSize()
{
    const QSize screen = platform::Device::current().screenSize();
    if (platform::Device::current().isPad())
        return {430, 600}; // the phone's proportions, so one picture serves both
    // Leaves a margin on small phones: a 320 x 480 screen gives 300 x 400, and from 320 x 500
    // upwards the size stays 300 x 420.
    return {std::min(300, screen.width() - 20), std::min(420, screen.height() - 80)};
}

std::optional<QUrl> MJDetailViewController::campaignLink(const QString& link)
{
    const QUrl url(link.trimmed(), QUrl::TolerantMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty())
        return std::nullopt;
    return url;
}

void MJDetailViewController::viewDidLoad()
{
    QWidget* root = view();
    root->setAutoFillBackground(true);
    auto* stack = new QStackedLayout(root);
    stack->setStackingMode(QStackedLayout::StackAll);
    m_imageView = new platform::ImageView(root);
    m_imageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_tapArea = new platform::Button(root);
    m_tapArea->setAccessibilityLabel(platform::uiText("AccessibilityCampaign", "Campaign offer"));
    QObject::connect(m_tapArea, &platform::Button::clicked, this, [this] { backgroundTouched(); });
    stack->addWidget(m_imageView);
    stack->addWidget(m_tapArea);
    // In StackAll mode the current widget lies in front, and the first one added, the image view,
    // becomes current. Without the raise the picture would cover the button and take the taps.
    m_tapArea->raise();

    platform::WebImageCache& cache = platform::WebImageCache::shared();
    if (const std::optional<QImage> image = cache.image(m_imageURL)) {
        m_imageView->setImage(*image);
    } else if (m_imageURL.isValid()) {
        // The pop-up may be closed before the picture arrives, so the callback holds a QPointer
        // and does nothing once the view is gone. A failed download leaves the view without a
        // picture, and the tap still works.
        cache.downloadImage(m_imageURL, {},
                            [view = QPointer<platform::ImageView>(m_imageView)](
                                const std::optional<QImage>& image, const std::optional<platform::ServiceError>&, bool) {
                                if (view && image)
                                    view->setImage(*image);
                            });
    }
    platform::Analytics::logEvent(kEvent, {{QStringLiteral("AdClicks"), QStringLiteral("Popup Shown")}});
}

void MJDetailViewController::backgroundTouched()
{
    // The delegate's close lets the pop-up go, later: what follows still reads it.
    QPointer<MJDetailViewController> alive(this);
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Copied before the delegate is called, so the events logged after the close do not depend on
    // the member.
    const std::optional<QString> campaign = m_campaignString;
    if (defaults.boolForKey(QStringLiteral("OpenURLOnClick"))) {
        if (m_urlString) {
            const std::optional<QUrl> link = campaignLink(*m_urlString);
            ConsoleLog::log(QStringLiteral("POpUp klicked with urlString: %1").arg(*m_urlString));
            if (link) {
                ConsoleLog::log(QStringLiteral("POpUp klicked with urlEncodedString: %1").arg(QString::fromUtf8(link->toEncoded())));
                platform::UrlOpener::openUrl(*link);
            } else {
                ConsoleLog::log(QStringLiteral("The campaign link is not a web address and is not opened."));
            }
        }
        if (m_delegate)
            m_delegate->cancelButtonClicked(this);
        platform::Analytics::logEvent(kEvent, {{QStringLiteral("AdClicks"), QStringLiteral("Popup Clicked")}});
        platform::Analytics::logEvent(
            kEvent, {{QStringLiteral("Campaign"), QStringLiteral("PopUp clicked with Campaign: %1").arg(campaignText(campaign))}});
    } else {
        if (m_delegate)
            m_delegate->cancelButtonClicked(this);
        ConsoleLog::log(QStringLiteral("PopUp canceled"));
        platform::Analytics::logEvent(kEvent, {{QStringLiteral("AdClicks"), QStringLiteral("Popup Canceled")}});
        platform::Analytics::logEvent(
            kEvent, {{QStringLiteral("Campaign"), QStringLiteral("PopUp canceled with Campaign: %1").arg(campaignText(campaign))}});
    }
    // PromotionCheck adds one to this for the same campaign and stops when the result reaches the
    // document's limit: 1000000 becomes 1000001, which ends it for limits up to that number. A new
    // campaign starts again at 1.
    defaults.setInteger(QStringLiteral("AdTimesOpened"), 1000000);
    defaults.synchronize();
}
