#pragma once

#include "plans/PlanDefinition.h"

#include <QList>
#include <QString>
#include <QStringList>

// A ready-made plan whose exercises and entries come from the catalogue tables: it names each
// exercise only by its catalogue id, and the catalogue importer writes the exercise row and the
// workout entry from the catalogue line of that id. The installer writes the header row and the
// separators (CataloguePlanWriter).
struct CataloguePlan
{
    struct Entry
    {
        QString order;
        QString id;
        QString targetSets;
        QString targetReps; // the number; the importer adds the word of "Reps"
    };

    QString extraId;
    PlanDefinition::Workout workout;
    QList<PlanDefinition::Row> separators;
    QList<Entry> entries; // in the order written

    // The entries' ids in their order, as the importer prepares them.
    QStringList ids() const
    {
        QStringList list;
        for (const Entry& e : entries)
            list << e.id;
        return list;
    }
};
