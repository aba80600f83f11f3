#pragma once

#include "platform/services/NewsletterSignupSettings.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/controls/TextFieldDelegate.h"

#include <QPointer>

namespace platform {

class Button;
class FormSheetController;
class Label;
class NewsletterSignupDelegate;
class TextField;

// The newsletter sign-up dialog: over the whole window a dimmed backdrop fades in and a panel
// slides up from the bottom edge to the middle (above the keyboard while one is shown). The panel
// holds the title, two texts, the e-mail field, the optional name field and Submit. Submit is
// enabled only for an address of the usual RFC 5322 form; it subscribes through the mailing-list
// client with a "Subscribing" message that keeps touches away from the window, then shows
// "Subscribed" and finishes, or shows "Error" and keeps the dialog with its fields. A tap outside
// the panel finishes the dialog without a request. Texts come from the "UI" table.
class NewsletterSignupViewController : public ViewController, public TextFieldDelegate
{
    Q_OBJECT
public:
    NewsletterSignupViewController(NewsletterSignupSettings settings, NewsletterSignupDelegate* delegate,
                                   QObject* owner = nullptr);
    ~NewsletterSignupViewController() override;

    // Presents the dialog over the top of the presenter's presentations; the sheet owns it then.
    void presentOver(ViewController* presenter);
    // Slides the panel out and removes the dialog (deleted afterwards); nothing when not shown.
    void close();
    bool isShown() const;
    FormSheetController* sheet() const { return m_sheet; }

    // The address form: trimmed of spaces and tabs, in lower case, matched as a whole.
    static bool isValidEmailAddress(const QString& typed);
    static QSize panelSize();
    QSize fittedPanelSize();

    // Acting as the user.
    TextField* emailField() const { return m_email; }
    TextField* nameField() const { return m_name; }
    Button* submitButton() const { return m_submit; }
    bool isSubmitEnabled() const;
    bool tapSubmit();
    bool isSubscribing() const { return m_subscribing; }
    QString titleText() const;

    bool textFieldShouldReturn(TextField* field) override;

protected:
    void viewDidLoad() override;

private:
    void updateSubmit();
    void subscribe();
    void finishSubscribe(bool accepted);
    void finish();

    NewsletterSignupSettings m_settings;
    NewsletterSignupDelegate* m_delegate = nullptr;
    QPointer<FormSheetController> m_sheet;
    Label* m_title = nullptr;
    TextField* m_email = nullptr;
    TextField* m_name = nullptr;
    Button* m_submit = nullptr;
    bool m_subscribing = false;
    bool m_finished = false;
    bool m_closing = false;
};

} // namespace platform
