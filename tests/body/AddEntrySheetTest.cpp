/*
 * Drives the entry sheet for a single body measurement and checks what a save leaves in the
 * TRACKER table, the health store, the lastWeight default, the keychain and the posted
 * notifications. A case opens the sheet with openSheet, turns the two wheels with pick and ends
 * with saveAndClose or cancel. openSheet builds a new sheet at each call, so wheel positions seen
 * in a later sheet come from what was remembered and not from the earlier object.
 */
#include "body/BodyTrackerTest.h"

#include "core/db/DBConnection.h"
#include "core/startup/BodyTrackerStartup.h"
#include "core/widgets/CustomTextField.h"

#include "platform/foundation/Keychain.h"
#include "platform/ui/controls/DatePicker.h"
#include "platform/ui/controls/PickerView.h"

using PHealthType = platform::HealthType;
using PHealthUnit = platform::HealthUnit;

namespace {

class AddEntrySheetTest : public BodyTrackerTest
{
protected:
    // Wheel 0 holds the whole units and wheel 1 the tenths, so pick(s, 72, 5) stands for 72.5.
    static void pick(WeightTrackerAddEntryViewController* s, int whole, int decimal)
    {
        s->weightPicker()->pickRow(whole, 0);
        s->weightPicker()->pickRow(decimal, 1);
    }
    static QPair<int, int> wheels(WeightTrackerAddEntryViewController* s)
    {
        return {s->weightPicker()->selectedRowInComponent(0), s->weightPicker()->selectedRowInComponent(1)};
    }
    // True only if save() took the entry and no sheet is left on top. flush() runs between the two
    // checks so that the dismissal can finish before sheet() looks.
    bool saveAndClose(WeightTrackerAddEntryViewController* s)
    {
        const bool saved = s->save();
        flush();
        return saved && !sheet();
    }
};

} // namespace

TEST_F(AddEntrySheetTest, FirstUseShowsZeroAndTheRowsAreRememberedPerColumnUntilTheNextSave)
{
    // The German region brings the decimal comma, and the stored text keeps it: the row below
    // holds "72,5".
    useGermanRegion();
    WeightTrackerAddEntryViewController* s = openSheet(MeasurementColumn::Weight);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->weightButton()->text(), "0,0 Kg");
    EXPECT_EQ(s->dateButton()->text(), "Mo., 02.03.2026");
    // Rows 0 to 500 make 501, so a row's number is its value, and the remembered "501" further
    // down is one past the end.
    EXPECT_EQ(s->weightPicker()->numberOfRowsInComponent(0), 501);
    EXPECT_EQ(s->weightPicker()->textForRow(500, 0), "500");
    EXPECT_EQ(s->weightPicker()->textForRow(5, 1), ",5");
    pick(s, 72, 5);
    EXPECT_EQ(s->weightButton()->text(), "72,5 Kg");
    ASSERT_TRUE(saveAndClose(s));
    EXPECT_EQ(stored(MeasurementColumn::Weight), QList<QStringList>({{"2026-03-02 09:00:00 +0000", "72,5"}}));
    // Each wheel's row is remembered under its own key, whose last digit is the number of the
    // wheel.
    EXPECT_EQ(platform::Keychain::string("weight0"), "72");
    EXPECT_EQ(platform::Keychain::string("weight1"), "5");

    // Another column starts at 0; Cancel after moving the wheels remembers nothing.
    s = openSheet(MeasurementColumn::Neck);
    EXPECT_EQ(wheels(s), qMakePair(0, 0));
    EXPECT_EQ(s->weightButton()->text(), "0,0 Centimeter");
    s = openSheet(MeasurementColumn::Weight);
    EXPECT_EQ(wheels(s), qMakePair(72, 5));
    pick(s, 90, 1);
    s->cancel();
    flush();
    s = openSheet(MeasurementColumn::Weight);
    EXPECT_EQ(wheels(s), qMakePair(72, 5));
    EXPECT_EQ(stored(MeasurementColumn::Weight).size(), 1);

    // A remembered row outside its wheel, or no number, counts as row 0.
    for (const char* bad : {"501", "-3", "abc", ""}) {
        platform::Keychain::setString("weight0", bad);
        // The decimal wheel gets a row past its end in every round, so both wheels have to fall
        // back: "501" and "10" give 0 and 0.
        platform::Keychain::setString("weight1", "10");
        s = openSheet(MeasurementColumn::Weight);
        EXPECT_EQ(wheels(s), qMakePair(0, 0)) << bad;
    }
}

