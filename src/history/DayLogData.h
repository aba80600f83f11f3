#pragma once

#include "history/DayLogSection.h"

#include <QList>
#include <QString>

#include <optional>

class DBConnection;

// The sets of one day for the day log, of one workout or of all, read by the day range on the date
// text (the LOG(date) index) in stored order, cut into sections, with the day's totals.
class DayLogData
{
public:
    struct Day
    {
        QList<DayLogLine> lines;
        QList<DayLogSection> sections;
        qint64 totalSeconds = 0;
        bool hasDuration = false;
        double totalEnergy = 0; // in the display unit
    };

    // On an open connection. Without a workout name: every set of the day.
    static Day load(DBConnection& connection, const QString& day, const std::optional<QString>& workoutName);
    static DayLogLine lineFromColumns(const QStringList& columns);
    static QList<DayLogSection> sections(const QList<DayLogLine>& lines);
    // "#<set>: <weight> <unit> x <reps> <label>", without the weight part when it is empty.
    static QString setLine(const QString& setNumber, const QString& weight, const QString& reps, bool cardio);
    // The navigation bar's two lines: "Time: 00:15:30" (empty without durations) and
    // "Calories: 836.00 kj" (empty for a total of 0).
    static QString totalsText(const Day& day);
};
