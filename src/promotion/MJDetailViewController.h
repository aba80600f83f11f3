#pragma once

#include "platform/ui/containers/ViewController.h"

#include <QUrl>

#include <optional>

class MJDetailViewControllerDelegate;

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The campaign pop-up: the campaign's picture; a tap on it opens the campaign's link (when
// "OpenURLOnClick" says so) or only closes it, and either way ends the campaign's showing
// ("AdTimesOpened" 1000000). Only an http or https link with a host is opened: the document
// comes from outside, and must not start one of the program's own commands or open a file.
class MJDetailViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit MJDetailViewController(QObject* owner = nullptr);

    QString className() const override { return QStringLiteral("MJDetailViewController"); }

    void setDelegate(MJDetailViewControllerDelegate* delegate) { m_delegate = delegate; }
    QUrl imageURL() const { return m_imageURL; }
    void setImageURL(const QUrl& url) { m_imageURL = url; }
    std::optional<QString> urlString() const { return m_urlString; }
    void setUrlString(const std::optional<QString>& link) { m_urlString = link; }
    std::optional<QString> campaignString() const { return m_campaignString; }
    void setCampaignString(const std::optional<QString>& campaign) { m_campaignString = campaign; }

    platform::ImageView* imageView() const { return m_imageView; }
    // The tap on the pop-up.
    void backgroundTouched();

    // The link as it is opened: parsed tolerantly (what cannot stand in a URL is escaped, the
    // query's "&", "?", "=", "/" and escapes kept); nothing for a link that is no web address.
    static std::optional<QUrl> campaignLink(const QString& link);
    static QSize popupSize();

protected:
    void viewDidLoad() override;

private:
    MJDetailViewControllerDelegate* m_delegate = nullptr;
    platform::ImageView* m_imageView = nullptr;
    platform::Button* m_tapArea = nullptr;
    QUrl m_imageURL;
    std::optional<QString> m_urlString;
    std::optional<QString> m_campaignString;
};
