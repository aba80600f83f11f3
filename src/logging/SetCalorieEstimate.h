#pragma once

#include <QString>

#include <optional>

// The energy of a set from its seconds and the user's body weight ("lastWeight" in the unit of
// "UnitWeight"): seconds × (weight ÷ 15 for Kg, 30 for Lb, 2 otherwise) ÷ 60, whole kilocalories.
class SetCalorieEstimate
{
public:
    struct Estimate
    {
        QString storedText;          // "%.0f" of the kilocalories; empty when there is no estimate
        std::optional<double> kcal;  // the rounded kilocalories, when there is an estimate
    };

    // No estimate without a stored body weight or without seconds.
    static Estimate forSeconds(qint64 seconds);
};
