#pragma once

#include <QList>
#include <QUrl>

namespace platform {

// Opens web pages and mail links in the desktop's programs (the browser, the mail client). Only
// http, https and mailto addresses are opened; any other scheme (file, an application's own) is
// refused, so that an address from outside can never start a local program or open a local file.
class UrlOpener
{
public:
    static bool canOpenUrl(const QUrl& url);
    static bool openUrl(const QUrl& url);

    static QList<QUrl> openedUrls(); // everything opened, in order (kept for tests)
    // Tests: addresses are recorded, never handed to the desktop.
    static void setRecordOnlyForTesting(bool recordOnly);
    static void resetForTesting();
};

} // namespace platform
