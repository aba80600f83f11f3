/*
 * Finds the uiText calls in C++ source text without a real parser, and supplies the sources and
 * unit keys that the string table tests work with. The scanner walks the text once from start to
 * end, stepping over comments and quoted texts so that a uiText inside them is not taken for a
 * call. On finding the name it reads the first argument only and then resumes the walk. Its
 * position and line number move together through advance(), which every reading step must use.
 */
#include "UiKeyScanner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace tolvane::test {

namespace {

bool isIdentifierChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

class Scanner
{
public:
    explicit Scanner(const QString& text)
        : m_s(text)
    {
    }

    std::vector<UiKeyUse> run()
    {
        std::vector<UiKeyUse> uses;
        while (!atEnd()) {
            const QChar c = peek();
            if (c == '/' && peek(1) == '/') {
                while (!atEnd() && peek() != '\n')
                    advance();
            } else if (c == '/' && peek(1) == '*') {
                advance(2);
                while (!atEnd() && !(peek() == '*' && peek(1) == '/'))
                    advance();
                // Steps over the closing mark; if the comment never ends, advance() stops at the
                // end of the text.
                advance(2);
            } else if (c == '"' || c == '\'') {
                readQuoted(c);
            } else if (isIdentifierChar(c)) {
                const QString word = readIdentifier();
                // readIdentifier() keeps "::" inside the word, so "platform::uiText" arrives whole
                // and matches by its ending, while a longer name such as "myuiText" does not
                // match.
                if (word == QLatin1String("uiText") || word.endsWith(QLatin1String("::uiText")))
                    readCall(uses);
            } else {
                advance();
            }
        }
        return uses;
    }

private:
    bool atEnd() const { return m_pos >= m_s.size(); }
    // Past the end it gives a null character, which equals none of the characters looked for, so
    // callers can look ahead without checking the length.
    QChar peek(qsizetype ahead = 0) const { return m_pos + ahead < m_s.size() ? m_s[m_pos + ahead] : QChar(); }
    void advance(qsizetype n = 1)
    {
        for (qsizetype i = 0; i < n && !atEnd(); ++i)
            if (m_s[m_pos++] == '\n')
                ++m_line;
    }
    void skipSpace()
    {
        while (!atEnd() && peek().isSpace())
            advance();
    }
    QString readIdentifier()
    {
        QString word;
        while (!atEnd() && (isIdentifierChar(peek()) || (peek() == ':' && peek(1) == ':'))) {
            word += peek();
            advance();
        }
        return word;
    }
    // Reads a quoted text or character literal, escapes resolved.
    QString readQuoted(QChar quote)
    {
        QString text;
        advance();
        // A line break also ends the text, so a quote that is never closed cannot swallow the
        // lines after it.
        while (!atEnd() && peek() != quote && peek() != '\n') {
            if (peek() == '\\') {
                advance();
                const QChar e = peek();
                // An escaped character other than n or t stands for itself, so A\"B in the source
                // becomes the key A"B.
                text += e == 'n' ? QChar('\n') : e == 't' ? QChar('\t') : e;
            } else {
                text += peek();
            }
            advance();
        }
        advance();
        return text;
    }
    void readCall(std::vector<UiKeyUse>& uses)
    {
        skipSpace();
        // The name without a bracket is no call. Nothing but space has been consumed, so run()
        // goes on from here.
        if (peek() != '(')
            return;
        advance();
        skipSpace();
        // Taken after the space is skipped, so a key on a line of its own is reported with that
        // line.
        const int line = m_line;
        if (peek() == '"') {
            uses.push_back({readQuoted('"'), line, true});
        } else if (isIdentifierChar(peek())) {
            const QString argument = readIdentifier();
            if (argument != QLatin1String("const")) // "uiText(const char* key, ...)" declares it
                uses.push_back({argument, line, false});
        }
    }

    const QString m_s;
    qsizetype m_pos = 0;
    int m_line = 1;
};

} // namespace

std::vector<UiKeyUse> uiKeyUses(const QString& source) { return Scanner(source).run(); }

std::vector<std::pair<QString, QString>> programSources()
{
    std::vector<std::pair<QString, QString>> sources;
    const QDir root(QStringLiteral(TOLVANE_SOURCE_DIR));
    QDirIterator it(root.filePath("src"), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // The path is stored relative to the source root, so messages read like
        // "src/core/Other.cpp:2".
        if (file.open(QIODevice::ReadOnly))
            sources.push_back({root.relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll())});
    }
    return sources;
}

// The list is built on the first call, so that globals in other source files can use it safely
// while they are being initialised, as kCallSiteDefaultKeys does.
const QStringList& unitKeys()
{
    static const QStringList keys {"Kg", "Lb", "Stone", "Km", "Mile", "kcal", "kj", "Centimeter", "Inch"};
    return keys;
}

} // namespace tolvane::test
