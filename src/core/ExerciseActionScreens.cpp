/*
 * Keeps one process-wide pointer to the most recently constructed instance, which current() hands
 * out without ownership.
 */
#include "core/ExerciseActionScreens.h"

namespace {

ExerciseActionScreens*& currentScreens()
{
    static ExerciseActionScreens* screens = nullptr;
    return screens;
}

} // namespace

ExerciseActionScreens::ExerciseActionScreens() { currentScreens() = this; }

ExerciseActionScreens::~ExerciseActionScreens()
{
    // An older instance destroyed after a newer one registered must not clear the newer one's
    // pointer.
    if (currentScreens() == this)
        currentScreens() = nullptr;
}

ExerciseActionScreens* ExerciseActionScreens::current() { return currentScreens(); }