TEST_F(AddEntrySheetTest, SaveStoresTheWallClockDateSavesTheSampleAndTellsInOrder)
{
    // 00:30 in Berlin on 2 March; the user picks the day before.
    platform::CurrentLocale::setTimeZoneForTesting(QTimeZone("Europe/Berlin"));
    // Summer time has not begun yet, so Berlin is one hour ahead and 23:30 UTC on 1 March already
    // belongs to the next day there.
    clock().setNow(QDateTime(QDate(2026, 3, 1), QTime(23, 30), QTimeZone::utc()));
    auto posts = recordPosts({MeasurementTexts::kTrackerNewDataEntered, BodyTrackerStartup::kCaloriesWeightEntered});
    WeightTrackerAddEntryViewController* s = openSheet(MeasurementColumn::Weight, true);
    EXPECT_EQ(s->dateButton()->text(), "Mon, Mar 2, 2026");
    const QDateTime yesterday = s->datePicker()->date().addDays(-1);
    ASSERT_TRUE(s->datePicker()->pickDate(yesterday));
    EXPECT_EQ(s->dateButton()->text(), "Sun, Mar 1, 2026");
    // The health store is meant to get the true instant, here 2026-02-28 23:30 UTC, and not the
    // local clock reading that goes into the table.
    EXPECT_EQ(s->dateForHealthKit(), yesterday);
    pick(s, 80, 4);
    ASSERT_TRUE(saveAndClose(s));
    // The local reading 00:30 is written with +0000 as it stands, which keeps the row on the
    // picked day. Converted to UTC it would have landed on 28 February.
    EXPECT_EQ(stored(MeasurementColumn::Weight), QList<QStringList>({{"2026-03-01 00:30:00 +0000", "80.4"}}));
    // Comparing the lists also checks the order: the general notice comes first, then the one for
    // the calories, which is posted because this sheet was opened with caloriesCheck set to true.
    EXPECT_EQ(*posts, QStringList({MeasurementTexts::kTrackerNewDataEntered, BodyTrackerStartup::kCaloriesWeightEntered}));
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "80.4");
    const QList<platform::HealthSample> samples = healthSamples(PHealthType::BodyMass);
    ASSERT_EQ(samples.size(), 1);
    EXPECT_EQ(samples[0].quantity, platform::HealthQuantity(80.4, PHealthUnit::Kilogram));
    EXPECT_EQ(samples[0].startDate, yesterday);
    EXPECT_EQ(samples[0].endDate, yesterday);
    EXPECT_EQ(samples[0].metadata.value(platform::kHealthMetadataTimeZone), "GMT");
    EXPECT_EQ(samples[0].sourceIdentifier, platform::HealthStore::applicationSourceIdentifier());

    // A back-dated weight is stored but does not become the known weight.
    s = openSheet(MeasurementColumn::Weight);
    ASSERT_TRUE(s->datePicker()->pickDate(yesterday.addDays(-7)));
    pick(s, 90, 0);
    ASSERT_TRUE(saveAndClose(s));
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "80.4");
    // Two posts come from the first save and one, kTrackerNewDataEntered, from this one.
    EXPECT_EQ(posts->size(), 3) << "no calorie flag, no CaloriesWeightEntered";
}

