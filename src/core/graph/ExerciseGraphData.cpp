#include "core/graph/ExerciseGraphData.h"

#include "core/db/LocaleDecimal.h"
#include "core/graph/GraphPoint.h"

#include "platform/foundation/Dispatch.h"

#include <QPointer>

using platform::Dispatch;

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
    for (const QStringList& row : logData) {
        const auto field = [&row](int i) { return i < row.size() ? row.at(i) : QString(); };
        auto point = GraphPoint::initWithIDValue(field(1), LocaleDecimal::value(field(0)));
        auto point2 = GraphPoint::initWithID2Value(field(1), LocaleDecimal::value(field(3)));
        point->setMusclegroup(field(2));
        point2->setMusclegroup(field(2));
        result.points << point;
        result.points2 << point2;
    }
    return result;
}

ExerciseGraphPoints ExerciseGraphData::pointsForExercise(const QString& exerciseName)
{
    return pointsFromLogData(getLogsForExercise(exerciseName));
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
