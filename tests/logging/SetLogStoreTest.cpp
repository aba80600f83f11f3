/*
 * Runs SetLogStore against a test database. openDay reads a day's sets and those of the previous
 * training day; replaceDayLogs swaps the stored day for the list it gets and returns the day to
 * show, which is the list the next save has to build on. The store remembers what it last read,
 * since a list saved over unseen sets would delete them. Several tests install hooks on
 * DBConnection that fail or record statements, and these have to be taken off before ordinary work
 * goes on.
 */
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "core/db/DBConnection.h"
#include "core/db/LocalWallClock.h"
#include "logging/SetLogStore.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"

#include <functional>

using namespace platform;
using tolvane::test::execute;
using tolvane::test::tableRows;

namespace {

const QString kBench = "Bench Press";
const QString kPush = "Push Day";

// The id marks a set that is not stored yet. Duration and calories are fixed to values that differ
// from what rows inserted without them show.
SetLogEntry newSet(const QString& weight, const QString& reps, const QString& date, const QString& note = {})
{
    return SetLogEntry {SetLogEntry::kNewLogId, kBench, kPush, weight, reps, note, date, "Chest", "100030",
                        "00:01:10", "6"};
}

} // namespace

class SetLogStoreTest : public tolvane::test::PlatformTest
{
protected:
    // Clock and zone are pinned so that today is 2026-03-02, the day m_today names; which day
    // counts as the previous one depends on both.
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(tolvane::test::createCurrentDatabase());
        CurrentLocale::setTimeZoneForTesting(QTimeZone::utc());
        clock().setNow(QDateTime(QDate(2026, 3, 2), QTime(18, 0), QTimeZone::utc()));
    }

    // Leaves out the duration and calories columns and gives each row set number 1, so that later
    // checks show which values a save filled in. The helper returns void because ASSERT_TRUE can
    // only be used in such functions.
    static void logSet(const QString& exercise, const QString& workout, const QString& date,
                       const QString& weight = "60")
    {
        ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, "
                            "exercise_musclegroup, exercise_id, superset) "
                            "VALUES (?, ?, ' 1', ?, '10', '', ?, 'Chest', '100030', 'NO')",
                            {exercise, workout, weight, date}));
    }
    // The last values start empty, so that an update of the row by a save shows up.
    static void addWorkoutRow(const QString& name, const QString& separator)
    {
        ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                            "last_weight, last_reps, last_note) VALUES (?, ?, '1', ?, '', '', '')",
                            {kPush, name, separator}));
    }
    static QList<QStringList> logRows() { return tableRows("SELECT * FROM LOG ORDER BY log_id"); }
    static QStringList names(const QList<SetLogEntry>& entries, std::function<QString(const SetLogEntry&)> field)
    {
        QStringList out;
        for (const SetLogEntry& e : entries)
            out << field(e);
        return out;
    }

    const SetLogDayKey m_today {kBench, kPush, "2026-03-02"};
};

