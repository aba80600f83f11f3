#pragma once

#include <QString>
#include <QStringList>

// One whole EXERCISE row; texts() gives its ten texts in the table's column order.
struct ExerciseRecord
{
    QString name;
    QString musclegroup;
    QString primaryMuscle;
    QString secondaryMuscle;
    QString icon;
    QString image;
    QString video;
    QString description;
    QString skillLevel;
    QString id; // the catalogue id, or "id" for an exercise of the user's own

    QStringList texts() const;

    friend bool operator==(const ExerciseRecord&, const ExerciseRecord&) = default;
};
