#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

struct MailAttachment
{
    QByteArray data;
    QString mimeType;
    QString fileName;
};

// One message as the composer holds it, and its Internet form: an RFC 5322 message of type
// multipart/mixed with the body as its first part and every attachment in base64.
class MailMessage
{
public:
    QString from;
    QStringList to;
    QStringList cc;
    QStringList bcc;
    QString subject;
    QString body;
    bool bodyIsHtml = false;
    QList<MailAttachment> attachments;

    // The message's bytes. `boundary` and `messageId` are chosen by the caller (unique per message).
    QByteArray toMime(const QDateTime& date, const QByteArray& boundary, const QByteArray& messageId) const;

    // An address we can write into a header: ASCII, one "@", no spaces, quotes, brackets or
    // separators, not starting with "-". Display names are not taken.
    static bool isUsableAddress(const QString& address);
    // The recipients that are not usable addresses.
    QStringList unusableAddresses() const;
    // The RFC 5322 date form, "Mon, 02 Mar 2026 09:00:00 +0000".
    static QByteArray dateText(const QDateTime& date);
};

} // namespace platform
