/*
 * Builds the fat-loss circuit as plain data. The definition names one workout, lists seventeen
 * exercises for the catalogue and then twenty rows that refer to them by id and key. Sixteen
 * exercises have one row each and the elliptical trainer has four, made by a small helper.
 * ExtrasInstaller::writePlan later turns the returned definition into stored rows.
 */
#include "plans/FatLossPlan.h"

using Row = PlanDefinition::Row;

PlanDefinition FatLossPlan::definition()
{
    PlanDefinition plan;
    plan.extraId = QStringLiteral("weightloss");
    plan.consoleLine = QStringLiteral("insert Fatt Loss Workout");
    // No header order is passed, so the workout gets the default "0". As the only workout it has
    // index 0, which is what Row::entry leaves in every row.
    plan.workouts = {PlanDefinition::Workout::fromKeys(QStringLiteral("weightlossExtraName"),
                                                       QStringLiteral("weightlossWorkoutDescription"))};
    // Ids and keys must agree with those in the rows below; nothing here compares the two lists.
    // The trailing true sets withoutDescription, as the elliptical is a cardio machine.
    plan.exercises = {
        {"100070", "Elliptical", "Cardio", "Quadriceps Femoris", "Gluteus Maximus", true},
        {"1000219", "Dumbbell-Lunge", "Legs", "Quadriceps Femoris", "Quadriceps Femoris"},
        {"1000220", "Dumbbell-Squat", "Legs", "Quadriceps Femoris", "Gluteus Maximus"},
        {"1000245", "Dumbbell-Seated-One-Leg-Calf-Raise", "Legs", "Gastrocnemius", "Tibialis Anterior"},
        {"100030", "Dumbbell-Bench-Press", "Chest", "Pectoralis Major", "Triceps Brachii"},
        {"100084", "Dumbbell-Flys", "Chest", "Pectoralis Major", "Deltoid"},
        {"100016", "triceps-press", "Arms", "Triceps Brachii", "Flexor Carpi Ulnaris"},
        {"100024", "Triceps-Dumbbell-Kickback", "Arms", "Triceps Brachii", "Flexor Carpi Ulnaris"},
        {"1000252", "Chin-Ups", "Back", "Latissimus Dorsi", "Biceps Brachii"},
        {"100036", "Rear-Deltoid-Row", "Back", "Latissimus Dorsi", "Biceps Brachii"},
        {"100010", "alternate-hammer-curl", "Arms", "Biceps Brachii", "Brachioradialis"},
        {"100011", "biceps-curl", "Arms", "Biceps Brachii", "Brachioradialis"},
        {"100048", "Dumbbell-Shoulder-Press", "Shoulders", "Deltoid", "Trapezius"},
        {"1000271", "Dumbbell-front-raises-2", "Shoulders", "Deltoid", "Trapezius"},
        {"10003", "crunches", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
        {"10007", "side-bend", "Abdominals", "External Oblique", "External Oblique"},
        {"10005", "leg-raise", "Abdominals", "Rectus Abdominis", "Rectus Abdominis"},
    };
    // A bout has a length instead of sets: "5 %@" with RepsUnit::Min stands for five minutes,
    // where the default unit would make it five repetitions.
    const auto elliptical = [](const char* order) {
        return Row::entry(QString::fromLatin1(order), QStringLiteral("Elliptical"), QStringLiteral("Cardio"), QString(),
                          QStringLiteral("5 %@"), QStringLiteral("100070"), PlanDefinition::RepsUnit::Min);
    };
    // The order strings run from 1 to 20 without a gap, so a row put in between means renumbering
    // those after it. Strength rows ask for two sets of 30, except Chin-Ups at 10.
    plan.rows = {
        elliptical("1"),
        Row::entry("2", "Dumbbell-Lunge", "Legs", "2", "30 %@", "1000219"),
        Row::entry("3", "Dumbbell-Squat", "Legs", "2", "30 %@", "1000220"),
        Row::entry("4", "Dumbbell-Seated-One-Leg-Calf-Raise", "Legs", "2", "30 %@", "1000245"),
        elliptical("5"),
        Row::entry("6", "Dumbbell-Bench-Press", "Chest", "2", "30 %@", "100030"),
        Row::entry("7", "Dumbbell-Flys", "Chest", "2", "30 %@", "100084"),
        Row::entry("8", "triceps-press", "Arms", "2", "30 %@", "100016"),
        Row::entry("9", "Triceps-Dumbbell-Kickback", "Arms", "2", "30 %@", "100024"),
        elliptical("10"),
        Row::entry("11", "Chin-Ups", "Back", "2", "10 %@", "1000252"),
        Row::entry("12", "Rear-Deltoid-Row", "Back", "2", "30 %@", "100036"),
        Row::entry("13", "alternate-hammer-curl", "Arms", "2", "30 %@", "100010"),
        Row::entry("14", "biceps-curl", "Arms", "2", "30 %@", "100011"),
        elliptical("15"),
        Row::entry("16", "Dumbbell-Shoulder-Press", "Shoulders", "2", "30 %@", "100048"),
        Row::entry("17", "Dumbbell-front-raises-2", "Shoulders", "2", "30 %@", "1000271"),
        Row::entry("18", "crunches", "Abdominals", "2", "30 %@", "10003"),
        Row::entry("19", "side-bend", "Abdominals", "2", "30 %@", "10007"),
        Row::entry("20", "leg-raise", "Abdominals", "2", "30 %@", "10005"),
    };
    return plan;
}
