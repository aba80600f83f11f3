#pragma once

#include <QString>

#include <optional>

// How a stored calorie value is shown, while "settingCalories" is on: "<kcal> kcal", or the value
// × 4.18 with two decimals in the region's separator when "UnitCalories" is "kj". Nothing for no
// value, a zero or a text that is not a number.
class SetCaloriesText
{
public:
    static std::optional<QString> fromStored(const QString& storedCalories);

    // The same value in the display unit (× 4.18 for "kj") whatever "settingCalories" says (totals
    // count it), and how the lists write such a value ("501.60 kj", "120 kcal").
    static std::optional<double> displayValue(const QString& storedCalories);
    static QString displayText(double value);
};
