#pragma once

#include "platform/services/StoreProductSheet.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace platform {

class ViewController;

// Shows a store product with a campaign-tagged link: at show() the link is requested in the
// background (a plain GET, redirects followed but never from HTTPS to HTTP, the answer unused) and,
// without waiting for it, the product sheet is presented and asked to load the product. The
// presenter is the sheet's delegate, so it must live while its sheet is up. Only an HTTPS link (or
// plain HTTP to this machine) is requested; any other is left out.
class StoreProductSheetPresenter : public StoreProductSheetDelegate
{
public:
    StoreProductSheetPresenter(QString storeId, QUrl callbackLink);
    ~StoreProductSheetPresenter() override;

    void showOver(ViewController* presenter);

    QString storeId() const { return m_storeId; }
    QUrl callbackLink() const { return m_callback; }
    bool isSheetShown() const { return m_sheet != nullptr; }

    void productViewControllerDidFinish(StoreProductSheet& sheet) override;

    static bool mayRequest(const QUrl& link);

private:
    QString m_storeId;
    QUrl m_callback;
    std::unique_ptr<StoreProductSheet> m_sheet;
};

} // namespace platform
