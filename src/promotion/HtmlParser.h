#pragma once

#include "promotion/HtmlElement.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The reader of the promotion settings document: a flat, ordered list of records, one for every
// element of the document's vocabulary that ends while a record is current, with the text seen
// last before it. Nesting, attributes and the root's name are ignored. Qt's stream reader reads it
// without namespace processing and never loads a DTD or an external entity; a document that is
// not well-formed keeps the records before the error. One reader serves one document.
class HtmlParser
{
public:
    // Downloads the document (blocking: a background thread only) and reads it; nothing is
    // reported, the records tell.
    HtmlParser& loadHtmlByURL(const QString& url);
    HtmlParser& parse(const QByteArray& document);

    const QList<HtmlElement>& elementArray() const { return m_elementArray; }

    static bool isVocabulary(const QString& name);

private:
    void textEnded();

    QList<HtmlElement> m_elementArray;
    std::optional<HtmlElement> m_currentHTMLElement;
    std::optional<QString> m_currentNodeContent;
    QString m_pendingText; // consecutive pieces of text, joined
    bool m_hasPendingText = false;
};
