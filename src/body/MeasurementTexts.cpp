/*
 * Turns stored measurement values, dates and unit settings into the texts the body screens show,
 * and moments into the form the tracker stores. The functions keep no state and read the region
 * and the settings on each call. Dates are formatted in GMT, so a stored day shows as the same day
 * whatever the device's time zone.
 */
#include "body/MeasurementTexts.h"

#include "core/db/LocalWallClock.h"
#include "core/db/LocaleDecimal.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"

using platform::DateFormatter;

const QString MeasurementTexts::kTrackerNewDataEntered = QStringLiteral("TrackerNewDataEntered");

QString MeasurementTexts::unitText(MeasurementColumn column)
{
    if (column == MeasurementColumn::BodyFat)
        return QStringLiteral("%");
    const QString unit = platform::UserDefaults::standard().stringForKey(
        column == MeasurementColumn::Weight ? QStringLiteral("UnitWeight") : QStringLiteral("UnitHeight"));
    return platform::Bundle::main().localizedString(unit, unit, QStringLiteral("UI"));
}

QString MeasurementTexts::listValue(const QString& stored)
{
    // Only a text that parses as a number is changed, so a dot in other text is not mistaken for a
    // decimal point.
    if (!LocaleDecimal::parse(stored))
        return stored;
    QString shown = stored;
    shown.replace(QLatin1Char('.'), platform::CurrentLocale::decimalSeparator());
    return shown;
}

QString MeasurementTexts::utcDateText(const QDateTime& moment) { return LocalWallClock::dateText(moment.toUTC()); }

QString MeasurementTexts::weekdayAndMediumDate(const QDateTime& moment)
{
    DateFormatter weekday(QStringLiteral("E"));
    weekday.setTimeZone(QTimeZone::utc());
    DateFormatter medium;
    medium.setDateStyle(DateFormatter::Style::Medium);
    medium.setTimeZone(QTimeZone::utc());
    return QStringLiteral("%1, %2").arg(weekday.stringFromDate(moment), medium.stringFromDate(moment));
}

QString MeasurementTexts::listDate(const QString& stored)
{
    // The fixed POSIX locale keeps the device's own calendar and clock settings from changing how
    // the pattern is read.
    DateFormatter reader(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
    reader.setLocaleIdentifier(QStringLiteral("en_US_POSIX"));
    reader.setTimeZone(QTimeZone::utc());
    const QDateTime date = reader.dateFromString(stored);
    if (!date.isValid())
        return stored;
    // In US English a stored 2024-03-05 reads "Tue, Mar 5, 2024" on a phone.
    if (!platform::Device::current().isPad())
        return weekdayAndMediumDate(date);
    DateFormatter full;
    full.setDateStyle(DateFormatter::Style::Full);
    full.setTimeZone(QTimeZone::utc());
    return full.stringFromDate(date);
}
