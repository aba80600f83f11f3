/*
 * Fills a database with years of made-up training data, repeatable from a seed. The schema comes
 * first, then in one transaction the exercise catalogue, the workouts of five successive
 * programmes, the logged sets and the body tracker, and the indexes last. Workouts hold positions
 * in the catalogue list and sessions hold positions in the workout lists, so each stage depends on
 * the one before. A first pass over the calendar settles which days are trained; only then can the
 * number of sets per exercise be worked out from the target.
 */
#include "support/SyntheticHistory.h"

#include "core/db/DBConnection.h"
#include "core/db/DBTransaction.h"
#include "core/db/DatabaseSchema.h"
#include "core/db/LocalWallClock.h"
#include "core/db/LocaleDecimal.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace tolvane::bench {

namespace {

// The later columns, in the order the migration steps append them.
const char* const kLaterColumns[][2] = {
    {"EXERCISE", "id"},
    {"WORKOUT", "exercise_musclegroup"}, {"WORKOUT", "target_set_nr"}, {"WORKOUT", "target_reps_nr"},
    {"WORKOUT", "exercise_id"}, {"WORKOUT", "workout_description"}, {"WORKOUT", "last_weight"},
    {"WORKOUT", "last_reps"}, {"WORKOUT", "last_note"}, {"WORKOUT", "superset"},
    {"LOG", "exercise_musclegroup"}, {"LOG", "exercise_id"}, {"LOG", "superset"},
};

// Workouts refer to an exercise by its position in the catalogue list; id is the text that goes
// into the tables.
struct CatalogueExercise
{
    QString name;
    QString group;
    QString primary;
    QString secondary;
    QString id;
    double startWeight; // kg a trained beginner would use
};

// Names are made by crossing equipment with movements, so count is reached only if it is no larger
// than the product of the two list sizes.
struct Family
{
    const char* group;
    QStringList equipment;
    QStringList movements;
    const char* primary;
    const char* secondary;
    double startWeight;
    int count;
};

// 409 exercises in the eight groups, named as a catalogue names them.
QList<CatalogueExercise> buildCatalogue(std::mt19937& random)
{
    const Family families[] = {
        {"Abdominals", {"Cable", "Decline", "Hanging", "Weighted", "Machine", "Stability Ball", "Bodyweight"},
         {"Crunch", "Leg Raise", "Russian Twist", "Plank", "Knee Tuck", "Woodchopper", "Sit-Up"},
         "Rectus Abdominis", "Obliques", 10, 40},
        {"Arms", {"Barbell", "Dumbbell", "EZ-Bar", "Cable", "Machine", "Resistance Band"},
         {"Curl", "Hammer Curl", "Preacher Curl", "Concentration Curl"}, "Biceps Brachii", "Brachialis", 12, 24},
        {"Arms", {"Barbell", "Dumbbell", "EZ-Bar", "Cable", "Machine", "Bench"},
         {"Triceps Extension", "Skull Crusher", "Kickback", "Pushdown", "Dips"}, "Triceps Brachii", "Anconeus", 15, 26},
        {"Arms", {"Barbell", "Dumbbell", "Cable", "Plate"},
         {"Wrist Curl", "Reverse Wrist Curl", "Reverse Curl", "Pinch Hold", "Wrist Roller"}, "Brachioradialis",
         "Forearm Flexors", 8, 20},
        {"Back", {"Barbell", "Dumbbell", "Cable", "Machine", "T-Bar", "Kettlebell", "Band-Assisted", "Weighted"},
         {"Row", "Pull-Up", "Pulldown", "Deadlift", "Shrug", "Pullover", "Good Morning", "Hyperextension"},
         "Latissimus Dorsi", "Trapezius", 40, 60},
        {"Chest", {"Barbell", "Dumbbell", "Cable", "Machine", "Smith Machine", "Kettlebell", "Band"},
         {"Bench Press", "Incline Bench Press", "Decline Bench Press", "Fly", "Incline Fly", "Floor Press",
          "Squeeze Press", "Crossover"},
         "Pectoralis Major", "Triceps Brachii", 40, 55},
        {"Shoulders", {"Barbell", "Dumbbell", "Cable", "Machine", "Kettlebell", "Smith Machine", "Band"},
         {"Shoulder Press", "Lateral Raise", "Front Raise", "Rear Delt Fly", "Upright Row", "Arnold Press",
          "Face Pull", "Push Press"},
         "Deltoid", "Trapezius", 20, 55},
        {"Legs", {"Barbell", "Dumbbell", "Machine", "Smith Machine", "Kettlebell", "Cable", "Trap-Bar", "Goblet",
                  "Single-Leg", "Safety-Bar"},
         {"Squat", "Lunge", "Leg Press", "Leg Extension", "Leg Curl", "Romanian Deadlift", "Calf Raise",
          "Hip Thrust", "Step-Up", "Split Squat"},
         "Quadriceps Femoris", "Gluteus Maximus", 50, 75},
        {"Cardio", {"Treadmill", "Outdoor", "Rowing Machine", "Stationary", "Elliptical", "Stair"},
         {"Run", "Walk", "Intervals", "Ride"}, "Heart", "Quadriceps Femoris", 5, 24},
        {"Stretch", {"Standing", "Seated", "Lying", "Kneeling", "Wall", "Band", "Doorway"},
         {"Hamstring Stretch", "Quad Stretch", "Chest Stretch", "Hip Flexor Stretch", "Calf Stretch",
          "Shoulder Stretch"},
         "Hamstrings", "Gluteus Maximus", 0, 30},
    };
    QList<CatalogueExercise> catalogue;
    int id = 100000;
    for (const Family& f : families) {
        QStringList names;
        for (const QString& movement : f.movements)
            for (const QString& equipment : f.equipment)
                names << equipment + ' ' + movement;
        // Shuffling before the cut gives a mix of movements; otherwise the first names would all
        // share the first movement. The ids do not depend on the shuffle and run from 100001 to
        // 100409.
        std::shuffle(names.begin(), names.end(), random);
        for (int i = 0; i < f.count && i < names.size(); ++i)
            catalogue << CatalogueExercise {names[i], f.group, f.primary, f.secondary, QString::number(++id),
                                            f.startWeight};
    }
    return catalogue;
}

// One workout, despite the name; a whole programme is the inner list that programmes() returns.
struct Programme
{
    QString workout;
    QStringList groups; // one catalogue group per entry, in order
};

// Programmes over the years, each a list of workouts that the user cycles through.
QList<QList<Programme>> programmes()
{
    const QStringList push {"Chest", "Chest", "Chest", "Shoulders", "Shoulders", "Shoulders", "Arms", "Arms", "Abdominals", "Stretch"};
    const QStringList pull {"Back", "Back", "Back", "Back", "Shoulders", "Arms", "Arms", "Arms", "Abdominals", "Stretch"};
    const QStringList legs {"Legs", "Legs", "Legs", "Legs", "Legs", "Legs", "Abdominals", "Abdominals", "Cardio", "Stretch"};
    return {
        {{"Full Body A", {"Legs", "Chest", "Back", "Shoulders", "Arms", "Arms", "Abdominals", "Legs", "Cardio"}},
         {"Full Body B", {"Legs", "Back", "Chest", "Shoulders", "Arms", "Legs", "Abdominals", "Back", "Stretch"}}},
        {{"Push", push}, {"Pull", pull}, {"Legs", legs}},
        {{"Push (Strength)", push}, {"Pull (Strength)", pull}, {"Legs (Strength)", legs}},
        {{"Upper A", {"Chest", "Back", "Chest", "Back", "Shoulders", "Shoulders", "Arms", "Arms", "Abdominals", "Stretch"}},
         {"Lower A", {"Legs", "Legs", "Legs", "Legs", "Legs", "Abdominals", "Abdominals", "Cardio", "Stretch"}},
         {"Upper B", {"Back", "Chest", "Back", "Chest", "Shoulders", "Arms", "Arms", "Arms", "Abdominals", "Stretch"}},
         {"Lower B", {"Legs", "Legs", "Legs", "Legs", "Legs", "Legs", "Abdominals", "Cardio", "Stretch"}}},
        {{"Chest & Triceps", {"Chest", "Chest", "Chest", "Chest", "Arms", "Arms", "Arms", "Abdominals", "Cardio", "Stretch"}},
         {"Back & Biceps", {"Back", "Back", "Back", "Back", "Arms", "Arms", "Arms", "Abdominals", "Cardio", "Stretch"}},
         {"Legs & Abs", {"Legs", "Legs", "Legs", "Legs", "Legs", "Abdominals", "Abdominals", "Abdominals", "Stretch"}},
         {"Shoulders & Arms", {"Shoulders", "Shoulders", "Shoulders", "Shoulders", "Arms", "Arms", "Arms", "Arms", "Stretch"}},
         {"Cardio & Core", {"Cardio", "Cardio", "Abdominals", "Abdominals", "Abdominals", "Abdominals", "Stretch", "Stretch"}}},
    };
}

// A prepared statement reused for many rows, values bound.
class Insert
{
public:
    Insert(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr); }
    ~Insert() { sqlite3_finalize(m_statement); }
    // A copy would finalize the same statement a second time.
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // Values are bound by position and as text, a null string as empty text. sqlite3_reset keeps
    // the bindings, so a call must pass a value for every placeholder, or the one from the row
    // before would be stored again.
    void run(const QStringList& values)
    {
        QList<QByteArray> utf8;
        for (const QString& v : values)
            utf8 << v.toUtf8();
        for (int i = 0; i < utf8.size(); ++i)
            sqlite3_bind_text(m_statement, i + 1, utf8[i].constData(), int(utf8[i].size()), SQLITE_TRANSIENT);
        sqlite3_step(m_statement);
        sqlite3_reset(m_statement);
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// Rounds to the nearest half kilogram: 41.3 doubles to 82.6, rounds to 83 and halves to 41.5.
QString weightText(double kg)
{
    return LocaleDecimal::pointText(std::round(kg * 2) / 2, 1); // plates of 1.25 kg a side
}

// The body tracker as a careful user keeps it: the name and the height once, a weight every
// morning (typed in a comma region, one decimal), body fat every Monday and the ten measurements
// on the first of every month, each entry a row of its own with its wall-clock date.
int writeBodyHistory(DBConnection& c, const QDate& first, qint64 totalDays, std::mt19937& random)
{
    int entries = 0;
    const auto jitter = [&](double spread) { return std::uniform_real_distribution<double>(-spread, spread)(random); };
    // A column name cannot be a bound parameter, so it is put into the SQL and a statement is
    // prepared for each call. The daily weight, the most frequent entry, uses a reused statement
    // instead and counts its rows itself.
    const auto write = [&](const char* column, const QDateTime& at, const QString& value) {
        Insert row(c.db(), QStringLiteral("INSERT INTO TRACKER (date, %1) VALUES (?, ?)").arg(QLatin1String(column)).toUtf8().constData());
        row.run({LocalWallClock::dateText(at), value});
        ++entries;
    };
    const auto commaText = [](double value) { return QString::asprintf("%.1f", value).replace('.', ','); };
    const QDateTime start(first, QTime(20, 0), QTimeZone::utc());
    write("lbm", start, QStringLiteral("Alex"));
    write("height", start, QStringLiteral("1,82"));
    const char* const measurements[] = {"neck",        "chest",      "waist",       "hips",        "biceps_left",
                                        "biceps_right", "tighs_left", "tighs_right", "calves_left", "calves_right"};
    const double sizes[] = {39, 102, 86, 98, 36, 36.5, 58, 58.5, 38, 38};
    Insert weight(c.db(), "INSERT INTO TRACKER (date, weight) VALUES (?, ?)");
    double kg = 88;
    for (qint64 d = 0; d < totalDays; ++d) {
        const QDate day = first.addDays(d);
        const double years = double(d) / 365.25;
        // A random walk of at most 0.3 kg a day with a pull of 1% of the distance to 82. At 88 the
        // pull is -0.06 kg, so the weight drifts down over months and then hovers around 82.
        kg = std::clamp(kg + jitter(0.3) + (82 - kg) * 0.01, 70.0, 95.0);
        // Between 06:10 and 06:50. Body fat follows 60 seconds later and the measurements from 120
        // seconds on, one second apart, so the entries of one morning have different times.
        const QDateTime morning(day, QTime(6, 30).addSecs(int(jitter(1200))), QTimeZone::utc());
        weight.run({LocalWallClock::dateText(morning), commaText(kg)});
        ++entries;
        if (day.dayOfWeek() == 1)
            write("body_fat", morning.addSecs(60), commaText(22 - years + jitter(0.8)));
        if (day.day() == 1) {
            for (size_t k = 0; k < std::size(measurements); ++k)
                write(measurements[k], morning.addSecs(120 + int(k)), commaText(sizes[k] + jitter(1)));
        }
    }
    return entries;
}

} // namespace

// Returns a default summary, with nothing generated, if the scope cannot be opened or the tables
// cannot be created.
SyntheticHistory::Summary SyntheticHistory::generate(DBConnection& c, const Options& options)
{
    Summary summary;
    DBScope scope(c);
    if (!scope || !DatabaseSchema::createTables(c))
        return summary;
    // ALTER TABLE appends, so the order of the array becomes the order of the columns. They must
    // exist before the Insert statements below are prepared, because SQLite refuses to prepare a
    // statement that names an unknown column.
    for (const auto& column : kLaterColumns)
        c.exec(QStringLiteral("ALTER TABLE %1 ADD '%2' TEXT").arg(QLatin1String(column[0]), QLatin1String(column[1])));
    DatabaseSchema::addLogColumnIfMissing(c, QStringLiteral("workout_time"));
    DatabaseSchema::addLogColumnIfMissing(c, QStringLiteral("calories"));

    // Every draw comes from this generator, so the same build repeats the same draws for a seed.
    // Adding, removing or moving one draw changes all the data that follows it.
    std::mt19937 random(options.seed);
    const auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    // Both ends are included, which is why the list picks below subtract 1 from the size.
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    const QList<CatalogueExercise> catalogue = buildCatalogue(random);
    // Group name to catalogue positions. The three Arms families fall into one pool of 70.
    QHash<QString, QList<int>> byGroup;
    for (int i = 0; i < catalogue.size(); ++i)
        byGroup[catalogue[i].group] << i;
    summary.exercises = int(catalogue.size());

    // One transaction around all the rows; SQLite would otherwise commit after each INSERT, which
    // is far slower.
    DBTransaction transaction(c);
    Insert exercise(c.db(), "INSERT INTO EXERCISE (name, musclegroup, primary_muscle, secondary_muscle, icon, image, "
                            "video, description, skill_level, id) VALUES (?, ?, ?, ?, ?, ?, 'video', ?, ?, ?)");
    for (const CatalogueExercise& e : catalogue)
        exercise.run({e.name, e.group, e.primary, e.secondary, e.id, e.id, e.name + " done with control.",
                      QStringLiteral("Intermediate"), e.id});

    // The workouts of every programme: the entries, a separator before the main block and the
    // finishing work. Workouts listed newest programme first.
    struct Entry
    {
        int exercise;
        QString workout;
    };
    const QList<QList<Programme>> phases = programmes();
    QList<QList<QList<Entry>>> phaseWorkouts; // phase -> workout -> entries
    Insert workoutRow(c.db(), "INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                              "exercise_musclegroup, target_set_nr, target_reps_nr, exercise_id, workout_description, "
                              "last_weight, last_reps, last_note, superset) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '', 'NO')");
    Insert workoutOwnRow(c.db(), "INSERT INTO WORKOUT (workout_name, order_nr, is_separator, workout_description) "
                                 "VALUES (?, ?, 'NO', ?)");
    // Counts down through the workouts in programme order: five programmes start it at 25 and the
    // 17 workouts take 25 to 9. The newest programme thus gets the lowest numbers.
    int listPosition = int(phases.size() * 5);
    for (const QList<Programme>& phase : phases) {
        QList<QList<Entry>> workouts;
        for (const Programme& p : phase) {
            const QString description = QStringLiteral("%1, part of a %2-day split").arg(p.workout).arg(phase.size());
            workoutOwnRow.run({p.workout, QString::number(listPosition--), description});
            QList<Entry> entries;
            int order = 0;
            workoutRow.run({p.workout, QStringLiteral("Main block"), QString::number(order++), "YES", "musclegroup", "",
                            "", "id", description});
            for (int k = 0; k < p.groups.size(); ++k) {
                const QList<int>& pool = byGroup[p.groups[k]];
                int pick = pool[between(0, int(pool.size()) - 1)];
                // Draws again until the exercise is new to this workout. This ends only because
                // each pool is larger than the number taken from it: at most 6 from one group,
                // while the smallest pool, Cardio, holds 24.
                while (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.exercise == pick; }))
                    pick = pool[between(0, int(pool.size()) - 1)];
                entries << Entry {pick, p.workout};
                // Placed before the third exercise from the end. With ten groups the main
                // separator has order 0, seven exercises take 1 to 7, this row takes 8 and the
                // last three take 9 to 11.
                if (k == p.groups.size() - 3)
                    workoutRow.run({p.workout, QStringLiteral("Finisher"), QString::number(order++), "YES",
                                    "musclegroup", "", "", "id", description});
                const CatalogueExercise& e = catalogue[pick];
                workoutRow.run({p.workout, e.name, QString::number(order++), "NO", e.group,
                                chance(0.5) ? QString::number(between(3, 5)) : QString(),
                                chance(0.5) ? QStringLiteral("%1 reps.").arg(between(6, 15)) : QString(), e.id,
                                description});
                summary.workoutRows += 1;
            }
            // The workout's own row and the two separators. This count holds only for a workout of
            // at least three groups, since a shorter one gets no Finisher row.
            summary.workoutRows += 3;
            workouts << entries;
            ++summary.workouts;
        }
        phaseWorkouts << workouts;
    }

    // The sessions: five or six days a week, two weeks off each summer and at new year, now and
    // then a sick week; each programme runs for an equal share of the years.
    const QDate first = options.lastDay.addYears(-options.years).addDays(1);
    // Both ends count, hence the + 1. For one year ending on 31 December, first is 1 January of
    // the same year and the total is 365 or 366.
    const qint64 totalDays = first.daysTo(options.lastDay) + 1;
    // phase and workout are the two indexes into phaseWorkouts.
    struct Session
    {
        QDate day;
        int phase;
        int workout;
    };
    QList<Session> sessions;
    // One counter per programme, advanced only on trained days, so the rotation resumes after a
    // break with the workout that was due.
    QList<int> nextWorkout(phases.size(), 0);
    bool sick = false;
    for (qint64 d = 0; d < totalDays; ++d) {
        const QDate day = first.addDays(d);
        // Drawn on Mondays and kept until the next one, so an illness lasts a whole week.
        if (day.dayOfWeek() == 1)
            sick = chance(0.03);
        const bool holiday = (day.month() == 8 && day.day() <= 14) || (day.month() == 12 && day.day() >= 24)
            || (day.month() == 1 && day.day() <= 6);
        const bool restDay = day.dayOfWeek() == 7 || (day.dayOfWeek() == 3 && chance(0.6));
        // The last day is trained even on a Sunday or a holiday, since the today fields of the
        // summary are taken from its session.
        if (day != options.lastDay && (sick || holiday || restDay || chance(0.04)))
            continue;
        // Splits the days into equal shares. With 3650 days and five programmes, day 729 gives
        // 3645 / 3650 = 0 and day 730 gives 3650 / 3650 = 1.
        const int phase = std::min(int(phases.size()) - 1, int(d * phases.size() / totalDays));
        sessions << Session {day, phase, nextWorkout[phase]++ % int(phases[phase].size())};
    }
    summary.trainingDays = int(sessions.size());
    // Sets per exercise so that the whole comes to about the target: one set for cardio, one
    // exercise in twenty skipped.
    double strengthEntries = 0;
    for (const Session& s : sessions) {
        // An entry counts as 0.95 because 5% are skipped when logging; the two figures must change
        // together. Cardio counts as nothing, as its single set does not scale with the target.
        for (const Entry& entry : phaseWorkouts[s.phase][s.workout])
            strengthEntries += catalogue[entry.exercise].group == QLatin1String("Cardio") ? 0.0 : 0.95;
    }
    // With a target of 19000 and 5000 strength entries, 19000 / 4750 gives 4 sets each, which
    // logging varies from 3 to 5. Cardio and the loose sets come on top, so the total lands near
    // the target, not on it. The lower bound of 1 avoids a division by zero.
    const double setsPerEntry = double(options.targetSets) / std::max(1.0, strengthEntries);

    Insert logRow(c.db(), "INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, "
                          "exercise_musclegroup, exercise_id, superset, workout_time, calories) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'NO', ?, ?)");
    const QStringList notes {"felt strong", "slow negatives", "left shoulder tight", "new grip", "paused reps",
                             "with belt", "last set to failure", "tempo 3-1-1", "it's getting easier"};
    const double bodyWeight = 82;
    for (const Session& s : sessions) {
        const double years = double(first.daysTo(s.day)) / 365.25;
        QDateTime at(s.day, QTime(between(6, 16), between(0, 59)), QTimeZone::utc());
        for (const Entry& entry : phaseWorkouts[s.phase][s.workout]) {
            if (chance(0.05))
                continue; // skipped today
            const CatalogueExercise& e = catalogue[entry.exercise];
            const bool cardio = e.group == QLatin1String("Cardio");
            const int sets = cardio ? 1 : std::max(1, int(std::lround(setsPerEntry + between(-1, 1))));
            // Progress is quick at first and then flattens. From 40 kg the factor is about 1.42
            // after one year (57 kg) and 2.44 after ten (98 kg). The bool from chance counts as 0
            // or 1, so the day's form is either 0.95 or 1.05, with nothing between.
            const double working = e.startWeight * (1.0 + 0.6 * std::log1p(years)) * (0.95 + 0.1 * chance(0.5));
            // About one entry in 500 is logged under this other name; such an entry cannot become
            // today's exercise below.
            const QString workout = chance(0.002) ? QStringLiteral("Logs without workout") : entry.workout;
            for (int k = 1; k <= sets; ++k) {
                const int seconds = cardio ? between(900, 2700) : between(45, 150);
                // The clock moves on by the set and a pause before the row is written, so the
                // dates rise strictly within a session.
                at = at.addSecs(seconds + between(60, 180));
                // The last set is the heaviest and each earlier one is 4% of the working weight
                // lighter: four sets at 100 kg give 88, 92, 96 and 100. Exercises without a start
                // weight store empty text.
                const QString weight = cardio ? LocaleDecimal::pointText(between(30, 120) / 10.0, 1)
                    : e.startWeight == 0 ? QString() : weightText(working * (1.0 - 0.04 * (sets - k)));
                // For cardio the reps column holds whole minutes, 15 to 45.
                const QString reps = cardio ? QString::number(seconds / 60) : QString::number(between(5, 15));
                // 120 seconds at 82 kg give 120 * 5.47 / 60 = 10.9, stored as 11.
                const double kcal = std::round(seconds * (bodyWeight / 15.0) / 60.0);
                logRow.run({e.name, workout, QStringLiteral(" %1").arg(k), weight, reps,
                            chance(0.08) ? notes[between(0, int(notes.size()) - 1)] : QString(),
                            LocalWallClock::dateText(at), e.group, e.id,
                            QString::asprintf("%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60),
                            QString::asprintf("%.0f", kcal)});
                ++summary.sets;
            }
            // The first strength exercise that was not skipped on the last day wins, as later ones
            // find todayExercise filled. todaySets is the number of sets just logged for it.
            if (s.day == options.lastDay && !cardio && summary.todayExercise.isEmpty() && workout == entry.workout) {
                summary.todayExercise = e.name;
                summary.todayWorkout = workout;
                summary.todayMuscleGroup = e.group;
                summary.todayExerciseId = e.id;
                summary.todaySets = sets;
            }
        }
    }
    // A few sets logged from an exercise's detail, outside any workout.
    for (int i = 0; i < 200; ++i) {
        const CatalogueExercise& e = catalogue[between(0, int(catalogue.size()) - 1)];
        // The day is drawn from the whole span, rest days included, so these rows are not in date
        // order with those before them.
        const QDateTime at(first.addDays(between(0, int(totalDays) - 1)), QTime(12, 0), QTimeZone::utc());
        logRow.run({e.name, QStringLiteral("sommmmme workkkkkout"), QStringLiteral(" 1"), weightText(e.startWeight),
                    "10", QString(), LocalWallClock::dateText(at), e.group, e.id, "00:00:00", QString()});
        ++summary.sets;
    }
    // Runs after all the log draws, so a change in the tracker's draws leaves the workouts and the
    // log as they were.
    summary.trackerEntries = writeBodyHistory(c, first, totalDays, random);
    transaction.commit();

    // Built once over the finished tables, which costs less than updating the indexes with every
    // inserted row.
    DatabaseSchema::createIndexes(c);
    return summary;
}

} // namespace tolvane::bench
