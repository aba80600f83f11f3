#pragma once

#include "core/graph/ZVGraphViewPoint.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

// One position of the exercise graph: a logged set's date text with its weight or distance (a
// series-1 point) or with its repetitions or time (a series-2 point), and the exercise's muscle
// group, which decides the units of the callout texts. The texts follow the current settings.
class GraphPoint final : public ZVGraphViewPoint
{
public:
    // dateText: a LocalWallClockDateText ("yyyy-MM-dd HH:mm:ss +0000").
    static std::shared_ptr<GraphPoint> initWithIDValue(const QString& dateText, double value);
    static std::shared_ptr<GraphPoint> initWithID2Value(const QString& dateText, double value);
    // Both points of each logged set (as the two above, with the muscle group set), made in blocks
    // of sets that share one allocation: a long history costs a few allocations, not two a set. A
    // block lives while any of its points is held.
    class PairWriter
    {
    public:
        // dateText in UTF-8.
        void append(ZVGraphViewPointList& points, ZVGraphViewPointList& points2, QByteArrayView dateText,
                    double value, double value2, const QString& musclegroup);

    private:
        struct Block;
        std::shared_ptr<Block> m_block;
    };

    QString musclegroup() const { return m_musclegroup; }
    void setMusclegroup(const QString& musclegroup) { m_musclegroup = musclegroup; }

    std::optional<float> yValue() const override { return m_value; }
    std::optional<float> yValue2() const override { return m_value2; }
    // The day of the date text in the region's short date style ("3/2/26"), read and written in
    // GMT so that a wall-clock date shows its local day.
    QString xLabel() const override;
    // That label of a date text; empty when the text reads as no date. Measurement points share it.
    static QString dayLabel(const QString& dateText);
    // "72.50 kg": two decimals with the region's separator and the unit of "UnitWeight", or of
    // "UnitDistance" for "Cardio".
    QString yLabel() const override;
    // "12 reps.", or for "Cardio" "30 Min.".
    QString yLabel2() const override;

private:
    bool isCardio() const;

    // The ID of either series (a point is made for one of them), in UTF-8: half the size. A point
    // of a PairWriter block refers to the block's copy of the text.
    QByteArray m_date;
    // Kept as the floats that every reading of them (the plot, the callouts) turns them into.
    float m_value = 0;
    float m_value2 = 0;
    QString m_musclegroup;
};