TEST_F(SetLogStoreTest, TheDayRewriteNumbersInListOrderWithNewIdsAndUpdatesTheEntryRows)
{
    // The three sets share one timestamp, so the order expected below can't come from the date.
    logSet(kBench, kPush, "2026-03-02 09:00:00 +0000", "50");
    logSet(kBench, kPush, "2026-03-02 09:00:00 +0000", "55");
    logSet(kBench, kPush, "2026-03-02 09:00:00 +0000", "60");
    logSet(kBench, "Other", "2026-03-02 09:00:00 +0000");   // another workout, same day
    logSet("Dips", kPush, "2026-03-02 09:00:00 +0000");     // another exercise
    logSet(kBench, kPush, "2026-02-27 18:00:00 +0000", "45"); // the previous training day
    addWorkoutRow(kBench, "NO");
    addWorkoutRow(kBench, "NO"); // the same exercise twice in one workout
    addWorkoutRow(kBench, "YES"); // a separator titled like the exercise
    addWorkoutRow("Dips", "NO");
    // The same exercise in another workout, with last values of its own.
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                        "last_weight, last_reps, last_note) VALUES ('Other', ?, '1', 'NO', '99', '9', 'other')",
                        {kBench}));
    const auto before = logRows();

    SetLogStore store;
    const SetLogDays opened = store.openDay(m_today);
    ASSERT_TRUE(opened.dayRead);
    EXPECT_EQ(names(opened.day, [](auto& e) { return e.weight; }), (QStringList {"50", "55", "60"}));
    EXPECT_EQ(opened.lastDateString, "2026-02-27");
    EXPECT_EQ(names(opened.previousDay, [](auto& e) { return e.weight; }), QStringList {"45"});
    EXPECT_EQ(opened.day[0].duration, "00:00:00"); // rows without duration and calories
    EXPECT_EQ(opened.day[0].calories, "0");

    // A new set moved to the top of the list, the second set deleted.
    const SetLogEntry added = newSet("70", "8", "2026-03-02 18:00:00 +0000", "it's heavy");
    // opened.day[1], the 55, is left out: a set is deleted by its absence from the list, and a
    // set's position in the list becomes its number.
    const QList<SetLogEntry> list {added, opened.day[2], opened.day[0]};
    const SetLogSave save = store.replaceDayLogs(m_today, list);
    ASSERT_TRUE(save.saved);
    ASSERT_TRUE(save.dayRead);
    EXPECT_EQ(names(save.day, [](auto& e) { return e.weight; }), (QStringList {"70", "60", "50"}));
    EXPECT_EQ(names(save.day, [](auto& e) { return e.dateText.mid(11, 5); }), (QStringList {"18:00", "09:00", "09:00"}));
    // The apostrophe would end a string literal if the note were pasted into the SQL text as it
    // is.
    EXPECT_EQ(save.day[0].notes, "it's heavy");
    EXPECT_EQ(save.day[0].duration, "00:01:10");
    EXPECT_EQ(save.day[0].calories, "6");

    const auto stored = tableRows("SELECT log_id, set_nr, weight, superset FROM LOG WHERE exercise_name = 'Bench Press' "
                              "AND workout_name = 'Push Day' AND date LIKE '%2026-03-02%' ORDER BY log_id");
    ASSERT_EQ(stored.size(), 3);
    // Rows are sorted by id, so the last one has the largest id from before the save, here the set
    // of the previous training day.
    const qint64 largestOldId = before.last().first().toLongLong();
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(stored[i][0].toLongLong(), largestOldId); // every set of the day has a new id
        EXPECT_EQ(stored[i][0], save.day[i].logId);
        EXPECT_EQ(stored[i][1], QString(" %1").arg(i + 1));
        EXPECT_EQ(stored[i][3], "NO");
    }
    // Other workouts, exercises and days are untouched.
    const auto after = logRows();
    // The rewritten sets now have the highest ids, so the rows that stood at 3 to 5 move up to 0
    // to 2, unchanged in every column.
    EXPECT_EQ(after.mid(0, 3), QList<QStringList>() << before[3] << before[4] << before[5]);

    // The entry rows take the last set's values; the separator, the other exercise and the same
    // exercise in another workout do not.
    EXPECT_EQ(tableRows("SELECT workout_exercise_name, is_separator, last_weight, last_reps, last_note FROM WORKOUT "
                    "ORDER BY workout_id"),
              (QList<QStringList> {{kBench, "NO", "50", "10", ""},
                                   {kBench, "NO", "50", "10", ""},
                                   {kBench, "YES", "", "", ""},
                                   {"Dips", "NO", "", "", ""},
                                   {kBench, "NO", "99", "9", "other"}}));

    // An empty list deletes the day's sets and leaves the last values as they are.
    const SetLogSave emptied = store.replaceDayLogs(m_today, {});
    EXPECT_TRUE(emptied.saved);
    EXPECT_TRUE(emptied.day.isEmpty());
    EXPECT_EQ(logRows().size(), 3);
    EXPECT_EQ(tableRows("SELECT last_weight FROM WORKOUT WHERE workout_id = 1"), QList<QStringList> {{"50"}});
}

