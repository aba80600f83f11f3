#pragma once

#include "plans/CataloguePlan.h"

// The three-day split for the gym: its exercises and entries come from the catalogue tables by id.
struct ThreeDaySplitPlan
{
    static CataloguePlan definition();
    // The three day separators, the same in the home variant.
    static QList<PlanDefinition::Row> daySeparators();
};
