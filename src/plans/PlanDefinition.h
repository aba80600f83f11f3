#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One ready-made training plan as data: its exercises, its workout (or workouts) and their rows.
// ExtrasInstaller::writePlan turns it into rows by the plans' fixed rules; a plan's installer makes
// its definition when it is installed, so every text is taken in the language active then.
struct PlanDefinition
{
    // A catalogue exercise of the plan, written into EXERCISE: the name is the text of key + "N",
    // the description that of key + "D" (none for the cardio machines), icon and image the key.
    struct Exercise
    {
        QString id;
        QString key;
        QString group;
        QString primary;
        QString secondary;
        bool withoutDescription = false;
    };

    // A workout's header row and the name and description every row of it carries (texts).
    struct Workout
    {
        QString name;
        QString description;
        QString headerOrder = QStringLiteral("0");

        // The texts of the name and description keys (default string table, empty default).
        static Workout fromKeys(const QString& nameKey, const QString& descriptionKey,
                                const QString& headerOrder = QStringLiteral("0"));
    };

    enum class RowKind { Entry, Separator };
    // The word that fills an entry's target repetitions: "Reps" ("reps.") or "Min" ("Min.").
    enum class RepsUnit { Reps, Min };
    // Where a separator's title texts come from: keys of the "UI" table (each its own default), keys
    // of the default table, or the title itself, taken as it stands.
    enum class TitleSource { UiKeys, DefaultTableKeys, Fixed };

    struct Row
    {
        RowKind kind = RowKind::Entry;
        QString order;
        // An entry's exercise key, a separator's title format.
        QString keyOrTitle;
        QString group;
        QString targetSets;
        QString targetReps; // a format with one "%@"; empty: no target
        QString id;
        RepsUnit unit = RepsUnit::Reps;
        QStringList titleKeys;
        TitleSource titleSource = TitleSource::UiKeys;
        int workout = 0; // index into workouts

        static Row entry(const QString& order, const QString& key, const QString& group, const QString& targetSets,
                         const QString& targetReps, const QString& id, RepsUnit unit = RepsUnit::Reps);
        static Row separator(const QString& order, const QString& titleFormat, const QStringList& titleKeys,
                             TitleSource source = TitleSource::UiKeys);
    };

    QString extraId;
    QString consoleLine; // written first when not empty
    QList<Workout> workouts;
    QList<Exercise> exercises;
    QList<Row> rows;
};
