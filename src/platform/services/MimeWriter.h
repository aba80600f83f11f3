#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The encodings of an Internet mail message: RFC 2047 encoded words for header texts, RFC 2231
// parameters for file names, quoted-printable and base64 bodies. Lines end in CRLF.
class MimeWriter
{
public:
    // A header line ("Subject: ...") with its text encoded when it is not plain ASCII, folded below
    // 78 characters. Line breaks in the text become spaces, so a text cannot add header lines.
    static QByteArray header(const QByteArray& name, const QString& text);
    // "=?UTF-8?B?...?=" words of at most 75 characters, split between characters, joined by CRLF SP;
    // `firstLineUsed` characters of the first line are taken already ("Subject: ").
    static QByteArray encodedWords(const QString& text, qsizetype firstLineUsed = 0);
    // A parameter: name="ascii" or, for other texts, RFC 2231 pieces name*0*=UTF-8''percent-encoded.
    static QByteArray parameter(const QByteArray& name, const QString& value);
    static QByteArray quotedPrintable(const QByteArray& text);
    static QByteArray base64Lines(const QByteArray& data);
    // Normalises any line ending to CRLF.
    static QByteArray crlf(const QByteArray& text);
};

} // namespace platform
