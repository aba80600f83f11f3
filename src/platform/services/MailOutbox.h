#pragma once

#include "platform/services/MailMessage.h"
#include "platform/services/ServiceError.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

// What the outbox wrote for one message: its folder under the data root's "platform/outbox", the
// message file and each attachment as a file of its own (for the desktop's mail client).
struct MailOutboxItem
{
    QString folder;
    QString messageFile;
    QStringList attachmentFiles;
    MailMessage message;
};

// Composed messages: written atomically into the outbox (or the drafts folder) and handed to the
// desktop's mail client, when one is set up, through xdg-email.
class MailOutbox
{
public:
    static QString outboxDirectory();
    static QString draftsDirectory();

    // Writes the message; on success hands it to the desktop's mail client in the background.
    static std::optional<MailOutboxItem> send(const MailMessage& message, ServiceError* error = nullptr);
    static std::optional<MailOutboxItem> saveDraft(const MailMessage& message, ServiceError* error = nullptr);

    // The messages waiting in the outbox, oldest first (their message files).
    static QStringList outboxMessages();

    // Replaces the hand-off to the desktop (tests record instead of starting a mail client).
    using HandOff = std::function<void(const MailOutboxItem&)>;
    static void setHandOffForTesting(HandOff handOff);
    static void resetForTesting();

    // The xdg-email arguments for an item (the program is not run by this call).
    static QStringList desktopClientArguments(const MailOutboxItem& item);
};

} // namespace platform
