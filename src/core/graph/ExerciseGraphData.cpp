#include "core/graph/ExerciseGraphData.h"

#include "core/db/LocaleDecimal.h"
#include "core/graph/GraphPoint.h"

#include "platform/foundation/Dispatch.h"

#include <QPointer>

using platform::Dispatch;

namespace {

// A stored number as the program writes it ("72,5", "80.25", "12"), read from its UTF-8 bytes:
// at most fifteen digits make an exact integer and a power of ten up to 10^15 is exact, so one
// division gives the correctly rounded value, as the general rule's conversion does. Anything
// else (spaces, units, a sign other than a leading minus, a long or odd text) is read by that rule.
double storedNumber(QByteArrayView text)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const qsizetype length = text.size();
    const bool negative = length > 0 && text.at(0) == '-';
    qint64 digits = 0;
    int count = 0;     // digits read
    int decimals = -1; // digits after the separator; -1: no separator
    bool plain = length > (negative ? 1 : 0);
    for (qsizetype i = negative ? 1 : 0; plain && i < length; ++i) {
        const char c = text.at(i);
        if (c >= '0' && c <= '9' && count < 15) {
            digits = digits * 10 + (c - '0');
            ++count;
            decimals += decimals >= 0 ? 1 : 0;
        } else if ((c == '.' || c == ',') && decimals < 0 && count > 0) {
            decimals = 0;
        } else {
            plain = false;
        }
    }
    if (!plain || decimals == 0)
        return LocaleDecimal::value(QString::fromUtf8(text));
    const double value = decimals > 0 ? double(digits) / kPowersOfTen[decimals] : double(digits);
    return negative ? -value : value;
}

} // namespace

ExerciseGraphData::ExerciseGraphData()
    : m_connection(DBConnection::OpenReport::DatabaseFailedToOpen)
{
}

QList<QStringList> ExerciseGraphData::getLogsForExercise(const QString& exerciseName)
{
    DBScope scope(m_connection);
    if (!scope)
        return {};
    const auto rows = m_connection.rows(logsForExerciseQuery(), {exerciseName});
    return rows.value_or(QList<QStringList> {});
}

QString ExerciseGraphData::logsForExerciseQuery()
{
    return QStringLiteral("SELECT weight, date, exercise_musclegroup, reps FROM LOG WHERE exercise_name = ? "
                          "ORDER BY date, log_id");
}

ExerciseGraphPoints ExerciseGraphData::pointsFromLogData(const QList<QStringList>& logData)
{
    ExerciseGraphPoints result;
    result.points.reserve(logData.size());
    result.points2.reserve(logData.size());
    GraphPoint::PairWriter writer;
    for (const QStringList& row : logData) {
        const auto field = [&row](int i) { return i < row.size() ? row.at(i) : QString(); };
        writer.append(result.points, result.points2, field(1).toUtf8(), LocaleDecimal::value(field(0)),
                      LocaleDecimal::value(field(3)), field(2));
    }
    return result;
}

ExerciseGraphPoints ExerciseGraphData::pointsForExercise(const QString& exerciseName)
{
    // The points are made as the rows come, without holding the rows' texts as well; an exercise
    // keeps its muscle group, so every point shares one text of it.
    ExerciseGraphPoints result;
    DBScope scope(m_connection);
    if (!scope)
        return result;
    // The read walks the index once, in order: a few pages of cache do, where SQLite's default
    // would keep every page it passed (about 250 KB for the busiest exercise) until the handle closes.
    m_connection.exec(QStringLiteral("PRAGMA cache_size = 16"), {}, DBFailure::Continue);
    GraphPoint::PairWriter writer;
    QString musclegroup;
    QByteArray musclegroupBytes;
    bool first = true;
    const bool ok = m_connection.query(logsForExerciseQuery(), {exerciseName}, [&](const DBRow& row) {
        if (first || row.utf8(2) != QByteArrayView(musclegroupBytes)) {
            musclegroup = row.text(2);
            musclegroupBytes = row.utf8(2).toByteArray();
            first = false;
        }
        writer.append(result.points, result.points2, row.utf8(1), storedNumber(row.utf8(0)),
                      storedNumber(row.utf8(3)), musclegroup);
    });
    return ok ? result : ExerciseGraphPoints {};
}

void ExerciseGraphData::loadPointsForExercise(const QString& exerciseName, QObject* context,
                                              std::function<void(const ExerciseGraphPoints&)> done)
{
    const bool hasContext = context != nullptr;
    QPointer<QObject> guard(context);
    Dispatch::toBackgroundQueue([exerciseName, hasContext, guard, done = std::move(done)] {
        ExerciseGraphData data;
        ExerciseGraphPoints points = data.pointsForExercise(exerciseName);
        Dispatch::toMain([hasContext, guard, done, points = std::move(points)] {
            if (!hasContext || guard)
                done(points);
        });
    });
}
