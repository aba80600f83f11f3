/*
 * Turns a stored calorie text into what the user sees, in the unit chosen in the user defaults. A
 * single set goes through fromStored in one step; for a sum, displayValue converts each set and
 * displayText writes the finished figure. Both routes parse, convert and format alike, so a change
 * to one belongs in the other.
 */
#include "logging/SetCaloriesText.h"

#include "core/db/LocaleDecimal.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/UserDefaults.h"

#include <cmath>

using platform::UserDefaults;

std::optional<QString> SetCaloriesText::fromStored(const QString& storedCalories)
{
    const UserDefaults& defaults = UserDefaults::standard();
    if (!defaults.boolForKey(QStringLiteral("settingCalories")) || storedCalories.isEmpty()
        || storedCalories == QLatin1String("0"))
        return std::nullopt;
    const auto parsed = LocaleDecimal::parse(storedCalories);
    // Catches zeros written another way, such as "0.0", which pass the text comparison above.
    if (!parsed || *parsed == 0)
        return std::nullopt;
    const double value = double(float(*parsed));
    const QString unit = defaults.stringForKey(QStringLiteral("UnitCalories"));
    const QString unitWord = platform::Bundle::main().localizedString(unit, unit, QStringLiteral("UI"));
    if (unit == QLatin1String("kj")) {
        QString number = QString::asprintf("%.2f", value * 4.18);
        // asprintf writes a point in any locale, so the separator is swapped in afterwards: 100
        // becomes 418.00, then "418,00" where the comma is used.
        number.replace(QLatin1Char('.'), platform::CurrentLocale::decimalSeparator());
        return QStringLiteral("%1 %2").arg(number, unitWord);
    }
    return QString::asprintf("%.0f ", value) + unitWord;
}

std::optional<double> SetCaloriesText::displayValue(const QString& storedCalories)
{
    if (storedCalories.isEmpty() || storedCalories == QLatin1String("0"))
        return std::nullopt;
    const auto parsed = LocaleDecimal::parse(storedCalories);
    // An infinite or NaN value would spoil a whole total, so it counts as no value.
    if (!parsed || *parsed == 0 || !std::isfinite(*parsed))
        return std::nullopt;
    const double value = double(float(*parsed));
    const bool kj = UserDefaults::standard().stringForKey(QStringLiteral("UnitCalories")) == QLatin1String("kj");
    return kj ? value * 4.18 : value;
}

// Expects a value already converted by displayValue and does not multiply again; a plain
// kilocalorie figure would be mislabelled as kj.
QString SetCaloriesText::displayText(double value)
{
    const QString unit = UserDefaults::standard().stringForKey(QStringLiteral("UnitCalories"));
    const QString unitWord = platform::Bundle::main().localizedString(unit, unit, QStringLiteral("UI"));
    if (unit == QLatin1String("kj")) {
        QString number = QString::asprintf("%.2f", value);
        number.replace(QLatin1Char('.'), platform::CurrentLocale::decimalSeparator());
        return QStringLiteral("%1 %2").arg(number, unitWord);
    }
    return QString::asprintf("%.0f ", value) + unitWord;
}
