#pragma once

#include "promotion/HtmlElement.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The promotion check of every activation, on a background thread: the maker's promotion settings
// document decides whether the campaign pop-up comes up; the interval gate on the rating prompt's
// use count and the campaign counter ("Campaign", "AdTimesOpened") decide when, and the picture is
// the language's or the English one. The pop-up itself is handed to the main thread. Checks are
// serialized: a second one waits for the first. With no web site configured (web/baseAddress) or
// one that is not HTTPS (plain HTTP only to this machine), a check ends at once with a console
// line, touching nothing.
class PromotionCheck
{
public:
    struct Settings
    {
        bool show = false;
        qint64 interval = 0;
        qint64 limit = 0;
        std::optional<QString> link;
        std::optional<QString> campaign;
    };
    struct Campaign
    {
        QUrl imageURL;
        std::optional<QString> link;
        std::optional<QString> campaign;
    };
    // Called on the main thread.
    using HandOver = std::function<void(const Campaign& campaign)>;

    static constexpr qint64 kMaxImageAgeSeconds = 3000000;
    static constexpr qint64 kTimeoutMSecs = 30000; // for each load

    // The whole check; blocks the calling thread (never the main thread) for its loads. `ended`
    // (optional) runs on the main thread once the check is over, its picture's download included.
    static void run(const HandOver& handOver, const std::function<void()>& ended = {});

    // The document's records walked in order, later ones overwriting earlier ones; every
    // "OpenURLOnClick" record is stored at once.
    static Settings readSettings(const QList<HtmlElement>& records);
    // The decimal integer at the start of a text; 0 for none, no number, or one beyond 64 bits.
    static qint64 leadingInteger(const std::optional<QString>& text);
    // Due when the use count leaves no remainder by the interval (by its magnitude); interval 0:
    // only at use count 0.
    static qint64 remainder(qint64 uses, qint64 interval);
    static bool sameCampaign(const std::optional<QString>& a, const std::optional<QString>& b);
    static QString documentUrl(const QString& base);
};
