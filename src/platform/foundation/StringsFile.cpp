/*
 * Turns the bytes of a string table into a hash and a hash back into such text. parse() picks the
 * encoding from the first bytes, decodes everything and gives the text to a Parser, which walks it
 * once with a single position. The first error ends the walk, and nothing read before it is
 * returned. load() adds the reading of a file and the console line.
 */
#include "platform/foundation/StringsFile.h"

#include "platform/foundation/ConsoleLog.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace platform {
namespace {

class Parser
{
public:
    explicit Parser(const QString& text)
        : m_text(text)
    {
    }

    // Each round reads one entry up to its ';'. Spaces and comments may stand between any two
    // parts, so they are skipped before each of them. The end of the text is accepted only where a
    // new entry could begin.
    std::optional<QHash<QString, QString>> run(StringsFile::ParseError* error)
    {
        QHash<QString, QString> entries;
        while (true) {
            if (!skipSpaceAndComments())
                return fail(error);
            if (atEnd())
                return entries;
            QString key;
            if (!readToken(key))
                return fail(error);
            if (!skipSpaceAndComments())
                return fail(error);
            // An entry without '=' stands for itself: "Open"; gives the value Open for the key
            // Open.
            QString value = key;
            if (peek() == '=') {
                ++m_pos;
                if (!skipSpaceAndComments())
                    return fail(error);
                if (!readToken(value))
                    return fail(error);
                if (!skipSpaceAndComments())
                    return fail(error);
            }
            if (peek() != ';') {
                m_message = QStringLiteral("expected ';'");
                return fail(error);
            }
            ++m_pos;
            // A key that appears again replaces the earlier value.
            entries.insert(key, value);
        }
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Gives a null character at the end, which equals none of the expected ones, so a text that
    // breaks off fails as a missing part without a check of its own.
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    // Counts the newlines before the current position, so it is worked out only for an error. An
    // unterminated comment is reported where it opens, an unterminated text at the end of the
    // input.
    int line() const { return int(std::count(m_text.begin(), m_text.begin() + std::min<qsizetype>(m_pos, m_text.size()), QChar('\n'))) + 1; }

    std::optional<QHash<QString, QString>> fail(StringsFile::ParseError* error)
    {
        if (error) {
            error->line = line();
            error->message = m_message;
        }
        return std::nullopt;
    }

    // False only for a block comment that is never closed; stopping at other text or at the end is
    // a success.
    bool skipSpaceAndComments()
    {
        while (!atEnd()) {
            const QChar c = peek();
            if (c.isSpace()) {
                ++m_pos;
            } else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '*') {
                const qsizetype end = m_text.indexOf(QStringLiteral("*/"), m_pos + 2);
                if (end < 0) {
                    m_message = QStringLiteral("unterminated comment");
                    return false;
                }
                m_pos = end + 2;
            } else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/') {
                const qsizetype end = m_text.indexOf('\n', m_pos);
                // A line comment on the last line may lack its newline and then runs to the end of
                // the text.
                m_pos = end < 0 ? m_text.size() : end + 1;
            } else {
                break;
            }
        }
        return true;
    }

    // Characters allowed in a word without quotes. The slash is one of them, so a//b is read as a
    // single word, and a comment after a bare word needs a space before it.
    static bool isBareChar(QChar c)
    {
        return c.isLetterOrNumber() || c == '_' || c == '.' || c == '$' || c == ':' || c == '/' || c == '-';
    }

    // Reads a quoted text or a bare word into out and leaves the position just behind it. Leading
    // spaces and comments must already be skipped.
    bool readToken(QString& out)
    {
        out.clear();
        if (peek() != '"') {
            const qsizetype start = m_pos;
            while (!atEnd() && isBareChar(peek()))
                ++m_pos;
            if (m_pos == start) {
                m_message = QStringLiteral("expected a quoted text");
                return false;
            }
            out = m_text.mid(start, m_pos - start);
            return true;
        }
        ++m_pos;
        while (!atEnd()) {
            // A table holds thousands of texts: the plain runs between escapes are copied whole.
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] != '"' && m_text[m_pos] != '\\')
                ++m_pos;
            out += QStringView(m_text).sliced(start, m_pos - start);
            // Leaving the loop here, or after a lone backslash at the end, leads to the
            // "unterminated text" error below.
            if (atEnd())
                break;
            const QChar c = m_text[m_pos++];
            if (c == '"')
                return true;
            if (atEnd())
                break;
            const QChar e = m_text[m_pos++];
            switch (e.unicode()) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                out += QChar(0);
                break;
            case 'u':
            case 'U': {
                if (m_pos + 4 > m_text.size()) {
                    m_message = QStringLiteral("short \\u escape");
                    return false;
                }
                bool ok = false;
                const uint code = m_text.mid(m_pos, 4).toUInt(&ok, 16);
                if (!ok) {
                    m_message = QStringLiteral("bad \\u escape");
                    return false;
                }
                out += QChar(char16_t(code));
                m_pos += 4;
                break;
            }
            default:
                out += e; // \" \\ \' and any other character stand for themselves
            }
        }
        m_message = QStringLiteral("unterminated text");
        return false;
    }

    const QString m_text;
    qsizetype m_pos = 0;
    QString m_message;
};

} // namespace

std::optional<QHash<QString, QString>> StringsFile::parse(const QByteArray& bytes, ParseError* error)
{
    QString text;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // UTF-16 units have two bytes and so has the mark, so an odd size means the last unit is
        // cut off.
        if (bytes.size() % 2 != 0) {
            if (error)
                *error = {1, QStringLiteral("invalid UTF-16")};
            return std::nullopt;
        }
        auto decoder = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        // Decoding happens as the result is turned into the QString, so hasError() can be asked
        // only after this assignment.
        text = decoder(bytes.mid(2));
        if (decoder.hasError()) {
            if (error)
                *error = {1, QStringLiteral("invalid UTF-16")};
            return std::nullopt;
        }
    } else {
        // Stateless, because all the bytes come in one call: a character cut off at the end counts
        // as an error instead of being kept for a next call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
        if (decoder.hasError()) {
            if (error)
                *error = {1, QStringLiteral("invalid UTF-8")};
            return std::nullopt;
        }
    }
    return Parser(text).run(error);
}

std::optional<QHash<QString, QString>> StringsFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ConsoleLog::log(QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    ParseError error;
    auto entries = parse(file.readAll(), &error);
    if (!entries)
        ConsoleLog::log(QStringLiteral("%1:%2: %3; the table is skipped").arg(path).arg(error.line).arg(error.message));
    return entries;
}

QByteArray StringsFile::write(const QHash<QString, QString>& entries)
{
    QStringList keys = entries.keys();
    // A hash has no fixed order; sorting makes the same entries give the same bytes each time.
    keys.sort();
    auto quote = [](QString s) {
        // The backslash has to be replaced first. Done later, it would double the backslashes the
        // other replacements put in, and a newline would come out as \\n, which reads back as a
        // backslash and an n.
        s.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n").replace('\t', "\\t").replace('\r', "\\r");
        return '"' + s + '"';
    };
    QString out;
    for (const QString& key : keys)
        out += quote(key) + " = " + quote(entries.value(key)) + ";\n";
    return out.toUtf8();
}

} // namespace platform
