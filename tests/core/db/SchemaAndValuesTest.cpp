/*
 * Checks what the stored data rests on: the tables, columns and indexes that DatabaseSchema makes,
 * the numbers LocaleDecimal writes and reads, and the date texts of LocalWallClock. The schema
 * tests share the fixture's connection, open it with a DBScope, and read the result back from
 * SQLite's own catalogue and query planner. The number and date tests need no database. They run
 * tables of inputs, and those that set a locale or time zone put it back, because the setting
 * holds for the whole process.
 */
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "core/db/DBBatch.h"
#include "core/db/DBConnection.h"
#include "core/db/DatabaseSchema.h"
#include "core/db/LocalWallClock.h"
#include "core/db/LocaleDecimal.h"

#include "platform/foundation/CurrentLocale.h"

#include <cstdlib>
#include <ctime>

using namespace platform;

class SchemaTest : public tolvane::test::PlatformTest
{
protected:
    QStringList columns(const QString& table)
    {
        QStringList names;
        m_c.query("SELECT name FROM pragma_table_info(?)", {table}, [&](const DBRow& r) { names << r.text(0); });
        return names;
    }
    DBConnection m_c;
};

TEST_F(SchemaTest, CreatesTheFourTablesInTheirFirstFormOnce)
{
    DBScope scope(m_c);
    ASSERT_TRUE(DatabaseSchema::createTables(m_c));
    ASSERT_TRUE(m_c.exec("INSERT INTO WORKOUT (workout_name) VALUES ('kept')"));
    ASSERT_TRUE(DatabaseSchema::createTables(m_c)); // a table that exists is left as it is
    EXPECT_EQ(columns("EXERCISE").size(), 9);
    EXPECT_EQ(columns("WORKOUT"), (QStringList {"workout_id", "workout_name", "workout_exercise_name", "order_nr", "is_separator"}));
    EXPECT_EQ(columns("LOG").size(), 8);
    EXPECT_EQ(columns("TRACKER").size(), 17);
    EXPECT_EQ(m_c.firstText("SELECT COUNT(*) FROM WORKOUT"), "1");
}

// Tables made with the columns of the steps through one are what the steps' ALTER TABLE statements
// leave, to the stored text: a new file made either way is the same file.
TEST_F(SchemaTest, TablesMadeWithTheColumnsOfStepsAreWhatTheStepsLeave)
{
    DBScope scope(m_c);
    // Takes the stored SQL text along with the names: SQLite keeps the text of CREATE TABLE and
    // edits it on ALTER TABLE, so a difference in type, default or spacing shows as well.
    const auto schema = [this] { return m_c.rows("SELECT type, name, sql FROM sqlite_master ORDER BY name"); };
    const auto dropAll = [this] {
        for (const QString& table : DatabaseSchema::tableNames())
            ASSERT_TRUE(m_c.exec(QString("DROP TABLE IF EXISTS %1").arg(table)));
    };
    for (const int step : {1, 4, 21, 28}) {
        SCOPED_TRACE(step);
        dropAll();
        // The first way: tables in their first form, with the steps' columns added afterwards. The
        // second way, below, hands the step to createTables.
        ASSERT_TRUE(DatabaseSchema::createTables(m_c));
        {
            DBBatch batch(m_c);
            ASSERT_TRUE(DatabaseSchema::addColumnsOfSteps(batch, 1, step));
            ASSERT_TRUE(batch.commit());
        }
        const auto altered = schema();
        dropAll();
        ASSERT_TRUE(DatabaseSchema::createTables(m_c, step));
        EXPECT_EQ(schema(), altered);
        DBBatch batch(m_c);
        // With a row in the log, the steps now run over tables that already have their columns;
        // this must succeed and leave the schema as it is.
        ASSERT_TRUE(m_c.exec("INSERT INTO LOG (exercise_name) VALUES ('x')"));
        EXPECT_TRUE(DatabaseSchema::addColumnsOfSteps(batch, 1, step)) << "every column already there";
        ASSERT_TRUE(batch.commit());
        EXPECT_EQ(schema(), altered);
    }
}

