/*
 * Builds the arm routine as data: one workout with twelve exercises spread over two training days.
 * The fourteen rows are two separators, each followed by the six entries of its day. Entries refer
 * to the exercise list by id and key, and both lists run in the same order.
 */
#include "plans/Routine2Plan.h"

using Row = PlanDefinition::Row;

PlanDefinition Routine2Plan::definition()
{
    PlanDefinition plan;
    plan.extraId = QStringLiteral("routine2");
    plan.consoleLine = QStringLiteral("insert Routine 2");
    plan.workouts = {PlanDefinition::Workout::fromKeys(
        QStringLiteral("routine2ExtraName"), QStringLiteral("routine2WorkoutDescription"))};
    // The first six lines belong to the biceps day and the last six to the triceps day; only the
    // rows below record that split.
    plan.exercises = {
        {"1000169", "Dumbbell-Alternate-Bicep-Curl", "Arms", "Biceps Brachii", "Brachioradialis"},
        {"100010", "alternate-hammer-curl", "Arms", "Biceps Brachii", "Brachioradialis"},
        {"1000165", "Close-Grip-Standing-Barbell-Curl", "Arms", "Biceps Brachii", "Brachioradialis"},
        {"1000190", "Reverse-Bicep-Curls", "Arms", "Biceps Brachii", "Flexor Carpi Ulnaris"},
        {"1000199", "Standing-One-Arm-Cable-Curl", "Arms", "Biceps Brachii", "Brachioradialis"},
        {"1000187", "Preacher-Curl", "Arms", "Biceps Brachii", "Brachioradialis"},
        {"100022", "bench-dips", "Arms", "Triceps Brachii", "Flexor Carpi Ulnaris"},
        {"1000112", "Push-Ups-Close-and-Wide-Hand-Positions", "Arms", "Triceps Brachii", "Pectoralis Major"},
        {"100016", "triceps-press", "Arms", "Triceps Brachii", "Flexor Carpi Ulnaris"},
        {"100023", "JM-Press", "Arms", "Triceps Brachii", "Flexor Carpi Ulnaris"},
        {"100018", "triceps-pushdown-with-v-bar", "Arms", "Triceps Brachii", "Flexor Carpi Ulnaris"},
        {"100019", "standing-one-arm-triceps-extension", "Arms", "Triceps Brachii", "Flexor Carpi Ulnaris"},
    };
    // Separators share the numbering with the entries: they take 1 and 8, the entries 2 to 7 and 9
    // to 14. An exercise added to Monday therefore shifts Wednesday's separator and everything
    // after it. The two keys fill the title format in turn, so the first title reads "Monday:
    // Biceps" in English. They use the default source, the "UI" table, where each key is its own
    // default text.
    plan.rows = {
        Row::separator("1", "%@: %@", {"Monday", "Biceps"}),
        Row::entry("2", "Dumbbell-Alternate-Bicep-Curl", "Arms", "4", "10 %@", "1000169"),
        Row::entry("3", "alternate-hammer-curl", "Arms", "4", "10 %@", "100010"),
        Row::entry("4", "Close-Grip-Standing-Barbell-Curl", "Arms", "4", "10 %@", "1000165"),
        Row::entry("5", "Reverse-Bicep-Curls", "Arms", "4", "10 %@", "1000190"),
        Row::entry("6", "Standing-One-Arm-Cable-Curl", "Arms", "2", "10 %@", "1000199"),
        Row::entry("7", "Preacher-Curl", "Arms", "2", "10 %@", "1000187"),
        Row::separator("8", "%@: %@", {"Wednesday", "Triceps"}),
        Row::entry("9", "bench-dips", "Arms", "2", "15 %@", "100022"),
        Row::entry("10", "Push-Ups-Close-and-Wide-Hand-Positions", "Arms", "2", "15 %@", "1000112"),
        Row::entry("11", "triceps-press", "Arms", "4", "10 %@", "100016"),
        Row::entry("12", "JM-Press", "Arms", "4", "10 %@", "100023"),
        Row::entry("13", "triceps-pushdown-with-v-bar", "Arms", "2", "10 %@", "100018"),
        Row::entry("14", "standing-one-arm-triceps-extension", "Arms", "2", "10 %@", "100019"),
    };
    return plan;
}
