#pragma once

#include <QDate>
#include <QString>

class DBConnection;

namespace tolvane::bench {

// A database file as a dedicated user's would look after years of training: a catalogue of 409
// exercises, programmes that change every year or two (full body, push/pull/legs, upper/lower,
// body-part splits), five or six sessions a week with holidays and sick weeks, and every set
// with its weight, repetitions, duration, calories and now and then a note; and the body tracker
// of those years (a weight every morning, body fat weekly, the measurements monthly).
class SyntheticHistory
{
public:
    struct Options
    {
        int years = 10;
        int targetSets = 150000; // about this many sets in all
        QDate lastDay = QDate(2026, 3, 2);
        unsigned seed = 20260302;
    };

    struct Summary
    {
        int exercises = 0;
        int workouts = 0;
        int workoutRows = 0;
        int trainingDays = 0;
        int sets = 0;
        int trackerEntries = 0;
        // An exercise logged on the last day, as the set-logging screen would open it.
        QString todayExercise;
        QString todayWorkout;
        QString todayMuscleGroup;
        QString todayExerciseId;
        int todaySets = 0;
    };

    // Builds the tables as a grown installation has them (first form, then the later columns in
    // their order), the indexes, and the history, into the connection's database file.
    static Summary generate(DBConnection& connection, const Options& options);
    static Summary generate(DBConnection& connection) { return generate(connection, Options()); }
};

} // namespace tolvane::bench
