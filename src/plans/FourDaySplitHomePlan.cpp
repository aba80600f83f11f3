/*
 * Builds the home version of the four-day split as data: one workout, its catalogue exercises and
 * its rows. The day separators come from Workout1Plan, and the plan's own entries are appended to
 * them. Exercises and entries are two parallel lists of twenty-one, joined by id and key. The
 * finished definition is returned by value for the installer to write.
 */
#include "plans/FourDaySplitHomePlan.h"

#include "plans/Workout1Plan.h"

using Row = PlanDefinition::Row;

// Texts are looked up during the call, so the definition holds the wording of the language active
// at that moment and does not follow a later change.
PlanDefinition FourDaySplitHomePlan::definition()
{
    PlanDefinition plan;
    plan.extraId = QStringLiteral("4daysplithome");
    plan.consoleLine = QStringLiteral("insert 4daysplithome");
    plan.workouts = {PlanDefinition::Workout::fromKeys(
        QStringLiteral("4daysplithomeExtraName"), QStringLiteral("4daysplithomeWorkoutDescription"))};
    // One line for each entry below, in the same sequence. An exercise added to only one of the
    // lists would leave either a catalogue entry without a row or a row whose id this plan does
    // not supply.
    plan.exercises = {
        {"100044", "Arnold-Press", "Shoulders", "Deltoid", "Trapezius"},
        {"100090", "Front-Dumbbell-Raise", "Shoulders", "Deltoid", "Deltoid"},
        {"1000305", "6-Dumbell-Rear-Fly", "Shoulders", "Trapezius", "Deltoid"},
        {"1000301", "2-Sit-Up", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"1000342", "43-Flat-Bench-Leg-Pull-In", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"1000329", "30-Crunches-Floor", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"1000320", "21-Air-Bike", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"100029", "Dumbbell-Incline-Bench-Press", "Chest", "Pectoralis Major", "Triceps Brachii"},
        {"100030", "Dumbbell-Bench-Press", "Chest", "Pectoralis Major", "Triceps Brachii"},
        {"1000379", "84-Hammer-Grip-Incline-Dumbbell-Press", "Chest", "Pectoralis Major", "Triceps Brachii"},
        {"100084", "Dumbbell-Flys", "Chest", "Pectoralis Major", "Deltoid"},
        {"100011", "biceps-curl", "Arms", "Biceps Brachii", "Brachioradialis"},
        {"100014", "concentration-curl", "Arms", "Biceps Brachii", "Brachioradialis"},
        {"1000356", "59-Bench-Two-Arm-Dumbbell-Row", "Back", "Infraspinatus", "Latissimus Dorsi"},
        {"100036", "Rear-Deltoid-Row", "Back", "Latissimus Dorsi", "Biceps Brachii"},
        {"1000349", "52-Bent-Over-Two-Dumbbell-Row", "Back", "Infraspinatus", "Latissimus Dorsi"},
        {"100016", "triceps-press", "Arms", "Triceps Brachii", "Flexor Carpi Ulnaris"},
        {"100022", "bench-dips", "Arms", "Triceps Brachii", "Flexor Carpi Ulnaris"},
        {"1000220", "Dumbbell-Squat", "Legs", "Quadriceps Femoris", "Gluteus Maximus"},
        {"1000233", "Plie-Dumbbell-Squat", "Legs", "Quadriceps Femoris", "Gluteus Maximus"},
        {"100053", "Butt-Lift", "Legs", "Gluteus Maximus", "Latissimus Dorsi"},
    };
    // The separators have to be assigned before the entries are appended; the other way round, the
    // assignment would discard the entries. A change to Workout1Plan::daySeparators() changes this
    // plan too.
    plan.rows = Workout1Plan::daySeparators();
    // The order strings are kept as written and do not follow the position in this list: "28"
    // stands between "3" and "6", and "10" comes before "9". Don't renumber them by position,
    // since the separators carry order strings of their own. Abdominal entries ask for two sets of
    // 15, the others for three sets of 10.
    plan.rows += {
        Row::entry("1", "Arnold-Press", "Shoulders", "3", "10 %@", "100044"),
        Row::entry("2", "Front-Dumbbell-Raise", "Shoulders", "3", "10 %@", "100090"),
        Row::entry("3", "6-Dumbell-Rear-Fly", "Shoulders", "3", "10 %@", "1000305"),
        Row::entry("28", "2-Sit-Up", "Abdominals", "2", "15 %@", "1000301"),
        Row::entry("6", "43-Flat-Bench-Leg-Pull-In", "Abdominals", "2", "15 %@", "1000342"),
        Row::entry("29", "30-Crunches-Floor", "Abdominals", "2", "15 %@", "1000329"),
        Row::entry("7", "21-Air-Bike", "Abdominals", "2", "15 %@", "1000320"),
        Row::entry("10", "Dumbbell-Incline-Bench-Press", "Chest", "3", "10 %@", "100029"),
        Row::entry("9", "Dumbbell-Bench-Press", "Chest", "3", "10 %@", "100030"),
        Row::entry("11", "84-Hammer-Grip-Incline-Dumbbell-Press", "Chest", "3", "10 %@", "1000379"),
        Row::entry("12", "Dumbbell-Flys", "Chest", "3", "10 %@", "100084"),
        Row::entry("13", "biceps-curl", "Arms", "3", "10 %@", "100011"),
        Row::entry("14", "concentration-curl", "Arms", "3", "10 %@", "100014"),
        Row::entry("16", "59-Bench-Two-Arm-Dumbbell-Row", "Back", "3", "10 %@", "1000356"),
        Row::entry("17", "Rear-Deltoid-Row", "Back", "3", "10 %@", "100036"),
        Row::entry("19", "52-Bent-Over-Two-Dumbbell-Row", "Back", "3", "10 %@", "1000349"),
        Row::entry("21", "triceps-press", "Arms", "3", "10 %@", "100016"),
        Row::entry("20", "bench-dips", "Arms", "3", "10 %@", "100022"),
        Row::entry("24", "Dumbbell-Squat", "Legs", "3", "10 %@", "1000220"),
        Row::entry("25", "Plie-Dumbbell-Squat", "Legs", "3", "10 %@", "1000233"),
        Row::entry("27", "Butt-Lift", "Legs", "3", "10 %@", "100053"),
    };
    return plan;
}
