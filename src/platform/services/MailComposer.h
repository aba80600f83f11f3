#pragma once

#include "platform/services/MailMessage.h"
#include "platform/services/MailOutbox.h"
#include "platform/services/ServiceError.h"

#include <optional>

namespace platform {

enum class MailComposeResult
{
    Cancelled,
    Saved,
    Sent,
    Failed,
};

class MailComposer;

// Told once how a compose sheet ended; it dismisses the sheet, whatever the result.
class MailComposeDelegate
{
public:
    virtual ~MailComposeDelegate() = default;
    virtual void mailComposeControllerDidFinishWithResult(MailComposer& composer, MailComposeResult result,
                                                          const std::optional<ServiceError>& error) = 0;
};

// The content and the actions of a compose sheet. The sheet shows the fields and calls send(),
// saveDraft() or cancel() for its buttons; the composer never closes the sheet itself. The first
// of those actions ends the composition and tells the delegate (as its last step, so the delegate
// may delete the composer); later ones do nothing.
class MailComposer
{
public:
    virtual ~MailComposer() = default;

    // Whether the device can send mail (platform setting "mail/canSendMail", default true).
    static bool canSendMail();

    void setMailComposeDelegate(MailComposeDelegate* delegate) { m_delegate = delegate; }
    MailComposeDelegate* mailComposeDelegate() const { return m_delegate; }

    void setToRecipients(const QStringList& recipients) { m_message.to = recipients; }
    void setCcRecipients(const QStringList& recipients) { m_message.cc = recipients; }
    void setBccRecipients(const QStringList& recipients) { m_message.bcc = recipients; }
    void setSubject(const QString& subject) { m_message.subject = subject; }
    void setMessageBody(const QString& body, bool isHtml)
    {
        m_message.body = body;
        m_message.bodyIsHtml = isHtml;
    }
    void addAttachmentData(const QByteArray& data, const QString& mimeType, const QString& fileName)
    {
        m_message.attachments.push_back({data, mimeType, fileName});
    }

    const MailMessage& message() const { return m_message; }
    MailMessage& editableMessage() { return m_message; } // the sheet's fields edit it

    void send();
    void saveDraft();
    void cancel();

    bool isFinished() const { return m_result.has_value(); }
    std::optional<MailComposeResult> result() const { return m_result; }
    // What send() or saveDraft() wrote.
    const std::optional<MailOutboxItem>& writtenItem() const { return m_written; }

private:
    void finish(MailComposeResult result, const std::optional<ServiceError>& error);

    MailMessage m_message;
    MailComposeDelegate* m_delegate = nullptr;
    std::optional<MailComposeResult> m_result;
    std::optional<MailOutboxItem> m_written;
};

} // namespace platform
