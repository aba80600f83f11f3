/*
 * Helpers that fill the parts of a plan definition, so that the plans can write their rows as
 * short tables.
 */
#include "plans/PlanDefinition.h"

#include "platform/foundation/Bundle.h"

// Stores the looked-up texts, not the keys; the header order is passed on unchanged.
PlanDefinition::Workout PlanDefinition::Workout::fromKeys(const QString& nameKey, const QString& descriptionKey,
                                                          const QString& headerOrder)
{
    return {platform::defaultTableText(nameKey), platform::defaultTableText(descriptionKey), headerOrder};
}

// The workout index stays 0, so a plan with several workouts must set it on the returned row.
PlanDefinition::Row PlanDefinition::Row::entry(const QString& order, const QString& key, const QString& group,
                                               const QString& targetSets, const QString& targetReps,
                                               const QString& id, RepsUnit unit)
{
    Row row;
    row.kind = RowKind::Entry;
    row.order = order;
    row.keyOrTitle = key;
    row.group = group;
    row.targetSets = targetSets;
    row.targetReps = targetReps;
    row.id = id;
    row.unit = unit;
    return row;
}

// The title is stored as format and keys, still unfilled. Group and id get fixed words because a
// separator has no exercise, and the targets stay empty.
PlanDefinition::Row PlanDefinition::Row::separator(const QString& order, const QString& titleFormat,
                                                   const QStringList& titleKeys, TitleSource source)
{
    Row row;
    row.kind = RowKind::Separator;
    row.order = order;
    row.keyOrTitle = titleFormat;
    row.titleKeys = titleKeys;
    row.titleSource = source;
    row.group = QStringLiteral("musclegroup");
    row.id = QStringLiteral("id");
    return row;
}
