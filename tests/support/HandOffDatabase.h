#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tolvane::test {

// Database files as another installation hands them over, and the link that carries one.
struct OlderDatabase
{
    int workouts = 2;
    int sets = 50;
    bool withTracker = false;
    QStringList trackerWeights; // (date, weight) pairs as "yyyy-MM-dd|weight"
    bool withLog = true;
    bool logWithDate = true;
    bool withTrigger = false; // one that empties LOG at every insert
};

// A database of an older version (the first form of the tables and version 4's columns: no
// catalogue ids, no LOG.workout_time, no LOG.calories) at `path`; its bytes.
QByteArray writeOlderDatabase(const QString& path, const OlderDatabase& older = {});
QByteArray fileBytes(const QString& path);
// "tolvanepro://localhost/importDatabase?<URL-safe Base64 of the bytes>".
QString handOffURL(const QByteArray& bytes);

} // namespace tolvane::test
