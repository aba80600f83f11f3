/*
 * Turns a store identifier into a product page address and opens that page in the browser.
 * loadProduct() works out the address at once but publishes it in a queued main-thread call;
 * show() runs from present() if the page is already loaded, otherwise from that queued call once
 * the sheet is presented. Queued calls carry a copy of the shared alive flag, because the sheet
 * may be gone before they run.
 */
#include "platform/services/StoreProductSheet.h"

#include "platform/foundation/Dispatch.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/UrlOpener.h"

#include <QRegularExpression>

namespace platform {

QString StoreProductSheet::applicationStoreId() { return ServiceSettings::storeApplicationId(); }
QString StoreProductSheet::moreApplicationsStoreId() { return ServiceSettings::storeMoreApplicationsId(); }

QUrl StoreProductSheet::productPageUrl(const QString& storeId)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}$"));
    const QString pattern = ServiceSettings::storeProductPageTemplate();
    // An empty identifier, "12a", 21 digits or a template without the mark gives an empty address,
    // which loadProduct() treats as a failed load.
    if (!digits.match(storeId).hasMatch() || !pattern.contains(QLatin1String("{id}")))
        return {};
    QString page = pattern;
    const QUrl url(page.replace(QLatin1String("{id}"), storeId));
    return UrlOpener::canOpenUrl(url) ? url : QUrl();
}

void StoreProductSheet::loadProduct(const QString& storeId, LoadCompletion completion)
{
    m_loading = true;
    const QUrl page = productPageUrl(storeId);
    Dispatch::toMain([this, alive = m_alive, page, storeId, completion] {
        if (!*alive)
            return;
        m_loading = false;
        m_loaded = !page.isEmpty();
        m_page = page;
        std::optional<ServiceError> error;
        if (!m_loaded)
            error = ServiceError {QStringLiteral("The product could not be loaded."),
                                  storeId.isEmpty() ? QStringLiteral("No store identifier.")
                                                    : QStringLiteral("No product page for %1.").arg(storeId)};
        if (completion)
            completion(m_loaded, error); // may delete the sheet
        // The lambda owns its copy of the flag, so it can be read even after the completion has
        // deleted the sheet; members may be touched only after it.
        if (*alive && m_presented)
            show();
    });
}

void StoreProductSheet::present()
{
    m_presented = true;
    if (m_loaded && !m_loading)
        show(); // else when its load has finished
}

void StoreProductSheet::show()
{
    // m_shown is not cleared again, so a second present() neither reopens the page nor notifies
    // the delegate twice.
    if (m_shown)
        return;
    m_shown = true;
    if (m_loaded)
        UrlOpener::openUrl(m_page);
    // The page (if any) is in the browser now; the sheet itself has nothing more to show.
    Dispatch::toMain([this, alive = m_alive] {
        // Queued so that the delegate can delete the sheet here while no show() or present() of it
        // is still running.
        if (*alive && m_delegate)
            m_delegate->productViewControllerDidFinish(*this);
    });
}

} // namespace platform
