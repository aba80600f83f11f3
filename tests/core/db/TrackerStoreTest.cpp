/*
 * Checks how body measurements are written, read back and cleared in the TRACKER table of a
 * database that SetUp creates. Entries go in through the store with date and value as text, and
 * come back as a list for one column or as one line with the newest value of each column. The
 * newest weight takes a path of its own: the store puts it in the user defaults, where the tests
 * read it. The last test drops the table to see how reads and writes answer when they cannot work.
 */
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "core/db/DBConnection.h"
#include "core/db/TrackerStore.h"

#include "platform/foundation/UserDefaults.h"

using tolvane::test::execute;
using tolvane::test::tableRows;

namespace {

class TrackerStoreTest : public tolvane::test::PlatformTest
{
protected:
    // GoogleTest skips the test body after a fatal failure in SetUp, so no test runs on a database
    // that could not be created.
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(tolvane::test::createCurrentDatabase());
    }

    // Gives a failed read the same answer as a column without entries: an empty list. A test that
    // must tell the two apart asks getDataFromTableTracker itself.
    QStringList values(MeasurementColumn column)
    {
        QStringList shown;
        for (const TrackerEntryRow& row : store.getDataFromTableTracker(column).value_or(QList<TrackerEntryRow>()))
            shown << row.value;
        return shown;
    }
    static QString lastWeight() { return platform::UserDefaults::standard().stringForKey("lastWeight"); }

    // Declared before the store, which is built from it: members are constructed in this order.
    DBConnection connection;
    TrackerStore store {connection};
};

} // namespace

TEST_F(TrackerStoreTest, TheStoredNamesAreTheFourteenColumnsAndNoOtherText)
{
    const QStringList names {"lbm",  "height",      "body_fat",     "weight",     "neck",        "chest",      "waist",
                             "hips", "biceps_left", "biceps_right", "tighs_left", "tighs_right", "calves_left",
                             "calves_right"};
    ASSERT_EQ(allMeasurementColumns().size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(measurementColumnName(allMeasurementColumns()[i]), names[i]);
        EXPECT_EQ(measurementColumnFromName(names[i]), allMeasurementColumns()[i]);
    }
    // Names must match as a whole and in case: a capital, a trailing blank or text after a valid
    // name is enough for refusal. The first entry differs from the accepted tighs_left by one
    // letter.
    for (const char* other : {"thighs_left", "bmi", "Weight", "weight ", "date", "tracker_id",
                                 "weight) VALUES (1,1); DROP TABLE TRACKER; --", ""})
        EXPECT_FALSE(measurementColumnFromName(QString::fromUtf8(other))) << other;
}