TEST_F(SchemaTest, ProbeThenAddAddsALogColumnOnce)
{
    DBScope scope(m_c);
    ASSERT_TRUE(DatabaseSchema::createTables(m_c));
    EXPECT_FALSE(DatabaseSchema::hasColumn(m_c, "LOG", "workout_time"));
    EXPECT_TRUE(DatabaseSchema::addLogColumnIfMissing(m_c, "workout_time"));
    EXPECT_TRUE(DatabaseSchema::addLogColumnIfMissing(m_c, "workout_time")); // already there: nothing happens
    // A failed statement closes the connection unless told to go on, so an open one shows that
    // neither the probe nor the repeated add ended the operation.
    EXPECT_TRUE(m_c.isOpen());
    EXPECT_TRUE(DatabaseSchema::addLogColumnIfMissing(m_c, "calories"));
    // The first form of LOG has eight columns, so mid(8) leaves the added ones, in the order they
    // were added.
    EXPECT_EQ(columns("LOG").mid(8), (QStringList {"workout_time", "calories"}));
    // A column name cannot be bound as a parameter in ALTER TABLE, so a text that is no known
    // column has to be refused.
    EXPECT_FALSE(DatabaseSchema::addLogColumnIfMissing(m_c, "notes; DROP TABLE LOG"));
}

TEST_F(SchemaTest, IndexesInTheirOwnBracketAndDayRangesMatchTheContainsRule)
{
    {
        DBScope scope(m_c);
        ASSERT_TRUE(DatabaseSchema::createTables(m_c));
    }
    // Called after the scope has ended: createIndexes opens the connection for itself.
    DatabaseSchema::createIndexes(m_c);
    DBScope scope(m_c);
    const auto indexes = m_c.rows("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    ASSERT_TRUE(indexes);
    EXPECT_EQ(indexes->size(), 4);

    for (const char* date : {"2026-12-20 23:59:59 +0000", "2026-12-21 00:00:00 +0000", "2026-12-21 23:59:59 +0000",
                             "2026-12-22 00:00:00 +0000", "2026-12-21"})
        ASSERT_TRUE(m_c.exec("INSERT INTO LOG (date) VALUES (?)", {date}));
    const QString day = "2026-12-21";
    // The range takes in the day itself and leaves out the bound. Texts compare from the left, so
    // the bare "2026-12-21" sorts before its own times and is included, while 23:59:59 of the day
    // before and 00:00:00 of the day after fall out: three of the five dates remain.
    const auto byRange = m_c.rows("SELECT date FROM LOG WHERE date >= ? AND date < ? ORDER BY date",
                                  {day, DatabaseSchema::dayUpperBound(day)});
    const auto byContains = m_c.rows("SELECT date FROM LOG WHERE date LIKE ? ORDER BY date", {"%" + day + "%"});
    EXPECT_EQ(byRange, byContains);
    EXPECT_EQ(byRange->size(), 3);
    // The plan uses the index, not a scan of the log.
    const auto plan = m_c.rows("EXPLAIN QUERY PLAN SELECT date FROM LOG WHERE date >= ? AND date < ?", {day, "x"});
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->first().join(' ').contains("log_date")) << plan->first().join(' ').toStdString();
}

