/*
 * Holds the stored group names, whose order the menu's rows index, and translates one with itself
 * as key and fallback.
 */
#include "catalogue/MuscleGroupNames.h"

#include "platform/foundation/Bundle.h"

const QStringList& MuscleGroupNames::all()
{
    static const QStringList names {"Abdominals", "Arms", "Back", "Chest", "Shoulders", "Legs", "Cardio", "Stretch"};
    return names;
}

QString MuscleGroupNames::localized(const QString& stored)
{
    return platform::Bundle::main().localizedString(stored, stored, QStringLiteral("UI"));
}
