#pragma once

#include "plans/PlanDefinition.h"

// The arm routine: the biceps on Monday, the triceps on Wednesday.
struct Routine2Plan
{
    static PlanDefinition definition();
};
