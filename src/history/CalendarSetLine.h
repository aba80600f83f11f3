#pragma once

#include <QString>

// One logged set as the log calendar's landscape list shows it.
struct CalendarSetLine
{
    QString exerciseName;
    QString notes;
    // "Set  1: 80 Kg x 10 reps." (the stored set number keeps its leading blank), without the
    // weight part when the weight is empty; distance and "Min." for cardio.
    QString setText;
};
