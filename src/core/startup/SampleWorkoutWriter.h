#pragma once

#include <QString>

class DBBatch;
class DBConnection;

// The sample workout that a new user finds in the Workouts tab: a three-day split of nine
// catalogue exercises under three day separators, and the nine EXERCISE rows it refers to, with
// every text localized when it is written. Works on the connection it is given (the application
// delegate's).
class SampleWorkoutWriter
{
public:
    explicit SampleWorkoutWriter(DBConnection& connection);

    // Writes the thirteen WORKOUT rows and then the nine EXERCISE rows in one transaction, unless
    // the sample workout is there already (so a step that is run again never writes it twice; the
    // test is made inside the transaction, so two instances never both write it). A statement that
    // fails undoes the whole sample, so a repeat finds none of it. True when the sample is there.
    bool demoWorkout();

    // The workout's own row: workout_exercise_name NULL, order_nr "0", is_separator "NO".
    static bool insertNameForDemoWorkoutAndWorkoutDescription(DBBatch& batch, const QString& name,
                                                              const QString& description);

    static QString sampleWorkoutName();
    bool isWritten();

private:
    DBConnection& m_connection;
};
