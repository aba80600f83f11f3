#pragma once

#include "plans/PlanDefinition.h"

// The four-day split for the gym (machines, cables, barbells): Monday, Tuesday, Thursday, Friday.
struct Workout1Plan
{
    static PlanDefinition definition();
};
