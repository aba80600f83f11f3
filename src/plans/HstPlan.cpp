/*
 * Builds the HST plan, the preparation and three cycles, as one definition with four workouts. Two
 * constant tables hold the exercises in row order, and a loop over the workouts turns them into
 * rows, so the cycles differ only in their repetitions. The loop index ties everything together:
 * it selects the repetitions and is stored in each row as the index into the workouts list.
 */
#include "plans/HstPlan.h"

#include "core/TextFormat.h"

#include "platform/foundation/Bundle.h"

using platform::defaultTableText;
using Row = PlanDefinition::Row;

namespace {

// What a row needs to name its exercise; the muscles are given only in the plan's exercise list,
// under the same id.
struct Strength
{
    const char* key;
    const char* group;
    const char* id;
};

// In the order of every workout's rows.
const Strength kStrength[] = {
    {"Barbell-Incline-Bench-Press", "Chest", "100033"}, {"Dumbbell-Shoulder-Press", "Shoulders", "100048"},
    {"Dumbbell-Shrug", "Shoulders", "100075"},          {"Barbell-Rear-Delt-Row", "Back", "1000267"},
    {"Barbell-Squat", "Legs", "100059"},                {"Seated-Calf-Raise", "Legs", "100064"},
    {"EZ-Bar-Curl", "Arms", "1000171"},                 {"Triceps-Pushdown", "Arms", "1000151"},
};
const Strength kAbdominals[] = {
    {"crunches", "Abdominals", "10003"},
    {"leg-raise", "Abdominals", "10005"},
    {"side-bend", "Abdominals", "10007"},
};

} // namespace

PlanDefinition HstPlan::definition()
{
    PlanDefinition plan;
    plan.extraId = QStringLiteral("hstworkout");
    plan.consoleLine = QStringLiteral("insert HST Workout");

    // The preparation takes the first description; each cycle the one after its own number. The
    // cycle names need the one "%@" of "hstworkoutName", or the three would share one name.
    const QString cycleName = defaultTableText(QStringLiteral("hstworkoutName"));
    // The number in the key is one ahead of the cycle: description(1) is the preparation's text,
    // and cycle 1 uses "hstworkoutCycle2Description".
    const auto description = [](int n) {
        return defaultTableText(QStringLiteral("hstworkoutCycle%1Description").arg(n));
    };
    // The position in this list is the workout index used by the loop below, so reordering it
    // would attach rows to the wrong workout.
    plan.workouts = {
        {TextFormat::fill(QStringLiteral("HST - %@"), {defaultTableText(QStringLiteral("preparation"))}),
         description(1), QStringLiteral("11111")},
        {TextFormat::fill(cycleName, {QStringLiteral("1")}), description(2), QStringLiteral("11112")},
        {TextFormat::fill(cycleName, {QStringLiteral("2")}), description(3), QStringLiteral("11113")},
        {TextFormat::fill(cycleName, {QStringLiteral("3")}), description(4), QStringLiteral("11114")},
    };
    plan.exercises = {
        {"100033", "Barbell-Incline-Bench-Press", "Chest", "Pectoralis Major", "Triceps Brachii"},
        {"100048", "Dumbbell-Shoulder-Press", "Shoulders", "Deltoid", "Trapezius"},
        {"100075", "Dumbbell-Shrug", "Shoulders", "Trapezius", "Trapezius"},
        {"1000267", "Barbell-Rear-Delt-Row", "Back", "Latissimus Dorsi", "Biceps Brachii"},
        {"100059", "Barbell-Squat", "Legs", "Quadriceps Femoris", "Gluteus Maximus"},
        {"100064", "Seated-Calf-Raise", "Legs", "Gastrocnemius", "Tibialis Anterior"},
        {"1000171", "EZ-Bar-Curl", "Arms", "Biceps Brachii", "Brachioradialis"},
        {"1000151", "Triceps-Pushdown", "Arms", "Triceps Brachii", "Triceps Brachii"},
        {"10003", "crunches", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"10007", "side-bend", "Abdominals", "External Oblique", "External Oblique"},
        {"10005", "leg-raise", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
    };

    // Workout 0 (preparation) without targets; cycles 1 to 3 at two sets of these repetitions.
    const char* const strengthReps[] = {nullptr, "15 %@", "10 %@", "5 %@"};
    // Gives 41 rows: 8 for the preparation and 11 for each of the three cycles.
    for (int workout = 0; workout < 4; ++workout) {
        // Numbering restarts at 1 for each workout; in a cycle the strength rows take 1 to 8 and
        // the abdominal rows 9 to 11.
        int order = 0;
        // Null repetitions leave both sets and repetitions empty, meaning no target. The workout
        // index is set afterwards because Row::entry leaves it at 0, which would put every row in
        // the preparation.
        const auto add = [&](const Strength& s, const char* reps) {
            Row row = Row::entry(QString::number(++order), s.key, s.group, reps ? QStringLiteral("2") : QString(),
                                 reps ? QString::fromLatin1(reps) : QString(), s.id);
            row.workout = workout;
            plan.rows << row;
        };
        for (const Strength& s : kStrength)
            add(s, strengthReps[workout]);
        if (workout == 0)
            continue;
        for (const Strength& s : kAbdominals)
            add(s, "20 %@");
    }
    return plan;
}
