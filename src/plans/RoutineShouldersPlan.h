#pragma once

#include "plans/PlanDefinition.h"

// The shoulder routine.
struct RoutineShouldersPlan
{
    static PlanDefinition definition();
};
