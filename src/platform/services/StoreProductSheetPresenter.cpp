#include "platform/services/StoreProductSheetPresenter.h"

#include "platform/services/HttpClient.h"


namespace platform {

StoreProductSheetPresenter::StoreProductSheetPresenter(QString storeId, QUrl callbackLink)
    : m_storeId(std::move(storeId))
    , m_callback(std::move(callbackLink))
{
}

StoreProductSheetPresenter::~StoreProductSheetPresenter() = default;

bool StoreProductSheetPresenter::mayRequest(const QUrl& link) { return HttpClient::isSecureOrLocal(link); }

void StoreProductSheetPresenter::showOver(ViewController*)
{
    if (mayRequest(m_callback))
        HttpClient::send(HttpRequest::get(m_callback), nullptr, [](const HttpResponse&) {});
    // Our product sheet opens the product's page in the browser; it has no view of its own to
    // put over the presenter.
    m_sheet = std::make_unique<StoreProductSheet>();
    m_sheet->setDelegate(this);
    m_sheet->present();
    m_sheet->loadProduct(m_storeId, {});
}

void StoreProductSheetPresenter::productViewControllerDidFinish(StoreProductSheet& sheet)
{
    if (&sheet == m_sheet.get())
        m_sheet.reset();
}

} // namespace platform
