#pragma once

#include "platform/services/ServiceError.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class StoreProductSheet;

class StoreProductSheetDelegate
{
public:
    virtual ~StoreProductSheetDelegate() = default;
    // The sheet is done; the delegate dismisses it.
    virtual void productViewControllerDidFinish(StoreProductSheet& sheet) = 0;
};

// The store's product sheet. There is no store here: the product "loads" when its identifier is
// all digits and a product page is configured (platform setting "store/productPageTemplate", with
// "{id}" for the identifier); presenting the sheet opens that page in the desktop's browser, after
// which the sheet is done at once.
class StoreProductSheet
{
public:
    using LoadCompletion = std::function<void(bool loaded, const std::optional<ServiceError>& error)>;

    StoreProductSheet() = default;
    ~StoreProductSheet() { *m_alive = false; }
    StoreProductSheet(const StoreProductSheet&) = delete;
    StoreProductSheet& operator=(const StoreProductSheet&) = delete;

    void setDelegate(StoreProductSheetDelegate* delegate) { m_delegate = delegate; }

    // Reports on the main thread, after this call has returned.
    void loadProduct(const QString& storeId, LoadCompletion completion);
    bool isLoaded() const { return m_loaded; }
    QUrl productPage() const { return m_page; }

    // Shown before its load has finished, it opens the page once the product has loaded; a failed
    // load only ends the sheet.
    void present();
    bool isPresented() const { return m_presented; }

    static QUrl productPageUrl(const QString& storeId);
    static QString applicationStoreId();
    static QString moreApplicationsStoreId();

private:
    void show();

    StoreProductSheetDelegate* m_delegate = nullptr;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_presented = false;
    QUrl m_page;
    bool m_shown = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // queued calls check it
};

} // namespace platform
