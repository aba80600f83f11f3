#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// LocalWallClockDate: a moment shifted by the local time zone's offset from GMT at that moment,
// so that its GMT text reads as the local wall-clock time. Kept as a QDateTime in UTC.
class LocalWallClock
{
public:
    static QDateTime now(); // from the platform clock, in the system time zone
    static QDateTime fromMoment(const QDateTime& moment, const QTimeZone& zone);
    static QDateTime fromMoment(const QDateTime& moment); // system time zone
    // The real moment that a wall-clock date stands for (inverse of fromMoment).
    static QDateTime toMoment(const QDateTime& wallClockDate, const QTimeZone& zone);

    // "yyyy-MM-dd HH:mm:ss +0000" and its first ten characters.
    static QString dateText(const QDateTime& wallClockDate);
    static QString dayText(const QDateTime& wallClockDate);
    // Reads a date text back; invalid when it is not in that form. Accepts a missing seconds part
    // and a missing zone suffix, as older files hold them.
    static QDateTime fromDateText(const QString& text);
};
