#pragma once

#include <QList>
#include <QString>

#include <optional>

// The value column of TRACKER that one body-tracker entry fills. The stored names are data and
// are written exactly as the table has them ("tighs_left", not thighs); statements name a column
// only through this type, never through a text from the user or the file.
enum class MeasurementColumn
{
    Lbm, // the profile name
    Height,
    BodyFat,
    Weight,
    Neck,
    Chest,
    Waist,
    Hips,
    BicepsLeft,
    BicepsRight,
    TighsLeft,
    TighsRight,
    CalvesLeft,
    CalvesRight,
};

// The stored column name ("lbm", "body_fat", "tighs_left" ...).
QString measurementColumnName(MeasurementColumn column);
// The column of a stored name; nothing for any other text.
std::optional<MeasurementColumn> measurementColumnFromName(const QString& name);
// The fourteen columns in the order of the Body Stats screen, "lbm" first.
const QList<MeasurementColumn>& allMeasurementColumns();
