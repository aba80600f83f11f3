#pragma once

#include "plans/CataloguePlan.h"

// The three-day split for home: its exercises and entries come from the catalogue tables by id.
struct ThreeDaySplitHomePlan
{
    static CataloguePlan definition();
};
