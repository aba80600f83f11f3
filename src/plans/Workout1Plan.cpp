/*
 * Spells out the four-day gym split in full: the exercises with their muscles, and the rows that
 * place them on the days. Rows are the day separators followed by the exercise entries, and both
 * kinds share one numbering, which is what ties an entry to its day. An exercise and its entry
 * repeat the same id, key and group, so the two lists have to be edited together.
 */
#include "plans/Workout1Plan.h"

using Row = PlanDefinition::Row;

// A separator's position is lower than those of its day's entries: 0 comes before 1 to 7, 8 before
// 9 to 14, 15 before 16 to 21, and 23 before 24 to 29. The three words fill the three "%@" of the
// format in turn, so the first line reads as "Monday: Shoulders + Abdominals" before any
// translation. Adding an entry to a day that has no free number means moving the later separators
// and entries as well.
QList<PlanDefinition::Row> Workout1Plan::daySeparators()
{
    return {
        Row::separator("0", "%@: %@ + %@", {"Monday", "Shoulders", "Abdominals"}),
        Row::separator("8", "%@: %@ + %@", {"Tuesday", "Chest", "Biceps"}),
        Row::separator("15", "%@: %@ + %@", {"Thursday", "Back", "Triceps"}),
        Row::separator("23", "%@: %@ + %@", {"Friday", "Legs", "Abdominals"}),
    };
}

