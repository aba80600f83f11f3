#pragma once

#include <QString>

namespace platform {

// What a newsletter sign-up dialog shows and where it subscribes: the title and two texts, and the
// mailing list's account (key, list, endpoint: platform settings, never shown or logged).
struct NewsletterSignupSettings
{
    QString title;
    QString firstCopy;
    QString secondCopy;
    QString apiKey;
    QString listId;
    QString endpoint;
    bool doubleOptIn = false;
};

} // namespace platform
