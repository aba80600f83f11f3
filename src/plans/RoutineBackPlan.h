#pragma once

#include "plans/PlanDefinition.h"

// The back routine.
struct RoutineBackPlan
{
    static PlanDefinition definition();
};
