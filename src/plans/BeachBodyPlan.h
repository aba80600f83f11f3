#pragma once

#include "plans/PlanDefinition.h"

// The day-by-day superset plan ("beachbody"): one workout over four days of a week. Monday and
// Thursday are strength days (an opening exercise, three supersets, a blank spacer, two abdominal
// exercises), Tuesday and Friday one cardio machine each.
class BeachBodyPlan
{
public:
    // Made at install time: its texts are those of the language active then.
    static PlanDefinition definition();
};
