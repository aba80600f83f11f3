#pragma once

#include "core/db/ExerciseRecord.h"

#include <QString>

// A built-in catalogue exercise as the program carries it: six literals, from which its EXERCISE row
// is formed when it is written.
struct BuiltInExerciseRow
{
    int catalogueNumber;
    const char* textKey;     // "<key>N" and "<key>D" name its texts in the default string table
    const char* pictureName; // icon and image
    const char* muscleGroup; // stored in English
    const char* primaryMuscle;
    const char* secondaryMuscle;

    // "1000" followed by the catalogue number ("100071"); the same in every language.
    QString id() const;
    // The row in the interface language in force: name and description looked up now (a key without
    // an entry yields the key), the picture as icon and image, "video", "skill", the id.
    ExerciseRecord exerciseRecord() const;
};
