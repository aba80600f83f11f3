#pragma once

namespace platform {

class NewsletterSignupViewController;

class NewsletterSignupDelegate
{
public:
    virtual ~NewsletterSignupDelegate() = default;
    // After a sign-up the service accepted, and when the user closed the dialog (a tap outside
    // its panel). The delegate closes it.
    virtual void newsletterSignupDidFinish(NewsletterSignupViewController& dialog) = 0;
};

} // namespace platform
