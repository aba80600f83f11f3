#pragma once

#include <QString>
#include <QStringList>

// The eight muscle groups as they are stored, in their order; shown through the "UI" table.
class MuscleGroupNames
{
public:
    static const QStringList& all(); // "Abdominals", "Arms", "Back", "Chest", "Shoulders", "Legs", "Cardio", "Stretch"
    // A stored text as shown: its "UI" text, the text itself where the table has none.
    static QString localized(const QString& stored);
};
