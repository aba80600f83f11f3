#include "core/db/MeasurementColumn.h"

namespace {

struct Named
{
    MeasurementColumn column;
    const char* name;
};

constexpr Named kColumns[] = {
    {MeasurementColumn::Lbm, "lbm"},
    {MeasurementColumn::Height, "height"},
    {MeasurementColumn::BodyFat, "body_fat"},
    {MeasurementColumn::Weight, "weight"},
    {MeasurementColumn::Neck, "neck"},
    {MeasurementColumn::Chest, "chest"},
    {MeasurementColumn::Waist, "waist"},
    {MeasurementColumn::Hips, "hips"},
    {MeasurementColumn::BicepsLeft, "biceps_left"},
    {MeasurementColumn::BicepsRight, "biceps_right"},
    {MeasurementColumn::TighsLeft, "tighs_left"},
    {MeasurementColumn::TighsRight, "tighs_right"},
    {MeasurementColumn::CalvesLeft, "calves_left"},
    {MeasurementColumn::CalvesRight, "calves_right"},
};

} // namespace

QString measurementColumnName(MeasurementColumn column)
{
    for (const Named& named : kColumns) {
        if (named.column == column)
            return QLatin1String(named.name);
    }
    return QStringLiteral("weight"); // not reached: every column is listed
}

std::optional<MeasurementColumn> measurementColumnFromName(const QString& name)
{
    for (const Named& named : kColumns) {
        if (name == QLatin1String(named.name))
            return named.column;
    }
    return std::nullopt;
}

const QList<MeasurementColumn>& allMeasurementColumns()
{
    static const QList<MeasurementColumn> columns = [] {
        QList<MeasurementColumn> all;
        for (const Named& named : kColumns)
            all << named.column;
        return all;
    }();
    return columns;
}
