/*
 * Ends a composition exactly one way: sent, saved as a draft, cancelled or failed. Sending and
 * saving hand the message to MailOutbox, and finish() stores the result before it tells the
 * delegate.
 */
#include "platform/services/MailComposer.h"

#include "platform/services/ServiceSettings.h"

namespace platform {

bool MailComposer::canSendMail() { return ServiceSettings::canSendMail(); }

void MailComposer::send()
{
    if (isFinished())
        return;
    // A copy, so the default sender does not show up in the message being edited.
    MailMessage message = m_message;
    if (message.from.isEmpty())
        message.from = ServiceSettings::mailFrom();
    ServiceError error;
    // Stored before finish(), so the delegate can already read writtenItem().
    m_written = MailOutbox::send(message, &error);
    if (m_written)
        finish(MailComposeResult::Sent, std::nullopt);
    else
        finish(MailComposeResult::Failed, error);
}

void MailComposer::saveDraft()
{
    if (isFinished())
        return;
    ServiceError error;
    m_written = MailOutbox::saveDraft(m_message, &error);
    if (m_written)
        finish(MailComposeResult::Saved, std::nullopt);
    else
        finish(MailComposeResult::Failed, error);
}

void MailComposer::cancel()
{
    if (!isFinished())
        finish(MailComposeResult::Cancelled, std::nullopt);
}

void MailComposer::finish(MailComposeResult result, const std::optional<ServiceError>& error)
{
    // Set first, so a send() or cancel() made from within the delegate finds the composition
    // finished and does nothing.
    m_result = result;
    if (m_delegate)
        m_delegate->mailComposeControllerDidFinishWithResult(*this, result, error); // may delete this
}

} // namespace platform