// A database of the landed program has the indexes on the exercise id alone: they give way to the
// indexes on id and name, which the renames by id read instead of the rows.
TEST_F(SchemaTest, TheIndexesByExerciseIdTakeTheNameAlongOnAnOlderDatabase)
{
    ASSERT_TRUE(tolvane::test::createCurrentDatabase());
    {
        DBScope scope(m_c);
        for (const char* sql : {"DROP INDEX log_exercise_id_name", "DROP INDEX workout_exercise_id_name",
                                "DROP INDEX exercise_by_id", "CREATE INDEX log_exercise_id ON LOG (exercise_id)",
                                "CREATE INDEX workout_exercise_id ON WORKOUT (exercise_id)",
                                "INSERT INTO LOG (exercise_name, exercise_id) VALUES ('Crunches', '10003')"})
            ASSERT_TRUE(m_c.exec(sql)) << sql;
    }
    DatabaseSchema::createIndexes(m_c);
    DBScope scope(m_c);
    const auto indexes = m_c.rows("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE '%exercise%' AND "
                                  "name NOT LIKE 'sqlite_%' ORDER BY name");
    ASSERT_TRUE(indexes);
    // The two indexes on the id alone must be gone, not merely joined by the new ones.
    // log_exercise_workout_date is listed because its name fits the pattern too.
    EXPECT_EQ(*indexes, (QList<QStringList> {{"exercise_by_id"}, {"log_exercise_id_name"},
                                             {"log_exercise_workout_date"}, {"workout_exercise_id_name"}}));
    // ?1 stands twice but is bound once. IS NOT, unlike <>, also picks rows whose name is NULL.
    const auto plan = m_c.rows("EXPLAIN QUERY PLAN UPDATE LOG SET exercise_name = ?1 WHERE exercise_id = ?2 AND "
                               "exercise_name IS NOT ?1",
                               {"Crunches", "10003"});
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->first().join(' ').contains("log_exercise_id_name")) << plan->first().join(' ').toStdString();
    EXPECT_EQ(m_c.firstText("SELECT COUNT(*) FROM LOG WHERE exercise_id = '10003'"), "1") << "the log is kept";
}

TEST_F(SchemaTest, RowsOrderByOrderNrAsANumber)
{
    DBScope scope(m_c);
    ASSERT_TRUE(DatabaseSchema::createTables(m_c));
    // Sorted as texts these would come out as 1, 10, 111, 2, 2.5, and they are inserted in yet
    // another order, so only a numeric sort passes.
    for (const char* nr : {"10", "111", "2", "1", "2.5"})
        ASSERT_TRUE(m_c.exec("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr) VALUES ('W', ?, ?)",
                             {QString("E%1").arg(nr), nr}));
    const auto rows = m_c.rows("SELECT order_nr FROM WORKOUT WHERE workout_name = ? AND workout_exercise_name IS NOT "
                               "NULL ORDER BY " + DatabaseSchema::kOrderByOrderNr,
                               {"W"});
    EXPECT_EQ(rows, (QList<QStringList> {{"1"}, {"2"}, {"2.5"}, {"10"}, {"111"}}));
}

TEST(LocaleDecimal, WritesWithTheRegionAndReadsEither)
{
    CurrentLocale::setLocaleForTesting(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(LocaleDecimal::text(72.5), "72,5");
    EXPECT_EQ(LocaleDecimal::text(80), "80");
    EXPECT_EQ(LocaleDecimal::pointText(72.25), "72.25");
    CurrentLocale::setLocaleForTesting(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(LocaleDecimal::text(72.5), "72.5");
    // The value rounds to zero and must lose its sign with it: "0", not "-0".
    EXPECT_EQ(LocaleDecimal::text(-0.001), "0");

    // lenient is what value() makes of the text: the number it starts with, or 0 without one.
    // strictOk tells whether parse() accepts the text as a whole. "12 kg" gives 12 but does not
    // parse, and "1e5" gives 1, because the exponent is not read.
    struct Case
    {
        const char* text;
        double lenient;
        bool strictOk;
    } cases[] = {
        {"1,5", 1.5, true}, {"1.5", 1.5, true}, {"", 0, false},    {"abc", 0, false}, {"12 kg", 12, false},
        {".", 0, false},    {"1.2.3", 1.2, false}, {",5", 0.5, true}, {"-2", -2, true},  {"1e5", 1, false},
    };
    // The region is still the United States here, yet "1,5" must read as 1.5: a comma and a point
    // are both taken for the decimal sign.
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(LocaleDecimal::value(c.text), c.lenient) << c.text;
        EXPECT_EQ(LocaleDecimal::parse(c.text).has_value(), c.strictOk) << c.text;
    }
    CurrentLocale::setLocaleForTesting(std::nullopt);
}

namespace {

// Runs a case with TZ set, as the system would have it.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // Copied before setenv, which may invalidate the pointer from getenv. m_had keeps an unset
        // TZ apart from an empty one, as the two do not mean the same to the C library.
        const char* old = std::getenv("TZ");
        m_old = old ? old : "";
        m_had = old != nullptr;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ; changing the variable alone need not reach all
        // its time functions.
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_old;
    bool m_had;
};

} // namespace

