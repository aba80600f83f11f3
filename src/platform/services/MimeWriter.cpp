/*
 * Turns header texts, parameter values and body bytes into the ASCII forms that mail carries.
 * header() and parameter() first flatten line breaks and then choose: plain text stays readable,
 * anything else goes into encoded words or percent-encoded pieces. quotedPrintable() runs its
 * input through crlf() before encoding. The functions keep no state. Results of header() end in
 * CRLF, while those of parameter() and encodedWords() do not, so the caller places them in a line.
 */
#include "platform/services/MimeWriter.h"

#include <QStringList>

#include <algorithm>

namespace platform {
namespace {

bool isPlainAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    // Text containing "=?" is treated as not plain, because a mail reader could take it for an
    // encoded word; encoding it keeps it literal. Empty text is plain.
    return !text.contains(QLatin1String("=?"));
}

QString singleLine(const QString& text)
{
    QString line = text;
    // The pair goes first, so "a\r\nb" gives one space and not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// Folds at spaces so that lines stay below 78 characters where the words allow it.
QByteArray fold(const QByteArray& line)
{
    if (line.size() <= 76)
        return line;
    QByteArray out;
    qsizetype lineLength = 0;
    const QList<QByteArray> words = line.split(' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0) {
            // The space between two words moves to the start of the next line, where it marks a
            // continuation and counts as column 1. At length 70 a word of 5 still fits (76) and
            // one of 6 does not (77). A word longer than the limit stays whole.
            if (lineLength + 1 + words[i].size() > 76) {
                out += "\r\n ";
                lineLength = 1;
            } else {
                out += ' ';
                ++lineLength;
            }
        }
        out += words[i];
        lineLength += words[i].size();
    }
    return out;
}

} // namespace

QByteArray MimeWriter::encodedWords(const QString& text, qsizetype firstLineUsed)
{
    // Each word: "=?UTF-8?B?" + base64 + "?=" at most 75 characters, so at most 45 bytes of text;
    // the first shares its line with the header's name.
    constexpr qsizetype kMaxBytes = 45;
    // The 12 are the fixed characters around the base64. After "Subject: " (9 used) this leaves 67
    // - 12 = 55 characters, so 55 / 4 * 3 = 39 bytes. The lower bound of 3 covers very long header
    // names.
    const qsizetype firstChars = std::min<qsizetype>(75, 76 - firstLineUsed) - 12;
    const qsizetype firstMaxBytes = std::max<qsizetype>(3, firstChars / 4 * 3);
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken together, as its halves have no valid UTF-8 form of their own.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        // While `out` is empty the first word is still being filled, so its smaller limit applies.
        // With an empty chunk flush() does nothing, so a four-byte character goes in whole even at
        // the minimum of 3.
        if (chunk.size() + bytes.size() > (out.isEmpty() ? firstMaxBytes : kMaxBytes))
            flush();
        chunk += bytes;
        i += length;
    }
    flush();
    return out;
}

QByteArray MimeWriter::header(const QByteArray& name, const QString& text)
{
    const QString line = singleLine(text);
    if (isPlainAscii(line))
        return fold(name + ": " + line.toLatin1()) + "\r\n";
    // The 2 stands for the colon and space after the name.
    return name + ": " + encodedWords(line, name.size() + 2) + "\r\n";
}

QByteArray MimeWriter::parameter(const QByteArray& name, const QString& value)
{
    const QString line = singleLine(value);
    if (isPlainAscii(line)) {
        QByteArray quoted = line.toLatin1();
        // Backslashes are doubled first; the other way round, those added before quotes would be
        // doubled too.
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return name + "=\"" + quoted + '"';
    }
    // RFC 2231, cut into numbered pieces so that each line stays short; a %XX is never split.
    const QByteArray encoded = line.toUtf8().toPercentEncoding();
    QByteArray out;
    int piece = 0;
    for (qsizetype i = 0; i < encoded.size(); ++piece) {
        // A cut inside a %XX moves back to its percent sign: with i = 0, a "%" at index 53 ends
        // the piece at 53 and one at index 52 ends it at 52.
        qsizetype end = std::min<qsizetype>(encoded.size(), i + 54);
        if (end < encoded.size() && encoded[end - 1] == '%')
            end -= 1;
        else if (end < encoded.size() && end >= 2 && encoded[end - 2] == '%')
            end -= 2;
        if (!out.isEmpty())
            out += ";\r\n ";
        // Only piece 0 names the character set; the later ones carry on its value.
        out += name + '*' + QByteArray::number(piece) + "*=" + (piece == 0 ? "UTF-8''" : "") + encoded.mid(i, end - i);
        i = end;
    }
    return out;
}

QByteArray MimeWriter::crlf(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 40);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // The LF of a pair is skipped here, or it would produce a second line break.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray MimeWriter::quotedPrintable(const QByteArray& text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    // After crlf() each line but the last ends in CR, which is removed below and written again
    // with the break.
    const QList<QByteArray> lines = crlf(text).split('\n');
    for (qsizetype l = 0; l < lines.size(); ++l) {
        QByteArray line = lines[l];
        if (line.endsWith('\r'))
            line.chop(1);
        qsizetype column = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            // Unsigned, because a negative char would index outside the hex table.
            const auto byte = static_cast<unsigned char>(line[i]);
            // A space or tab at the end of a line is written as =20 or =09, since mail transport
            // may strip trailing blanks.
            const bool last = i == line.size() - 1;
            QByteArray piece;
            if ((byte >= 33 && byte <= 126 && byte != '=') || ((byte == ' ' || byte == '\t') && !last))
                piece = QByteArray(1, char(byte));
            else
                piece = QByteArray("=") + hex[byte >> 4] + hex[byte & 15];
            // Column 75 is the limit because the "=" of the soft break needs the 76th. At column
            // 73 an escape such as "=3D" would reach 76, so it moves to the next line whole.
            if (column + piece.size() > 75) { // a soft break keeps lines at 76 characters
                out += "=\r\n";
                column = 0;
            }
            out += piece;
            column += piece.size();
        }
        if (l + 1 < lines.size())
            out += "\r\n";
    }
    return out;
}

QByteArray MimeWriter::base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // 76 characters hold 57 bytes: 100 bytes become 136 characters, in lines of 76 and 60. Empty
    // data gives no line at all.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

} // namespace platform
