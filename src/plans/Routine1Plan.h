#pragma once

#include "plans/PlanDefinition.h"

// The abdominal routine: six abdominal exercises and a treadmill run, without separators.
struct Routine1Plan
{
    static PlanDefinition definition();
};
