#pragma once

#include "core/db/DBConnection.h"
#include "core/graph/ZVGraphViewPoint.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The two series of an exercise's progress graph: position i is the i-th logged set in time.
struct ExerciseGraphPoints
{
    ZVGraphViewPointList points;  // weight, or distance for "Cardio" (series 1)
    ZVGraphViewPointList points2; // repetitions, or time for "Cardio" (series 2)
    bool isEmpty() const { return points.isEmpty(); }
};

// The data behind the exercise graph: every LOG row of one exercise, oldest first, and the
// GraphPoint pairs made from them.
class ExerciseGraphData
{
public:
    ExerciseGraphData();

    // Each row the four texts weight, date, muscle group, repetitions (NULL reads as an empty
    // text), ordered by date text and then by entry. Empty when the database cannot be read.
    QList<QStringList> getLogsForExercise(const QString& exerciseName);
    // Its statement (one bound parameter, the exercise's name).
    static QString logsForExerciseQuery();

    // One series-1 and one series-2 point per row. Numbers are the leading decimal number of their
    // text with "," read as "." (0 when there is none).
    static ExerciseGraphPoints pointsFromLogData(const QList<QStringList>& logData);

    // The points of getLogsForExercise's rows, made as the rows are read.
    ExerciseGraphPoints pointsForExercise(const QString& exerciseName);

    // The same read on the background queue; done runs on the main thread, unless the context
    // object is gone by then.
    static void loadPointsForExercise(const QString& exerciseName, QObject* context,
                                      std::function<void(const ExerciseGraphPoints&)> done);

private:
    DBConnection m_connection;
};
