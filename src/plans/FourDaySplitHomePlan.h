#pragma once

#include "plans/PlanDefinition.h"

// The four-day split for home: dumbbell and body-weight exercises on the same four days.
struct FourDaySplitHomePlan
{
    static PlanDefinition definition();
};
