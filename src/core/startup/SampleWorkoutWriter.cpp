/*
 * Writes a ready-made workout and the exercises it names from a constant table, as one batch that
 * goes in whole or not at all. demoWorkout opens the connection, asks isWritten whether the
 * workout's own row is there, then sends the WORKOUT rows and after them the EXERCISE rows,
 * leaving at the first statement that fails. isWritten recognizes the sample by the row that
 * insertNameForDemoWorkoutAndWorkoutDescription writes, so the two must agree on its shape.
 */
#include "core/startup/SampleWorkoutWriter.h"

#include "core/db/DBBatch.h"
#include "core/db/DBConnection.h"
#include "core/startup/CatalogueRowWriter.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"

using platform::defaultTableText;
using platform::uiText;

namespace {

struct Entry
{
    const char* stem; // name key is stem + "N", description key stem + "D"
    const char* musclegroup;
    const char* primaryMuscle;
    const char* secondaryMuscle;
    const char* id;
};

// In workout order: three per day.
constexpr Entry kEntries[] = {
    {"Dumbbell-Shoulder-Press", "Shoulders", "Deltoid", "Trapezius", "100048"},
    {"barbell-upright-rows", "Shoulders", "Deltoid", "Trapezius", "100043"},
    {"Side-Lateral-Raise", "Shoulders", "Deltoid", "Trapezius", "100052"},
    {"Dumbbell-Bench-Press", "Chest", "Pectoralis Major", "Triceps Brachii", "100030"},
    {"Decline-Dumbbell-Bench-Press", "Chest", "Pectoralis Major", "Triceps Brachii", "100028"},
    {"Butterfly", "Chest", "Pectoralis Major", "Pectoralis Major", "100026"},
    {"Leg-Extensions", "Legs", "Quadriceps Femoris", "Gastrocnemius", "100060"},
    {"Barbell-Squat", "Legs", "Quadriceps Femoris", "Gluteus Maximus", "100059"},
    {"Thigh-Abductor", "Legs", "Gluteus Maximus", "Quadriceps Femoris", "100062"},
};

QString nameOf(const Entry& e) { return defaultTableText(QLatin1String(e.stem) + QLatin1Char('N')); }

QString separatorTitle(const QString& day, const QString& group) { return QStringLiteral("%1 - %2").arg(day, group); }

} // namespace

SampleWorkoutWriter::SampleWorkoutWriter(DBConnection& connection)
    : m_connection(connection)
{
}

QString SampleWorkoutWriter::sampleWorkoutName() { return defaultTableText(QStringLiteral("SampleWorkoutName")); }

// workout_exercise_name is left out of the statement, so it stays NULL; exercise and separator
// rows fill it, which lets isWritten tell this row from them.
bool SampleWorkoutWriter::insertNameForDemoWorkoutAndWorkoutDescription(DBBatch& batch, const QString& name,
                                                                        const QString& description)
{
    return batch.exec(QStringLiteral("INSERT OR REPLACE INTO WORKOUT (workout_name, order_nr, is_separator, "
                                     "workout_description) VALUES (?, '0', 'NO', ?)"),
                      {name, description});
}

bool SampleWorkoutWriter::isWritten()
{
    // Opens the connection for a call from outside; within demoWorkout it nests in the scope
    // already held there.
    DBScope scope(m_connection);
    // A query that fails reads as a count of 0, so the sample then counts as not written.
    return m_connection.firstText(QStringLiteral("SELECT COUNT(*) FROM WORKOUT WHERE workout_name = ? AND "
                                                 "workout_exercise_name IS NULL"),
                                  {sampleWorkoutName()}, DBFailure::Continue)
               .value_or(QStringLiteral("0"))
        != QLatin1String("0");
}

bool SampleWorkoutWriter::demoWorkout()
{
    platform::ConsoleLog::log(QStringLiteral("demo Workout method"));
    DBScope scope(m_connection);
    if (!scope)
        return false;
    DBBatch batch(m_connection, DBBatch::Mode::AllOrNothing);
    // Nothing has gone into the batch yet, so it can be dropped without a commit.
    if (isWritten())
        return true;
    const QString workout = sampleWorkoutName();
    const QString description = defaultTableText(QStringLiteral("SampleWorkoutDescription"));
    const QString reps = QStringLiteral("15 %1").arg(uiText("Reps", "reps."));

    // The index must stay within kEntries, 0 to 8. Each exercise gets 4 sets of 15 repetitions,
    // and the workout's description is repeated in its row.
    auto entry = [&](int index, const char* orderNr) {
        const Entry& e = kEntries[index];
        return CatalogueRowWriter::
            insertDBWorkoutWithNameAndExerciseNameAndOrderNrAndSeparatorAndExerciseMuscleGroupAndTargetSetsAndTargetRepsAndExerciseIDAndWorkoutDescription(
                batch, workout, nameOf(e), QLatin1String(orderNr), QStringLiteral("NO"), QLatin1String(e.musclegroup),
                QStringLiteral("4"), reps, QLatin1String(e.id), description);
    };
    // A separator keeps its title where an exercise row has the exercise name, and the words
    // "musclegroup" and "id" fill columns that mean nothing for it, so is_separator tells the two
    // kinds apart, not a missing id. The first day has 0 for its title and 1 to 3 for its
    // exercises, the second 4 and 5 to 7, the third 8 and 9 to 11.
    auto header = [&](const QString& title, const char* orderNr, const char* sets, const char* repsText) {
        return CatalogueRowWriter::
            insertDBWorkoutWithNameAndExerciseNameAndOrderNrAndSeparatorAndExerciseMuscleGroupAndTargetSetsAndTargetRepsAndExerciseIDAndWorkoutDescription(
                batch, workout, title, QLatin1String(orderNr), QStringLiteral("YES"), QStringLiteral("musclegroup"),
                QLatin1String(sets), QLatin1String(repsText), QStringLiteral("id"), description);
    };
    // The rows in the order in which they are written; the order numbers put each separator first.
    const bool written = insertNameForDemoWorkoutAndWorkoutDescription(batch, workout, description)
        && entry(0, "1") && entry(1, "2") && entry(2, "3")
        && header(separatorTitle(uiText("Monday", "Monday"), uiText("Shoulders", "Shoulders")), "0", "4", "0")
        && entry(3, "5") && entry(4, "6") && entry(5, "7")
        && header(separatorTitle(uiText("Wednesday", "Wednesday"), uiText("Chest", "Chest")), "4", "", "")
        && entry(6, "9") && entry(7, "10") && entry(8, "11")
        && header(separatorTitle(uiText("Friday", "Friday"), uiText("Legs", "Legs")), "8", "", "");
    if (!written)
        return false;
    // These rows go into the same batch, so the workout never stands without its exercises; the
    // ids match those in the WORKOUT rows because both come from kEntries.
    for (const Entry& e : kEntries) {
        const QString stem = QLatin1String(e.stem);
        if (!CatalogueRowWriter::
                insertRecordIntoTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
                    batch, QStringLiteral("Exercise"), nameOf(e), QLatin1String(e.musclegroup),
                    QLatin1String(e.primaryMuscle), QLatin1String(e.secondaryMuscle), stem, stem,
                    QStringLiteral("video"), defaultTableText(stem + QLatin1Char('D')), QStringLiteral("skill"),
                    QLatin1String(e.id)))
            return false;
    }
    return batch.commit();
}
