/*
 * Forms the exercise records of the candidate lists by joining two sources: number, group and
 * muscles from the fixed lists, text keys and picture from the catalogue tables. form() calls
 * record() per candidate, which looks up the cached keys by id and translates them on the spot, so
 * names follow the current language although the tables are read once.
 */
#include "personal_plan/PlanCandidateLists.h"

#include "core/startup/CatalogueCSV.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"

#include <QHash>

namespace {

struct CatalogueKeys
{
    QString nameKey;        // text key + "N"
    QString descriptionKey; // text key + "D"
    QString picture;
};

// The text keys and pictures of the built-in exercises by id, from the catalogue tables, read once a
// run: they are resources and never change while the program runs.
const QHash<QString, CatalogueKeys>& catalogueKeys()
{
    // A table that cannot be read is logged and skipped, and its exercises stay missing until the
    // program ends, as the hash is built only once.
    static const QHash<QString, CatalogueKeys> keys = [] {
        QHash<QString, CatalogueKeys> byId;
        for (const char* table : {"Exercises70.csv", "ExercisesPro.csv", "ExercisesProNew.csv"}) {
            QString error;
            const auto lines = CatalogueCSV::readResource(QString::fromLatin1(table), &error);
            if (!lines) {
                platform::ConsoleLog::log(QStringLiteral("Plan candidates: %1").arg(error));
                continue;
            }
            // insert() replaces an earlier entry, so for an id in two tables the later table
            // counts.
            for (const CatalogueCSV::Line& line : *lines)
                byId.insert(line.fields[CatalogueCSV::Id],
                            {line.fields[CatalogueCSV::NameKey], line.fields[CatalogueCSV::DescriptionKey],
                             line.fields[CatalogueCSV::Icon]});
        }
        return byId;
    }();
    return keys;
}

} // namespace

ExerciseRecord PlanCandidateLists::record(const Candidate& candidate)
{
    // Joined as text, not added: number 12 gives "100012".
    const QString id = QStringLiteral("1000") + QString::number(candidate.number);
    // An unknown id yields empty keys and an empty picture; the record is still formed.
    const CatalogueKeys keys = catalogueKeys().value(id);
    ExerciseRecord r;
    r.name = platform::defaultTableText(keys.nameKey);
    r.musclegroup = QString::fromLatin1(candidate.group);
    r.primaryMuscle = QString::fromLatin1(candidate.primaryMuscle);
    r.secondaryMuscle = QString::fromLatin1(candidate.secondaryMuscle);
    r.icon = keys.picture;
    r.image = keys.picture;
    r.video = QStringLiteral("video");
    r.description = platform::defaultTableText(keys.descriptionKey);
    r.skillLevel = QStringLiteral("skill");
    r.id = id;
    return r;
}

// Keeps the order of data(), so a stored index finds the same candidate here.
std::array<QList<ExerciseRecord>, PlanCandidateLists::kListCount> PlanCandidateLists::form()
{
    std::array<QList<ExerciseRecord>, kListCount> lists;
    for (int p = 0; p < kListCount; ++p)
        for (const Candidate& c : data()[p].candidates)
            lists[p].append(record(c));
    return lists;
}
