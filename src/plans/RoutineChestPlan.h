#pragma once

#include "plans/PlanDefinition.h"

// The chest routine.
struct RoutineChestPlan
{
    static PlanDefinition definition();
};
