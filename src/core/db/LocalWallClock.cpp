#include "core/db/LocalWallClock.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/CurrentLocale.h"

QDateTime LocalWallClock::now() { return fromMoment(platform::Clock::current().now()); }

QDateTime LocalWallClock::fromMoment(const QDateTime& moment, const QTimeZone& zone)
{
    const QDateTime utc = moment.toUTC();
    const int offset = zone.isValid() ? zone.offsetFromUtc(utc) : 0;
    return utc.addSecs(offset);
}

QDateTime LocalWallClock::fromMoment(const QDateTime& moment)
{
    return fromMoment(moment, platform::CurrentLocale::timeZone());
}

QDateTime LocalWallClock::toMoment(const QDateTime& wallClockDate, const QTimeZone& zone)
{
    // The wall-clock fields read in the zone; in a gap or an overlap Qt picks the usual answer.
    const QDateTime local(wallClockDate.toUTC().date(), wallClockDate.toUTC().time(), zone);
    return local.toUTC();
}

QString LocalWallClock::dateText(const QDateTime& wallClockDate)
{
    return wallClockDate.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}

QString LocalWallClock::dayText(const QDateTime& wallClockDate) { return dateText(wallClockDate).left(10); }

QDateTime LocalWallClock::fromDateText(const QString& text)
{
    // Date and time are read apart, never as local time, which a daylight-saving gap would void.
    const QString t = text.trimmed();
    const QDate date = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return {};
    QString rest = t.mid(10).trimmed();
    if (rest.endsWith(QLatin1String("+0000")))
        rest = rest.chopped(5).trimmed();
    QTime time(0, 0);
    if (!rest.isEmpty()) {
        time = QTime::fromString(rest, QStringLiteral("HH:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(rest, QStringLiteral("HH:mm"));
        if (!time.isValid())
            return {};
    }
    return QDateTime(date, time, QTimeZone::utc());
}