// Unlike the three-day split, which names catalogue ids, this plan carries the exercise data
// itself, so nothing has to be looked up to fill in names or muscles.
PlanDefinition Workout1Plan::definition()
{
    PlanDefinition plan;
    plan.extraId = QStringLiteral("workout1");
    plan.consoleLine = QStringLiteral("insert Wworkout 1");
    plan.workouts = {PlanDefinition::Workout::fromKeys(
        QStringLiteral("workout1ExtraName"), QStringLiteral("workout1WorkoutDescription"))};
    // The fields are id, key, group, primary and secondary muscle. The group is broader than the
    // words of the separators: the biceps and triceps exercises are both filed under "Arms",
    // though their days are headed "Biceps" and "Triceps". Where no second muscle is named, the
    // primary one is repeated, as for "crunches".
    plan.exercises = {
        {"100050", "Machine-Shoulder-Military-Press", "Shoulders", "Deltoid", "Trapezius"},
        {"100045", "Bent-Over-Low-Pulley-Side-Lateral", "Shoulders", "Deltoid", "Trapezius"},
        {"100049", "Front-Cable-Raise", "Shoulders", "Deltoid", "Deltoid"},
        {"100086", "Dumbbell-Lying-Rear-Lateral-Raise", "Shoulders", "Deltoid", "Trapezius"},
        {"100075", "Dumbbell-Shrug", "Shoulders", "Trapezius", "Trapezius"},
        {"10003", "crunches", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"10005", "leg-raise", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"10007", "side-bend", "Abdominals", "External Oblique", "External Oblique"},
        {"10002", "cross-body-crunch", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"100029", "Dumbbell-Incline-Bench-Press", "Chest", "Pectoralis Major", "Triceps Brachii"},
        {"100025", "bench-press", "Chest", "Pectoralis Major", "Triceps Brachii"},
        {"100097", "Chest-Dips", "Chest", "Pectoralis Major", "Triceps Brachii"},
        {"100031", "Dumbbell-Pullover", "Chest", "Pectoralis Major", "Deltoid"},
        {"1000158", "Bicep-Curls-Machine", "Arms", "Biceps Brachii", "Brachioradialis"},
        {"100010", "alternate-hammer-curl", "Arms", "Biceps Brachii", "Brachioradialis"},
        {"100039", "Lat-Pulldown", "Back", "Latissimus Dorsi", "Biceps Brachii"},
        {"100040", "Seated-Cable-Rows", "Back", "Latissimus Dorsi", "Biceps Brachii"},
        {"100035", "Hyperextensions", "Back", "Latissimus Dorsi", "Gluteus Maximus"},
        {"100037", "T-Bar-Row", "Back", "Latissimus Dorsi", "Biceps Brachii"},
        {"1000152", "Triceps-Pushdown-Rope-Attachment", "Arms", "Triceps Brachii", "Flexor Carpi Ulnaris"},
        {"1000142", "Seated-Overhead-Barbell-Triceps-Extension", "Arms", "Triceps Brachii",
            "Brachioradialis"},
        {"100061", "Leg-Press", "Legs", "Quadriceps Femoris", "Gastrocnemius"},
        {"100060", "Leg-Extensions", "Legs", "Quadriceps Femoris", "Gastrocnemius"},
        {"100064", "Seated-Calf-Raise", "Legs", "Gastrocnemius", "Tibialis Anterior"},
        {"1000229", "Lying-Machine-Squat", "Legs", "Quadriceps Femoris", "Gluteus Maximus"},
    };
    // The separators go in first as a block, so the list as a whole is not in order of position.
    plan.rows = daySeparators();
    // The entries stand in the order of the exercises above, not of the workout; the first
    // argument gives the place. "crunches" has 28 and so belongs to Friday, while "leg-raise"
    // right after it has 6 and belongs to Monday. The last argument is the exercise's id and has
    // to match the one in the list above.
    plan.rows += {
        Row::entry("1", "Machine-Shoulder-Military-Press", "Shoulders", "3", "10 %@", "100050"),
        Row::entry("2", "Bent-Over-Low-Pulley-Side-Lateral", "Shoulders", "3", "10 %@", "100045"),
        Row::entry("3", "Front-Cable-Raise", "Shoulders", "3", "10 %@", "100049"),
        Row::entry("4", "Dumbbell-Lying-Rear-Lateral-Raise", "Shoulders", "3", "10 %@", "100086"),
        Row::entry("5", "Dumbbell-Shrug", "Shoulders", "3", "10 %@", "100075"),
        Row::entry("28", "crunches", "Abdominals", "2", "15 %@", "10003"),
        Row::entry("6", "leg-raise", "Abdominals", "2", "15 %@", "10005"),
        Row::entry("29", "side-bend", "Abdominals", "2", "15 %@", "10007"),
        Row::entry("7", "cross-body-crunch", "Abdominals", "2", "15 %@", "10002"),
        Row::entry("10", "Dumbbell-Incline-Bench-Press", "Chest", "3", "10 %@", "100029"),
        Row::entry("9", "bench-press", "Chest", "3", "10 %@", "100025"),
        Row::entry("11", "Chest-Dips", "Chest", "3", "10 %@", "100097"),
        Row::entry("12", "Dumbbell-Pullover", "Chest", "3", "10 %@", "100031"),
        Row::entry("13", "Bicep-Curls-Machine", "Arms", "3", "10 %@", "1000158"),
        Row::entry("14", "alternate-hammer-curl", "Arms", "3", "10 %@", "100010"),
        Row::entry("16", "Lat-Pulldown", "Back", "3", "10 %@", "100039"),
        Row::entry("17", "Seated-Cable-Rows", "Back", "3", "10 %@", "100040"),
        Row::entry("19", "Hyperextensions", "Back", "3", "10 %@", "100035"),
        Row::entry("18", "T-Bar-Row", "Back", "3", "10 %@", "100037"),
        Row::entry("21", "Triceps-Pushdown-Rope-Attachment", "Arms", "3", "10 %@", "1000152"),
        Row::entry("20", "Seated-Overhead-Barbell-Triceps-Extension", "Arms", "3", "10 %@", "1000142"),
        Row::entry("24", "Leg-Press", "Legs", "3", "10 %@", "100061"),
        Row::entry("25", "Leg-Extensions", "Legs", "3", "10 %@", "100060"),
        Row::entry("26", "Seated-Calf-Raise", "Legs", "3", "10 %@", "100064"),
        Row::entry("27", "Lying-Machine-Squat", "Legs", "3", "10 %@", "1000229"),
    };
    return plan;
}