TEST_F(SetLogStoreTest, AFailedSaveLeavesTheStoredDayAsItWasAndTheSetIsStoredOnceWhenAddedAgain)
{
    struct Case
    {
        const char* what;
        // Sees the text of each statement before it runs. The counter goes up only for inserts,
        // because && stops at other statements; that lets a row fail the second insert after the
        // first has gone through.
        std::function<bool(const QString& sql, int& inserts)> fails; // true: fail this statement
        bool openFails = false;
    };
    const Case cases[] = {
        {"the file cannot be opened", [](const QString&, int&) { return false; }, true},
        {"the transaction cannot begin", [](const QString& sql, int&) { return sql.startsWith("BEGIN"); }},
        {"the delete", [](const QString& sql, int&) { return sql.startsWith("DELETE FROM LOG"); }},
        {"the second insert", [](const QString& sql, int& n) { return sql.startsWith("INSERT INTO LOG") && ++n == 2; }},
        {"the entry rows' update", [](const QString& sql, int&) { return sql.startsWith("UPDATE WORKOUT"); }},
        {"the commit", [](const QString& sql, int&) { return sql.startsWith("COMMIT"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pass before ended with a successful save, so both tables start over.
        ASSERT_TRUE(execute("DELETE FROM LOG"));
        ASSERT_TRUE(execute("DELETE FROM WORKOUT"));
        logSet(kBench, kPush, "2026-03-02 09:00:00 +0000", "50");
        logSet(kBench, kPush, "2026-03-02 09:00:00 +0000", "55");
        addWorkoutRow(kBench, "NO");
        const auto before = logRows();
        const auto workoutBefore = tableRows("SELECT * FROM WORKOUT");

        SetLogStore store;
        const SetLogDays opened = store.openDay(m_today);
        ASSERT_EQ(opened.day.size(), 2);
        int inserts = 0;
        // The hook goes in after openDay, so the day counts as read and the save fails for the
        // reason under test, not as an unread day. Returning false makes a statement fail, hence
        // the negation.
        DBConnection::setStatementHookForTesting([&](const QString& sql) { return !c.fails(sql, inserts); });
        if (c.openFails)
            DBConnection::setOpenHookForTesting([] { return false; });
        const SetLogSave failed = store.replaceDayLogs(m_today, opened.day + QList {newSet("60", "8", "2026-03-02 18:00:00 +0000")});
        // Both hooks must go before the second save; this one also holds references to locals of
        // this pass.
        DBConnection::setStatementHookForTesting({});
        DBConnection::setOpenHookForTesting({});

        EXPECT_FALSE(failed.saved);
        // Whole rows are compared, ids included: a delete or a first insert that had already run
        // must be rolled back.
        EXPECT_EQ(logRows(), before);
        EXPECT_EQ(tableRows("SELECT * FROM WORKOUT"), workoutBefore);
        // The list to show is the stored day: the new set is out of it.
        EXPECT_EQ(failed.day, opened.day);

        // Added again, the set is stored once.
        const SetLogSave again = store.replaceDayLogs(m_today, failed.day + QList {newSet("60", "8", "2026-03-02 18:00:00 +0000")});
        ASSERT_TRUE(again.saved);
        EXPECT_EQ(names(again.day, [](auto& e) { return e.weight; }), (QStringList {"50", "55", "60"}));
        EXPECT_EQ(logRows().size(), 3);
    }
    EXPECT_TRUE(ConsoleLog::recentLines().contains("Database failed to open."));
}

TEST_F(SetLogStoreTest, AFailedReadNeverLetsTheNextAddDeleteTheStoredSets)
{
    logSet(kBench, kPush, "2026-03-02 09:00:00 +0000", "50");
    logSet(kBench, kPush, "2026-03-02 09:00:00 +0000", "55");
    const auto failDayReads = [] {
        // Statements that begin with SELECT log_id fail while deletes and inserts could still run,
        // so a save that changes nothing was declined by the store itself.
        DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("SELECT log_id"); });
    };
    const SetLogEntry added = newSet("60", "8", "2026-03-02 18:00:00 +0000");

    // Never read successfully: the screen shows nothing, and an Add over it is refused.
    SetLogStore store;
    failDayReads();
    const SetLogDays unread = store.openDay(m_today);
    EXPECT_FALSE(unread.dayRead);
    EXPECT_TRUE(unread.day.isEmpty());
    EXPECT_FALSE(store.replaceDayLogs(m_today, {added}).saved); // still unreadable
    DBConnection::setStatementHookForTesting({});
    const SetLogSave refused = store.replaceDayLogs(m_today, {added}); // readable again, but not yet shown
    // Saving a list of just the new set would have deleted 50 and 55, which the caller had not
    // seen. The refusal hands the stored day back, and that counts as the read the next save
    // needs.
    EXPECT_FALSE(refused.saved);
    EXPECT_TRUE(refused.dayRead);
    EXPECT_EQ(names(refused.day, [](auto& e) { return e.weight; }), (QStringList {"50", "55"}));
    EXPECT_EQ(logRows().size(), 2);
    const SetLogSave saved = store.replaceDayLogs(m_today, refused.day + QList {added});
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(logRows().size(), 3);

    // A failed re-read of the same day keeps the last good list; of another day it shows none.
    failDayReads();
    const SetLogDays sameDay = store.openDay(m_today);
    EXPECT_FALSE(sameDay.dayRead);
    EXPECT_EQ(sameDay.day, saved.day);
    const SetLogDays otherDay = store.openDay({kBench, kPush, "2026-03-01"});
    EXPECT_TRUE(otherDay.day.isEmpty());
    // Opening the other day dropped the kept list, so a failed read of the first day now has
    // nothing to fall back on.
    const SetLogDays backAgain = store.openDay(m_today);
    EXPECT_TRUE(backAgain.day.isEmpty());
    DBConnection::setStatementHookForTesting({});
    EXPECT_EQ(logRows().size(), 3);

    // A day that holds no sets may be written without a read: the first Add of a screen opened
    // without a workout name stores its set under "Logs without workout".
    SetLogStore fresh;
    const SetLogDayKey noWorkout {kBench, SetLogStore::kLogsWithoutWorkout, "2026-03-02"};
    // The entry names Push Day, but the stored row takes the workout of the key.
    const SetLogSave first = fresh.replaceDayLogs(noWorkout, {added});
    EXPECT_TRUE(first.saved);
    ASSERT_EQ(first.day.size(), 1);
    EXPECT_EQ(first.day[0].workoutName, SetLogStore::kLogsWithoutWorkout);
}

TEST_F(SetLogStoreTest, ThePreviousTrainingDayIsFoundRelativeToTodayInTheLocalZone)
{
    struct Case
    {
        const char* what;
        const char* zone;
        QDateTime now;
        QStringList logged;
        QString expected;
    };
    // Takes the moment in UTC, so that the row's zone decides which local day it falls on.
    const auto utc = [](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc()); };
    const QDateTime evening = utc(2026, 3, 2, 18, 0);
    // The days are cut from the date texts as they stand and compared with today in the row's
    // zone. The newest day is the answer unless it is today; then the one before it is, or today
    // itself if no other day is logged. 23:30 UTC on 2 March is 00:30 on 3 March in Berlin, so 2
    // March is expected; at 22:50 UTC it is still 2 March there, so the newest day, 3 March, is
    // the answer.
    const Case cases[] = {
        {"never logged", "UTC", evening, {}, "1970-02-30"},
        {"one day logged: today", "UTC", evening, {"2026-03-02 09:00:00 +0000"}, "2026-03-02"},
        {"one day logged: earlier", "UTC", evening, {"2026-02-20 09:00:00 +0000"}, "2026-02-20"},
        {"today, two and five days ago", "UTC", evening,
         {"2026-03-02 09:00:00 +0000", "2026-02-28 09:00:00 +0000", "2026-02-25 09:00:00 +0000"}, "2026-02-28"},
        {"two and five days ago", "UTC", evening, {"2026-02-28 09:00:00 +0000", "2026-02-25 09:00:00 +0000"}, "2026-02-28"},
        {"a later day logged than today", "UTC", evening,
         {"2026-03-05 09:00:00 +0000", "2026-03-02 07:00:00 +0000"}, "2026-03-05"},
        {"today twice and an odd short text", "UTC", evening,
         {"2026-03-02 09:00:00 +0000", "2026-03-02 10:00:00 +0000", "2026-02"}, "2026-02"},
        {"just after midnight in Berlin", "Europe/Berlin", utc(2026, 3, 2, 23, 30),
         {"2026-03-03 00:10:00 +0000", "2026-03-02 20:00:00 +0000"}, "2026-03-02"},
        {"just before midnight in Berlin", "Europe/Berlin", utc(2026, 3, 2, 22, 50),
         {"2026-03-03 00:10:00 +0000", "2026-03-02 20:00:00 +0000"}, "2026-03-03"},
        {"the night the clocks go forward in Berlin", "Europe/Berlin", utc(2026, 3, 28, 23, 30),
         {"2026-03-29 00:10:00 +0000", "2026-03-28 22:00:00 +0000"}, "2026-03-28"},
        {"after midnight of the spring change in New York", "America/New_York", utc(2026, 3, 9, 4, 30),
         {"2026-03-09 00:20:00 +0000", "2026-03-08 19:00:00 +0000"}, "2026-03-08"},
        {"the evening the clocks went back in New York", "America/New_York", utc(2026, 11, 2, 4, 30),
         {"2026-11-01 23:10:00 +0000", "2026-10-31 18:00:00 +0000"}, "2026-10-31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(execute("DELETE FROM LOG"));
        for (const QString& date : c.logged)
            logSet(kBench, kPush, date);
        // If these counted, the row with no logs would give 2026-03-01 instead of 1970-02-30.
        logSet(kBench, "Other", "2026-03-01 09:00:00 +0000"); // other workouts do not count
        logSet("Dips", kPush, "2026-03-01 09:00:00 +0000");
        // The offset must be the one in force at that moment. In New York 04:30 UTC on 9 March is
        // 00:30 at -4 h, but would be 23:30 on 8 March at the winter offset of -5 h, and the
        // answer would change to 2026-03-09.
        CurrentLocale::setTimeZoneForTesting(QTimeZone(c.zone));
        clock().setNow(c.now);
        SetLogStore store;
        EXPECT_EQ(store.getLastDateForExerciseAndWorkout(kBench, kPush), c.expected);
        // The previous day's list is read by that day; the log day does not change the rule.
        const SetLogDays days = store.openDay({kBench, kPush, "2026-01-15"});
        EXPECT_EQ(days.lastDateString, c.expected);
        // Comes to 1 in each row with logs and to 0 in the first, where nothing was logged for the
        // exercise.
        qsizetype onThatDay = 0;
        for (const QString& date : c.logged)
            onThatDay += date.startsWith(c.expected) ? 1 : 0;
        EXPECT_EQ(days.previousDay.size(), onThatDay);
    }
}

TEST_F(SetLogStoreTest, EveryStatementIsAnsweredFromAnIndex)
{
    logSet(kBench, kPush, "2026-03-02 09:00:00 +0000");
    addWorkoutRow(kBench, "NO");
    QStringList statements;
    // BEGIN and COMMIT look nothing up, so they are not recorded; returning true lets each
    // statement run.
    DBConnection::setStatementHookForTesting([&](const QString& sql) {
        if (!sql.startsWith("BEGIN") && !sql.startsWith("COMMIT"))
            statements << sql;
        return true;
    });
    SetLogStore store;
    const SetLogDays days = store.openDay(m_today);
    store.replaceDayLogs(m_today, days.day + QList {newSet("60", "8", "2026-03-02 18:00:00 +0000")});
    DBConnection::setStatementHookForTesting({});
    statements.removeDuplicates();
    // Keeps the loop below from passing on an empty or short list if the hook stops seeing the
    // statements.
    ASSERT_GE(statements.size(), 6);

    DBConnection db;
    DBScope scope(db);
    for (const QString& sql : statements) {
        // SQLite describes how it would run the statement without running it, so the recorded
        // deletes and inserts change nothing here.
        const auto plan = db.rows("EXPLAIN QUERY PLAN " + sql);
        ASSERT_TRUE(plan) << sql.toStdString();
        for (const QStringList& step : *plan) {
            // The last column holds the plan's text: SEARCH for a lookup by index or key, SCAN for
            // a walk over a whole table or index.
            const QString detail = step.last();
            EXPECT_FALSE(detail.startsWith("SCAN")) << sql.toStdString() << " -> " << detail.toStdString();
        }
    }
}
