/*
 * Reads the whole log file on each call and keeps the parameters of records whose event name
 * matches exactly; a log that cannot be opened gives an empty list.
 */
#include "support/AnalyticsLog.h"

#include "platform/foundation/Analytics.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace tolvane::test {

QList<QVariantMap> loggedParameters(const QString& event)
{
    QList<QVariantMap> out;
    QFile file(platform::Analytics::logFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // An empty line parses to an empty object and so matches no named event.
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        if (record.value("event").toString() == event)
            out << record.value("parameters").toObject().toVariantMap();
    }
    return out;
}

} // namespace tolvane::test
