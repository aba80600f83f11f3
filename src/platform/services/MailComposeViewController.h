#pragma once

#include "platform/services/MailComposer.h"
#include "platform/ui/containers/NavigationController.h"

#include <QPointer>
#include <QStringList>

class QLineEdit;
class QTextEdit;
class QVBoxLayout;

namespace platform {

class BarButtonItem;

enum class MailComposeField { To, Cc, Bcc, Subject, Body };

// The mail compose sheet, presented modally like any screen: a navigation stack whose one screen
// shows the message (To, Cc, Bcc, Subject, the body, the attachments listed by name and size)
// under Cancel and Send. Its fields edit editableMessage(). Send is enabled once there is a
// recipient and refuses, with an alert, addresses that cannot be used; otherwise it sends. Cancel
// cancels. The sheet never closes itself: the composer's delegate dismisses it, whatever the
// result.
class MailComposeViewController : public NavigationController, public MailComposer
{
    Q_OBJECT
public:
    explicit MailComposeViewController(QObject* owner = nullptr);

    // The user's actions.
    void enterText(MailComposeField field, const QString& text);
    bool tapSend(); // false while disabled or when an address was refused
    void tapCancel();

    // What is shown.
    QString fieldText(MailComposeField field) const;
    QStringList attachmentTitles() const;
    bool isSendEnabled() const;
    QString screenTitle() const;

protected:
    void viewWillAppear(bool animated) override;

private:
    void buildForm();
    QLineEdit* addLine(QVBoxLayout* layout, const QString& label);
    void showMessage() const;
    void fieldEdited(MailComposeField field);
    void refresh();
    QLineEdit* lineFor(MailComposeField field) const;

    ViewController* m_form = nullptr;
    QLineEdit* m_to = nullptr;
    QLineEdit* m_cc = nullptr;
    QLineEdit* m_bcc = nullptr;
    QLineEdit* m_subject = nullptr;
    QTextEdit* m_body = nullptr;
    QWidget* m_attachments = nullptr;
    BarButtonItem* m_send = nullptr;
    mutable bool m_shown = false;
    mutable bool m_filling = false;
};

} // namespace platform