TEST_F(TrackerStoreTest, EntriesNewestFirstAndTheNewestOfEachColumnAfterClears)
{
    struct Step
    {
        const char* date;
        const char* value;
        MeasurementColumn column;
    };
    // The dates are not in insertion order, so a list in entry order would not pass. Values mix
    // decimal comma, decimal point and plain text, and are expected back unchanged.
    const Step steps[] = {
        {"2026-01-01 07:00:00 +0000", "80,5", MeasurementColumn::Weight},
        {"2026-01-03 07:00:00 +0000", "79.9", MeasurementColumn::Weight},
        {"2026-01-02 07:00:00 +0000", "80,1", MeasurementColumn::Weight}, // back-dated
        {"2026-01-02 07:00:00 +0000", "80,1", MeasurementColumn::Weight}, // the same again
        {"2026-01-02 08:00:00 +0000", "38", MeasurementColumn::Neck},
        {"2026-01-02 09:00:00 +0000", "Sam", MeasurementColumn::Lbm},
    };
    for (const Step& step : steps)
        ASSERT_TRUE(store.insertEntryIntoTrackerWithDateWithDataForRow(step.date, step.value, step.column));

    const QList<TrackerEntryRow> weights = store.getDataFromTableTracker(MeasurementColumn::Weight).value();
    ASSERT_EQ(weights.size(), 4) << "two equal entries are two entries";
    EXPECT_EQ(values(MeasurementColumn::Weight), QStringList({"79.9", "80,1", "80,1", "80,5"}));
    EXPECT_EQ(weights[0].date, "2026-01-03 07:00:00 +0000");
    EXPECT_NE(weights[1].trackerId, weights[2].trackerId);
    // Keys are compared as numbers, because as text "10" would sort before "9".
    EXPECT_GT(weights[1].trackerId.toLongLong(), weights[2].trackerId.toLongLong()) << "equal dates: the later entry first";

    QStringList newest = store.getLastDataFromTableTracker();
    // Positions follow allMeasurementColumns: lbm is 0, weight 3, neck 4. A column without a value
    // shows a dash.
    EXPECT_EQ(newest, QStringList({"Sam", "-", "-", "79.9", "38", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
    ASSERT_TRUE(store.getLastWeightFromTableTracker());
    EXPECT_EQ(lastWeight(), "79.9");

    // Clearing the newest makes the next newest the column's value; the row stays.
    ASSERT_TRUE(store.deleteEntryFromTableTrackerWithIdAndEntryRow(weights[0].trackerId, MeasurementColumn::Weight));
    EXPECT_EQ(values(MeasurementColumn::Weight), QStringList({"80,1", "80,1", "80,5"}));
    ASSERT_TRUE(store.getLastWeightFromTableTracker());
    EXPECT_EQ(lastWeight(), "80,1");
    EXPECT_EQ(tableRows("SELECT count(*) FROM TRACKER").value(0).value(0), "6");
    const QList<TrackerEntryRow> left = store.getDataFromTableTracker(MeasurementColumn::Weight).value();
    for (const TrackerEntryRow& row : left)
        ASSERT_TRUE(store.deleteEntryFromTableTrackerWithIdAndEntryRow(row.trackerId, MeasurementColumn::Weight));
    // Without a weight the list shows a dash, while the user default below becomes 0.
    EXPECT_EQ(store.getLastDataFromTableTracker().value(3), "-");
    ASSERT_TRUE(store.getLastWeightFromTableTracker());
    EXPECT_EQ(lastWeight(), "0") << "no weight left";
    EXPECT_EQ(store.getLastDataFromTableTracker().value(4), "38");
}

TEST_F(TrackerStoreTest, AClearEmptiesOnlyItsColumnOfTheRowAndRefusesAKeyThatIsNoNumber)
{
    ASSERT_TRUE(execute("INSERT INTO TRACKER (tracker_id, date, weight, neck) VALUES (7, '2026-01-01 07:00:00 +0000', "
                        "'80', '38')"));
    // A row with key 7 exists, so a reading that took just the leading digit would find it and
    // clear its weight.
    EXPECT_FALSE(store.deleteEntryFromTableTrackerWithIdAndEntryRow("7 OR 1=1", MeasurementColumn::Weight));
    EXPECT_FALSE(store.deleteEntryFromTableTrackerWithIdAndEntryRow("", MeasurementColumn::Weight));
    ASSERT_TRUE(store.deleteEntryFromTableTrackerWithIdAndEntryRow("7", MeasurementColumn::Weight));
    // The cleared weight is NULL, not an empty text, and the neck value of the same row stays.
    EXPECT_EQ(tableRows("SELECT tracker_id, weight IS NULL, neck FROM TRACKER"), QList<QStringList>({{"7", "1", "38"}}));
}

TEST_F(TrackerStoreTest, AFileWithoutTrackerReadsAsNoEntriesRefusesWritesAndKeepsLastWeight)
{
    ASSERT_TRUE(execute("DROP TABLE TRACKER"));
    // Set beforehand, so that a failed read that replaced it with 0 would show.
    platform::UserDefaults::standard().setString("lastWeight", "81,5");
    // This list answers a failed read with dashes, where the calls below report the failure.
    EXPECT_EQ(store.getLastDataFromTableTracker(), QStringList(14, "-"));
    EXPECT_FALSE(store.getDataFromTableTracker(MeasurementColumn::Neck));
    EXPECT_FALSE(store.getLastWeightFromTableTracker());
    EXPECT_EQ(lastWeight(), "81,5");
    EXPECT_FALSE(store.insertEntryIntoTrackerWithDateWithDataForRow("2026-01-01 07:00:00 +0000", "80",
                                                                    MeasurementColumn::Weight));
    EXPECT_FALSE(store.deleteEntryFromTableTrackerWithIdAndEntryRow("1", MeasurementColumn::Weight));
    EXPECT_FALSE(connection.isOpen()) << "every operation closes what it opened";
}
