/*
 * Checks the addresses of a mail and writes the whole mail as MIME text. toMime() puts the headers
 * first, then the body as the first part and each attachment as a further part, with the encoding
 * left to MimeWriter. It does not check addresses itself; unusableAddresses() does that
 * separately.
 */
#include "platform/services/MailMessage.h"

#include "platform/services/MimeWriter.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

namespace platform {

bool MailMessage::isUsableAddress(const QString& address)
{
    // Plain ASCII addresses only, without display names or quoting. A domain without a dot passes;
    // one with two dots in a row does not.
    static const QRegularExpression pattern(QStringLiteral(R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~.][A-Za-z0-9!#$%&'*+/=?^_`{|}~.\-]*@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)*$)"));
    return !address.startsWith(QLatin1Char('-')) && pattern.match(address).hasMatch();
}

QStringList MailMessage::unusableAddresses() const
{
    QStringList bad;
    for (const QStringList* list : {&to, &cc, &bcc})
        for (const QString& a : *list)
            if (!isUsableAddress(a.trimmed()))
                bad << a;
    if (!from.isEmpty() && !isUsableAddress(from))
        bad << from;
    return bad;
}

QByteArray MailMessage::dateText(const QDateTime& date)
{
    // The text ends in a fixed +0000, so the time must be in UTC: 14:30 at two hours ahead is
    // written as 12:30:00. The C locale keeps day and month names English.
    const QDateTime utc = date.toTimeZone(QTimeZone::utc());
    return QLocale::c().toString(utc, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() + " +0000";
}

// Date, boundary and identifier come from the caller, so equal input gives equal bytes. The
// boundary must not occur in the parts, since readers split the message at it.
QByteArray MailMessage::toMime(const QDateTime& date, const QByteArray& boundary, const QByteArray& messageId) const
{
    auto addresses = [](const QStringList& list) {
        QStringList trimmed;
        for (const QString& a : list)
            trimmed << a.trimmed();
        return trimmed.join(QLatin1String(", "));
    };
    QByteArray m;
    m += "MIME-Version: 1.0\r\n";
    m += "Date: " + dateText(date) + "\r\n";
    m += "Message-ID: <" + messageId + ">\r\n";
    if (!from.isEmpty())
        m += MimeWriter::header("From", from.trimmed());
    if (!to.isEmpty())
        m += MimeWriter::header("To", addresses(to));
    if (!cc.isEmpty())
        m += MimeWriter::header("Cc", addresses(cc));
    if (!bcc.isEmpty())
        m += MimeWriter::header("Bcc", addresses(bcc));
    m += MimeWriter::header("Subject", subject);
    m += "X-Unsent: 1\r\n"; // mail clients open the file as a message still to be sent
    m += "Content-Type: multipart/mixed;\r\n boundary=\"" + boundary + "\"\r\n";
    m += "\r\n";
    // Stands before the first boundary, where MIME readers ignore it.
    m += "This is a message in MIME format.\r\n";

    // This part is written even for an empty body, so attachments always follow a text part.
    m += "\r\n--" + boundary + "\r\n";
    m += QByteArray("Content-Type: ") + (bodyIsHtml ? "text/html" : "text/plain") + "; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    m += MimeWriter::quotedPrintable(body.toUtf8()) + "\r\n";

    for (const MailAttachment& a : attachments) {
        static const QRegularExpression mimeType(QStringLiteral("^[A-Za-z0-9!#$&^_.+\\-]+/[A-Za-z0-9!#$&^_.+\\-]+$"));
        // A malformed type, such as "image" without a slash, is replaced by the general binary
        // type.
        const QString type = mimeType.match(a.mimeType).hasMatch() ? a.mimeType : QStringLiteral("application/octet-stream");
        m += "\r\n--" + boundary + "\r\n";
        m += "Content-Type: " + type.toLatin1() + ";\r\n " + MimeWriter::parameter("name", a.fileName) + "\r\n";
        m += "Content-Disposition: attachment;\r\n " + MimeWriter::parameter("filename", a.fileName) + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n\r\n";
        m += MimeWriter::base64Lines(a.data);
    }
    // The two hyphens after the boundary mark the end of the last part.
    m += "\r\n--" + boundary + "--\r\n";
    return m;
}

} // namespace platform
