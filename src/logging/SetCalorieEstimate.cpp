/*
 * Turns a set's length and the stored body weight into whole kilocalories, given back both as text
 * to store and as a number. It reads two user defaults on each call and writes none.
 */
#include "logging/SetCalorieEstimate.h"

#include "core/db/LocaleDecimal.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/UserDefaults.h"

#include <cmath>

using platform::UserDefaults;

SetCalorieEstimate::Estimate SetCalorieEstimate::forSeconds(qint64 seconds)
{
    const UserDefaults& defaults = UserDefaults::standard();
    const QString weightText = defaults.stringForKey(QStringLiteral("lastWeight"));
    if (!defaults.hasObjectForKey(QStringLiteral("lastWeight")) || seconds <= 0) {
        platform::ConsoleLog::log(QStringLiteral("Calories ERROR: %1, %2").arg(weightText).arg(seconds));
        return {};
    }
    // Single precision as the stored texts were always read; the sum itself in double.
    const float weight = float(LocaleDecimal::value(weightText));
    const float secs = float(seconds);
    const QString unit = defaults.stringForKey(QStringLiteral("UnitWeight"));
    const double divisor = unit == QLatin1String("Kg") ? 15.0 : unit == QLatin1String("Lb") ? 30.0 : 2.0;
    // 90 seconds at 80 Kg give 90 × (80 ÷ 15) ÷ 60 = 8. A very short set can round to 0, which is
    // still an estimate, with the text "0".
    const double kcal = std::round(double(secs) * (double(weight) / divisor) / 60.0);
    return {QString::asprintf("%.0f", kcal), kcal};
}
