#pragma once

#include "plans/PlanDefinition.h"

// The HST plan ("hstworkout"): four workouts at once, a preparation of eight strength exercises
// without targets and three cycles of the same eight at 15, 10 and 5 repetitions, each closing with
// three abdominal exercises. Their header orders (11111 to 11114) keep them together at the end of
// the workouts list.
class HstPlan
{
public:
    // Made at install time: its texts are those of the language active then.
    static PlanDefinition definition();
};
