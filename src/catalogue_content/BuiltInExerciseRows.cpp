/*
 * Hands out non-owning views of the row tables included at namespace scope, so callers neither
 * copy nor free them.
 */
#include "catalogue_content/BuiltInExerciseRows.h"

namespace {
// kExercisePackRows and kCatalogueUpdateRows, written by tolvane-builtin-rows.
#include "catalogue_content/BuiltInExerciseRowsData.inc"
} // namespace

std::span<const BuiltInExerciseRow> BuiltInExerciseRows::exercisePack() { return kExercisePackRows; }

std::span<const BuiltInExerciseRow> BuiltInExerciseRows::catalogueUpdate() { return kCatalogueUpdateRows; }
