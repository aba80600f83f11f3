#include "promotion/HtmlParser.h"

#include "platform/services/HttpClient.h"

#include <QUrl>
#include <QXmlStreamReader>

bool HtmlParser::isVocabulary(const QString& name)
{
    static const QStringList names {"ShowAds",   "ShowInterval", "MaximumOpenTimes",   "OpenURLOnClick", "URLtoOpen",
                                    "Campaign",  "ParallelAdsRunning", "RotatorID",    "AdSettings"};
    return names.contains(name);
}

HtmlParser& HtmlParser::loadHtmlByURL(const QString& url)
{
    const std::optional<QByteArray> bytes = platform::HttpClient::loadData(QUrl(url));
    return parse(bytes.value_or(QByteArray()));
}

void HtmlParser::textEnded()
{
    // An element's value is its whole text: the pieces the reader reports (an entity splits
    // them) are joined before they are trimmed.
    if (!m_hasPendingText)
        return;
    m_currentNodeContent = m_pendingText.trimmed();
    m_pendingText.clear();
    m_hasPendingText = false;
}

HtmlParser& HtmlParser::parse(const QByteArray& document)
{
    m_elementArray.clear();
    if (document.isEmpty())
        return *this;
    QXmlStreamReader reader(document);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            textEnded();
            m_currentHTMLElement = HtmlElement {};
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                break; // CDATA sections pass without effect
            m_pendingText += reader.text();
            m_hasPendingText = true;
            break;
        case QXmlStreamReader::DTD:
            // The document needs no declarations: one that brings its own entities is read no further.
            reader.raiseError(QStringLiteral("A document type declaration is not read."));
            break;
        case QXmlStreamReader::EndElement: {
            textEnded();
            const QString name = reader.name().toString();
            if (isVocabulary(name) && m_currentHTMLElement) {
                m_currentHTMLElement->tag = name;
                m_currentHTMLElement->value = m_currentNodeContent;
                m_elementArray.append(*m_currentHTMLElement);
                m_currentHTMLElement.reset();
                m_currentNodeContent.reset();
            }
            break;
        }
        default:
            break; // comments, processing instructions, the DTD: no effect
        }
    }
    return *this;
}
