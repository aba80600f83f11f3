#pragma once

#include "core/db/DBConnection.h"
#include "core/db/DatabaseFileReplacement.h"
#include "logging/SetLogEntry.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The sets of one exercise of one workout on one day.
struct SetLogDayKey
{
    QString exercise;
    QString workout;
    QString day; // LocalWallClockDayText, "yyyy-MM-dd"

    // The day of the screen's log date (a LocalWallClockDate).
    static SetLogDayKey of(const QString& exercise, const QString& workout, const QDateTime& dateForDB);

    friend bool operator==(const SetLogDayKey&, const SetLogDayKey&) = default;
};

// What the set-logging screen shows: the log day's sets and those of the previous training day.
struct SetLogDays
{
    QList<SetLogEntry> day;         // in set order
    QList<SetLogEntry> previousDay; // in set order
    QString lastDateString;         // the previous training day, or SetLogStore::kNeverLoggedDay
    // False when the log day could not be read: `day` is then the last list read or stored for the
    // same exercise, workout and day, else empty, and the next save checks the stored day first.
    bool dayRead = false;
};

struct SetLogSave
{
    bool saved = false;     // the list is stored; false: the stored day is as it was before
    QList<SetLogEntry> day; // the day's sets to show now (read back, with their new log ids)
    bool dayRead = false;
};

// The database work of the set-logging screen: reading a day's sets and the previous training
// day, and storing a day's list. Each public operation is one open-to-close span of its own
// connection; the owner reports "Database failed to open." when the file cannot be opened.
//
// Storing rewrites the day (delete, inserts in list order, the workout entry's last values) in
// one transaction. The store remembers which day it last read: it never rewrites a day whose
// read failed over stored sets the screen has not shown; such a save is refused and the stored
// day comes back instead.
class SetLogStore
{
public:
    static const QString kOwnerClassName;       // "ExerciseAddLogViewController"
    static const QString kNeverLoggedDay;       // "1970-02-30": no stored date contains it
    static const QString kLogsWithoutWorkout;   // the workout of sets logged without one
    static const QString kExerciseDetailWorkout; // the workout of sets logged from an exercise's detail

    SetLogStore();
    SetLogStore(const SetLogStore&) = delete;
    SetLogStore& operator=(const SetLogStore&) = delete;

    // Opening the screen, or moving to another exercise: the previous training day, the log
    // day's sets and that day's sets.
    SetLogDays openDay(const SetLogDayKey& key);
    // A new log day with the previous training day kept (the date picker's Done).
    SetLogDays readDays(const SetLogDayKey& key, const QString& lastDateString);

    // Stores `entries` as the day's sets: numbered " 1", " 2" ... in list order, with the key's
    // exercise and workout; the workout's entry rows of that exercise take the last set's weight,
    // repetitions and note. Then reads the day back.
    SetLogSave replaceDayLogs(const SetLogDayKey& key, const QList<SetLogEntry>& entries);

    // The newest logged day of the exercise in the workout, unless that is today (by the clock,
    // whatever the log day): then the one before it; today when it is the only one;
    // kNeverLoggedDay when there is none or the log cannot be read.
    QString getLastDateForExerciseAndWorkout(const QString& exercise, const QString& workout);

    // Whether the database file was replaced (an import) since the day was last read: the list
    // the screen holds is then not the stored day, and must be read again before it is written.
    bool fileReplacedSinceRead() const
    {
        return m_known && m_known->generation != DatabaseFileReplacement::generation();
    }

private:
    struct DayRead
    {
        QList<SetLogEntry> entries;
        bool read = false;
    };

    QString lastDateOnOpenConnection(const QString& exercise, const QString& workout);
    SetLogDays daysOnOpenConnection(const SetLogDayKey& key, const QString& lastDateString);
    std::optional<QList<SetLogEntry>> getAllLogsForExerciseAndWorkoutAndDate(const QString& exercise,
                                                                             const QString& workout,
                                                                             const QString& day);
    DayRead readKnownDay(const SetLogDayKey& key);
    bool deleteAllLogsForExerciseAndWorkoutAndDate(const SetLogDayKey& key);
    bool insertRecordIntoTableLog(const SetLogDayKey& key, const SetLogEntry& entry, int setNumber);
    bool updateLastValuesOfWorkoutEntries(const SetLogDayKey& key, const SetLogEntry& last);
    bool mayRewrite(const SetLogDayKey& key);

    DBConnection m_connection;
    // The day last read or stored; `readable` is false after its read failed.
    struct KnownDay
    {
        SetLogDayKey key;
        QList<SetLogEntry> entries;
        bool readable = false;
        quint64 generation = DatabaseFileReplacement::generation(); // of the file it was read from
    };
    std::optional<KnownDay> m_known;
};
