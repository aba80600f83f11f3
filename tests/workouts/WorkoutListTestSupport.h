#pragma once

#include "support/TestDatabase.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace tolvane::test {

// A workout as the tests put it into WORKOUT: its own row at an order number, then entries (and
// separators, titled "Separator ...") at their order numbers; the entries' exercises go into EXERCISE.
struct TestWorkout
{
    QString name;
    QString order;
    QStringList rowOrders = {};
    QString description = QStringLiteral("A description");
};

inline void addWorkout(const TestWorkout& w)
{
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, order_nr, is_separator, workout_description) "
                        "VALUES (?, ?, 'NO', ?)",
                        {w.name, w.order, w.description}));
    for (int i = 0; i < w.rowOrders.size(); ++i) {
        const bool separator = i % 3 == 2;
        ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                            "exercise_musclegroup, target_set_nr, target_reps_nr, exercise_id, workout_description, "
                            "last_weight, last_reps, last_note, superset) "
                            "VALUES (?, ?, ?, ?, ?, '', '', ?, ?, '', '', '', 'NO')",
                            {w.name, (separator ? "Separator " : "Entry ") + w.rowOrders[i], w.rowOrders[i],
                             separator ? "YES" : "NO", separator ? "musclegroup" : "Legs",
                             separator ? QVariant() : QVariant("100059"), w.description}));
        // An entry of the catalogue, so that a rows screen showing it finds nothing broken.
        if (!separator) {
            ASSERT_TRUE(execute("INSERT OR IGNORE INTO EXERCISE (name, musclegroup, icon) VALUES (?, 'Legs', 'Barbell-Squat')",
                                {"Entry " + w.rowOrders[i]}));
        }
    }
}

inline void logSet(const QString& exercise, const QString& workout)
{
    ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date) "
                        "VALUES (?, ?, '1', '50', '10', '', '2026-03-02 08:10:00 +0000')",
                        {exercise, workout}));
}

// The workout names of WORKOUT's rows and of LOG's rows, each with its row count.
inline QList<QStringList> namesInTables()
{
    return tableRows("SELECT 'WORKOUT', workout_name, COUNT(*) FROM WORKOUT GROUP BY workout_name "
                     "UNION ALL SELECT 'LOG', workout_name, COUNT(*) FROM LOG GROUP BY workout_name ORDER BY 1, 2");
}

} // namespace tolvane::test
