#pragma once

#include "history/CalendarSetLine.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class DBConnection;

// The log calendar's reads of LOG, each by a day range on the date text (the LOG(date) index), on
// an open connection of the caller. A statement that fails leaves its answer empty.
class LogCalendarData
{
public:
    // The workout name of sets logged from an exercise's detail: marked, never listed.
    static const QString kDetailWorkout; // "sommmmme workkkkkout"

    // One flag per day from `first` to `last` (both included): whether LOG holds a set whose date
    // text begins with that day. A date text that does not begin with a day marks none.
    static QList<bool> marks(DBConnection& connection, const QDate& first, const QDate& last);
    // The distinct workouts of a day ("yyyy-MM-dd"), by name, without kDetailWorkout.
    static QStringList workouts(DBConnection& connection, const QString& day);
    // The day's sets in stored order.
    static QList<CalendarSetLine> setLines(DBConnection& connection, const QString& day);
    // The lines cut into runs of one exercise each.
    static QList<QList<CalendarSetLine>> runs(const QList<CalendarSetLine>& lines);
    static QString setText(const QString& setNumber, const QString& weight, const QString& reps, bool cardio);
};
