#pragma once

#include "catalogue_content/BuiltInExerciseRow.h"

#include <span>

// The built-in rows that the program writes itself, generated at build time from the catalogue
// tables among the resources (tools/builtin-rows), each list in the order it is written.
class BuiltInExerciseRows
{
public:
    // The exercise pack's 202 rows (catalogue numbers 71 to 282 but ten), in its write order.
    static std::span<const BuiltInExerciseRow> exercisePack();
    // The 409 rows of the catalogue text update: 1 to 70, the pack in its write order, 300 to 436.
    static std::span<const BuiltInExerciseRow> catalogueUpdate();
};
