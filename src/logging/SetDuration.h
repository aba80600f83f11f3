#pragma once

#include <QString>

#include <optional>

// The duration of a set: the workout stopwatch time since the previous set was added (or since
// the stopwatch started), kept in the user default "WorkoutTimeSaved".
class SetDuration
{
public:
    static const QString kSavedTimeKey; // "WorkoutTimeSaved"

    struct Taken
    {
        qint64 seconds = 0;
        QString storedText;    // "HH:mm:ss"
        QString stopwatchText; // the stopwatch text it was measured at (empty without a stopwatch)
    };

    // At Add. With the stopwatch active (a paused one counts as active) the seconds since the saved
    // stopwatch text, which then moves on to `stopwatchText`; otherwise 0 and "00:00:00", and the
    // saved text stays. A stopwatch text past midnight counts on from 24:00:00, never backwards.
    static Taken takeForNewSet(bool stopwatchActive, const QString& stopwatchText);
    // The two halves of it: the duration alone, nothing written; and the saved text moved on once
    // the set is stored, to the text the duration was measured at, so that time passing in
    // between counts in the next set (a set that could not be stored keeps its time for the next Add).
    static Taken measure(bool stopwatchActive, const QString& stopwatchText);
    static void markSetAdded(const QString& stopwatchText);
    static void markSetAdded(const Taken& measured);

    // Seconds of an "H:mm:ss" text (hours of any length); nothing for any other text, so an odd
    // text from an imported file never reads as a duration.
    static std::optional<qint64> seconds(const QString& text);
    // "%02ld:%02ld:%02ld" of hours, minutes and seconds.
    static QString storedText(qint64 seconds);
};
