#pragma once

#include "plans/PlanDefinition.h"

// The fat-loss circuit ("weightloss"): one workout of twenty entries and no separators, four
// five-minute bouts on the elliptical trainer, each followed by a block of strength exercises at
// two sets.
class FatLossPlan
{
public:
    // Made at install time: its texts are those of the language active then.
    static PlanDefinition definition();
};
