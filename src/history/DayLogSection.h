#pragma once

#include "history/DayLogLine.h"

#include <QList>
#include <QString>

// A run of consecutive sets of one exercise in the day log, with the picture of its header.
struct DayLogSection
{
    QString exerciseName;
    QString muscleGroup; // of the first set
    QString exerciseId;  // of the first set
    QString icon = QStringLiteral("icon");
    QList<DayLogLine> lines;
};
