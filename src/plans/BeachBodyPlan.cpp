/*
 * Describes a fixed four-day plan as data: one workout, the exercises it uses and the rows that
 * lay it out. Three small helpers build the separator rows, which differ in where their titles
 * come from; the entries are built directly. Nothing is stored here: ExtrasInstaller::writePlan
 * takes the finished definition, looks up the names by exercise key and writes the rows. Rows find
 * their place by order number alone, and entries refer to exercises by key and id.
 */
#include "plans/BeachBodyPlan.h"

using Row = PlanDefinition::Row;
using TitleSource = PlanDefinition::TitleSource;

PlanDefinition BeachBodyPlan::definition()
{
    PlanDefinition plan;
    plan.extraId = QStringLiteral("beachbody");
    plan.consoleLine = QStringLiteral("insert Beach Body Workout");
    // The name key is the one ExtraContent::name forms for the page; the description key differs
    // from the page's, which is beachbodyExtraDescription.
    plan.workouts = {PlanDefinition::Workout::fromKeys(QStringLiteral("beachbodyExtraName"),
                                                       QStringLiteral("beachbodyWorkoutDescription"))};
    // writePlan adds N or D to an exercise's key to find its name and description, so
    // Barbell-Squat is looked up as Barbell-SquatN. The entries below repeat id and key, and both
    // must agree with this list, or an entry would refer to an exercise the plan does not install.
    plan.exercises = {
        {"100056", "Romanian-Deadlift", "Legs", "Gluteus Maximus", "Latissimus Dorsi"},
        {"100030", "Dumbbell-Bench-Press", "Chest", "Pectoralis Major", "Triceps Brachii"},
        {"100036", "Rear-Deltoid-Row", "Back", "Latissimus Dorsi", "Biceps Brachii"},
        {"100039", "Lat-Pulldown", "Back", "Latissimus Dorsi", "Biceps Brachii"},
        {"100051", "Seated-Barbell-Military-Press", "Shoulders", "Deltoid", "Trapezius"},
        {"100052", "Side-Lateral-Raise", "Shoulders", "Deltoid", "Trapezius"},
        {"100045", "Bent-Over-Low-Pulley-Side-Lateral", "Shoulders", "Deltoid", "Trapezius"},
        {"1000208", "Barbell-Ab-Rollout-On-Knees", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"10001", "bent-knee-hip-raise", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"100066", "Biking", "Cardio", "Quadriceps Femoris", "Gluteus Maximus", true},
        {"100059", "Barbell-Squat", "Legs", "Quadriceps Femoris", "Gluteus Maximus"},
        {"100038", "V-Bar-Pulldown", "Back", "Latissimus Dorsi", "Biceps Brachii"},
        {"100048", "Dumbbell-Shoulder-Press", "Shoulders", "Deltoid", "Trapezius"},
        {"100033", "Barbell-Incline-Bench-Press", "Chest", "Pectoralis Major", "Triceps Brachii"},
        {"100040", "Seated-Cable-Rows", "Back", "Latissimus Dorsi", "Biceps Brachii"},
        {"1000153", "Alternate-Incline-Dumbbell-Curl", "Arms", "Biceps Brachii", "Brachioradialis"},
        {"1000151", "Triceps-Pushdown", "Arms", "Triceps Brachii", "Triceps Brachii"},
        {"10003", "crunches", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"1000210", "Decline-Oblique-Crunch", "Abdominals", "Rectus Abdominis", "External Oblique"},
        {"100065", "Treadmill", "Cardio", "Quadriceps Femoris", "Gluteus Maximus", true},
    };

    // Day titles from the "UI" table, the superset word from the default table, the spacer blank.
    const auto day = [](const char* order, const char* format, const char* weekday) {
        // The two keys fill the two placeholders in order: "%@ 1 - %@" takes the word for Day,
        // then the weekday.
        return Row::separator(QString::fromLatin1(order), QString::fromLatin1(format),
                              {QStringLiteral("Day"), QString::fromLatin1(weekday)});
    };
    const auto superset = [](const char* order, const char* format) {
        return Row::separator(QString::fromLatin1(order), QString::fromLatin1(format), {QStringLiteral("Superset")},
                              TitleSource::DefaultTableKeys);
    };
    const auto spacer = [](const char* order) {
        // A fixed title is written as it stands, without a lookup, so the single blank is what
        // gets stored.
        return Row::separator(QString::fromLatin1(order), QStringLiteral(" "), {}, TitleSource::Fixed);
    };
    // The list is grouped by kind, not by place in the workout: the order numbers 0 to 31 occur
    // once each and interleave the two groups. Separator 2 opens the first superset, entries 3 and
    // 4 are its exercises, and separator 5 opens the next one. A row put in between needs all
    // later numbers moved up. Biking and Treadmill have no sets, and their unit makes "45 %@" a
    // time instead of a number of repetitions.
    plan.rows = {
        day("0", "%@ 1 - %@", "Monday"),
        superset("2", "%@ 1"),
        superset("5", "%@ 2"),
        superset("8", "%@ 3"),
        spacer("11"),
        day("14", "%@ 2 - %@", "Tuesday"),
        day("16", "%@ 3 - %@", "Thursday"),
        superset("18", "%@ 1"),
        superset("21", "%@ 2"),
        superset("24", "%@ 3"),
        spacer("27"),
        day("30", "%@ 4 - %@", "Friday"),
        Row::entry("1", "Romanian-Deadlift", "Legs", "3", "8 %@", "100056"),
        Row::entry("3", "Dumbbell-Bench-Press", "Chest", "2", "8 %@", "100030"),
        Row::entry("4", "Rear-Deltoid-Row", "Back", "2", "8 %@", "100036"),
        Row::entry("6", "Lat-Pulldown", "Back", "2", "8 %@", "100039"),
        Row::entry("7", "Seated-Barbell-Military-Press", "Shoulders", "2", "8 %@", "100051"),
        Row::entry("9", "Side-Lateral-Raise", "Shoulders", "2", "12 %@", "100052"),
        Row::entry("10", "Bent-Over-Low-Pulley-Side-Lateral", "Shoulders", "2", "12 %@", "100045"),
        Row::entry("12", "Barbell-Ab-Rollout-On-Knees", "Abdominals", "3", "10 %@", "1000208"),
        Row::entry("13", "bent-knee-hip-raise", "Abdominals", "3", "10 %@", "10001"),
        Row::entry("15", "Biking", "Cardio", "", "45 %@", "100066", PlanDefinition::RepsUnit::Min),
        Row::entry("17", "Barbell-Squat", "Legs", "3", "8 %@", "100059"),
        Row::entry("19", "V-Bar-Pulldown", "Back", "2", "8 %@", "100038"),
        Row::entry("20", "Dumbbell-Shoulder-Press", "Shoulders", "2", "8 %@", "100048"),
        Row::entry("22", "Barbell-Incline-Bench-Press", "Chest", "2", "8 %@", "100033"),
        Row::entry("23", "Seated-Cable-Rows", "Back", "2", "8 %@", "100040"),
        Row::entry("25", "Alternate-Incline-Dumbbell-Curl", "Arms", "2", "8 %@", "1000153"),
        Row::entry("26", "Triceps-Pushdown", "Arms", "2", "8 %@", "1000151"),
        Row::entry("28", "crunches", "Abdominals", "3", "15 %@", "10003"),
        Row::entry("29", "Decline-Oblique-Crunch", "Abdominals", "3", "15 %@", "1000210"),
        Row::entry("31", "Treadmill", "Cardio", "", "30 %@", "100065", PlanDefinition::RepsUnit::Min),
    };
    return plan;
}
