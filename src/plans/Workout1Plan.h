#pragma once

#include "plans/PlanDefinition.h"

// The four-day split for the gym (machines, cables, barbells): Monday, Tuesday, Thursday, Friday.
struct Workout1Plan
{
    static PlanDefinition definition();
    // The four day separators, the same in the home variant.
    static QList<PlanDefinition::Row> daySeparators();
};
