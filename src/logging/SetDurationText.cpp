/*
 * Writes a stored duration for display, leaving out the parts that are zero.
 */
#include "logging/SetDurationText.h"

#include "logging/SetDuration.h"

#include "platform/foundation/Bundle.h"

QString SetDurationText::fromStored(const QString& storedDuration)
{
    const auto total = SetDuration::seconds(storedDuration);
    if (!total || *total == 0)
        return {};
    const auto part = [](qint64 value, const QString& unit) {
        return value == 0 ? QString() : QStringLiteral("%1 %2").arg(QString::number(value), unit);
    };
    // With the default unit words "01:00:05" becomes "1 h  5 Sec", with two blanks where the
    // minutes would be.
    return QStringLiteral("%1 %2 %3")
        .arg(part(*total / 3600, platform::uiText("HoursShort", "h")),
             part((*total % 3600) / 60, platform::uiText("Min", "Min.")),
             part(*total % 60, platform::uiText("SecondsShort", "Sec")));
}