TEST_F(AddEntrySheetTest, WeightAndBodyFatReachTheHealthStoreInTheirUnitsOtherColumnsDoNot)
{
    struct Case
    {
        MeasurementColumn column;
        const char* unitWeight;
        int whole;
        int decimal;
        PHealthType type;
        platform::HealthQuantity quantity; // value 0: no sample
    };
    // Body fat is picked in percent but reaches the store as a fraction, 25.5 as 0.255, while a
    // weight keeps its number and takes its unit from UnitWeight. The order counts for the last
    // check: the two weights leave lastWeight at "170,0", and the columns after them must not
    // change it. Those columns name BodyMass as their type, so a neck value wrongly sent as a
    // weight would be noticed.
    const Case cases[] = {
        {MeasurementColumn::BodyFat, "Kg", 25, 5, PHealthType::BodyFatPercentage, {0.255, PHealthUnit::Percent}},
        {MeasurementColumn::Weight, "Stone", 12, 3, PHealthType::BodyMass, {12.3, PHealthUnit::Stone}},
        {MeasurementColumn::Weight, "Lb", 170, 0, PHealthType::BodyMass, {170, PHealthUnit::Pound}},
        {MeasurementColumn::Neck, "Kg", 38, 0, PHealthType::BodyMass, {}},
        {MeasurementColumn::CalvesLeft, "Kg", 0, 0, PHealthType::BodyMass, {}}, // 0 is a measurement here
    };
    useGermanRegion();
    defaults().setString("lastWeight", "0");
    for (const Case& c : cases) {
        defaults().setString("UnitWeight", c.unitWeight);
        // Samples of earlier rounds stay in the store, so each round compares with the count taken
        // just before its own save.
        const QList<platform::HealthSample> before = healthSamples(c.type);
        const QString lastWeight = defaults().stringForKey("lastWeight");
        WeightTrackerAddEntryViewController* s = openSheet(c.column);
        pick(s, c.whole, c.decimal);
        ASSERT_TRUE(saveAndClose(s)) << measurementColumnName(c.column).toStdString();
        const QList<platform::HealthSample> after = healthSamples(c.type);
        if (c.quantity.value() == 0) {
            EXPECT_EQ(after.size(), before.size());
            EXPECT_EQ(defaults().stringForKey("lastWeight"), lastWeight);
            continue;
        }
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_EQ(after.last().quantity.unit(), c.quantity.unit());
        // Compared with a small tolerance, because a value computed from 25 and 5 need not be the
        // very same double as the literal 0.255.
        EXPECT_DOUBLE_EQ(after.last().quantity.value(), c.quantity.value());
    }
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "170,0");
}

TEST_F(AddEntrySheetTest, AZeroWeightOrAFailedInsertKeepsTheSheetOpenAndChangesNothing)
{
    auto posts = recordPosts({MeasurementTexts::kTrackerNewDataEntered, BodyTrackerStartup::kCaloriesWeightEntered});
    defaults().setString("lastWeight", "0");
    WeightTrackerAddEntryViewController* s = openSheet(MeasurementColumn::Weight, true);
    screenshot("body-sheet-phone-4.7");
    // Both wheels stand at 0, which is refused for a weight before anything is stored.
    EXPECT_FALSE(s->save());
    flush();
    ASSERT_EQ(sheet(), s);
    EXPECT_EQ(s->refusal(), "Please pick a weight above 0.");
    pick(s, 0, 5);
    // The hook returns false for a statement that is to fail, so just the insert into TRACKER is
    // refused and other statements still run.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("INSERT INTO TRACKER"); });
    EXPECT_FALSE(s->save());
    flush();
    ASSERT_EQ(sheet(), s);
    EXPECT_EQ(s->refusal(), "The entry could not be saved. Please try again.");
    screenshot("body-sheet-refused-phone-4.7");
    EXPECT_TRUE(posts->isEmpty());
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "0");
    EXPECT_TRUE(healthSamples(PHealthType::BodyMass).isEmpty());
    // No value at all may be there: neither of the two refused saves has remembered its rows.
    EXPECT_FALSE(platform::Keychain::string("weight0"));
    EXPECT_TRUE(stored(MeasurementColumn::Weight).isEmpty());

    // With the hook gone, the same sheet saves without being opened again. Its wheels still stand
    // at 0 and 5, hence "0.5".
    DBConnection::setStatementHookForTesting({});
    ASSERT_TRUE(saveAndClose(s));
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "0.5");
    EXPECT_EQ(posts->size(), 2);
}

TEST_F(AddEntrySheetTest, ThePickersShowInPlaceOfTheKeyboard)
{
    for (const char* profile : {"phone-4.7", "tablet"}) {
        startApplication(profile);
        WeightTrackerAddEntryViewController* s = openSheet(MeasurementColumn::Weight);
        pick(s, 81, 5);
        // Making a button first responder is what brings up its picker; flush() lets it appear
        // before the picture is taken.
        ASSERT_TRUE(s->dateButton()->becomeFirstResponder());
        flush();
        screenshot(QStringLiteral("body-sheet-date-%1").arg(profile));
        ASSERT_TRUE(s->weightButton()->becomeFirstResponder());
        flush();
        screenshot(QStringLiteral("body-sheet-value-%1").arg(profile));
        // Cancelling closes the sheet before the next profile starts and keeps 81 and 5 from being
        // remembered.
        s->cancel();
        flush();
    }
}
