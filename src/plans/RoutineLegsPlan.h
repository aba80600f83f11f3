#pragma once

#include "plans/PlanDefinition.h"

// The leg routine.
struct RoutineLegsPlan
{
    static PlanDefinition definition();
};