TEST(LocalWallClock, ShiftsByTheZonesOffsetAtThatMoment)
{
    // The text holds the zone's wall-clock time under an unchanging +0000: 16:30 UTC in Berlin's
    // winter is written as 17:30 with the same label. Two moments an hour apart can therefore
    // share one text, as in New York's autumn change.
    struct Case
    {
        const char* zone;
        QDateTime moment; // UTC
        const char* text;
    } cases[] = {
        // Berlin: the spring change at 01:00 UTC on 2026-03-29.
        {"Europe/Berlin", QDateTime(QDate(2026, 3, 29), QTime(0, 59, 59), QTimeZone::utc()), "2026-03-29 01:59:59 +0000"},
        {"Europe/Berlin", QDateTime(QDate(2026, 3, 29), QTime(1, 0, 0), QTimeZone::utc()), "2026-03-29 03:00:00 +0000"},
        {"Europe/Berlin", QDateTime(QDate(2026, 12, 21), QTime(16, 30), QTimeZone::utc()), "2026-12-21 17:30:00 +0000"},
        // New York: the autumn change at 06:00 UTC on 2026-11-01; the hour 01:xx happens twice.
        {"America/New_York", QDateTime(QDate(2026, 11, 1), QTime(5, 30), QTimeZone::utc()), "2026-11-01 01:30:00 +0000"},
        {"America/New_York", QDateTime(QDate(2026, 11, 1), QTime(6, 30), QTimeZone::utc()), "2026-11-01 01:30:00 +0000"},
        // Midnight: the wall-clock day, not the GMT day.
        {"America/New_York", QDateTime(QDate(2026, 12, 22), QTime(4, 59, 59), QTimeZone::utc()), "2026-12-21 23:59:59 +0000"},
        {"Asia/Kolkata", QDateTime(QDate(2026, 12, 21), QTime(18, 30), QTimeZone::utc()), "2026-12-22 00:00:00 +0000"},
        {"Pacific/Chatham", QDateTime(QDate(2026, 12, 21), QTime(10, 15), QTimeZone::utc()), "2026-12-22 00:00:00 +0000"},
        {"Pacific/Chatham", QDateTime(QDate(2026, 6, 21), QTime(11, 15), QTimeZone::utc()), "2026-06-22 00:00:00 +0000"},
    };
    for (const Case& c : cases) {
        ScopedTimeZone tz(c.zone);
        const QDateTime wall = LocalWallClock::fromMoment(c.moment);
        EXPECT_EQ(LocalWallClock::dateText(wall), c.text) << c.zone;
        EXPECT_EQ(LocalWallClock::dayText(wall), QString(c.text).left(10)) << c.zone;
        // The round trip starts from wall and not from the moment: the text keeps no trace of the
        // zone's offset, so the doubled 01:30 could not lead back to a single moment.
        EXPECT_EQ(LocalWallClock::fromDateText(LocalWallClock::dateText(wall)), wall) << c.zone;
    }
}

TEST(LocalWallClock, ReadsDateTextsDefensively)
{
    EXPECT_EQ(LocalWallClock::fromDateText("2026-03-29 02:30:00 +0000"),
              QDateTime(QDate(2026, 3, 29), QTime(2, 30), QTimeZone::utc())); // a Berlin gap time reads fine
    EXPECT_EQ(LocalWallClock::fromDateText("2026-12-21"), QDateTime(QDate(2026, 12, 21), QTime(0, 0), QTimeZone::utc()));
    // The texts range from empty and cut short to a day February does not have, an hour past 23
    // and an offset other than +0000. Each must give an invalid QDateTime and not a nearby guess.
    for (const char* bad : {"", "2026", "garbage", "2026-02-30 10:00:00 +0000", "2026-12-21 25:00:00", "2026-12-21 10:00:00 +0100"})
        EXPECT_FALSE(LocalWallClock::fromDateText(bad).isValid()) << bad;
}
